#pragma once

#include <array>

namespace pages {

// Where the markers of the two-digit and three-digit pages stand, inside their ruler panels.

// The marker's Left under each digit's box of the ruler: the box's own Left.
inline constexpr std::array<int, 10> markerColumns {8, 50, 92, 134, 176, 218, 260, 302, 344, 386};

// The row just under the ruler where the marker stands, and its resting place on that row, from
// which the idle animations start.
inline constexpr int markerTop = 70;
inline constexpr int restingLeft = 380;

// The idle animations' turning points: the slide jumps back to the resting Left on reaching
// `slideTurn`, the bob back to the marker's row on reaching `bobTurn`.
inline constexpr int slideTurn = 20;
inline constexpr int bobTurn = 100;
inline constexpr int slideStep = 20;
inline constexpr int bobStep = 5;

} // namespace pages
