#pragma once

#include "draw_step.h"

#include <array>
#include <string_view>

namespace draw {

// One row of the table that maps a drawn value to a digit, the marker column under that digit's
// ruler box, and the comment shown when a draw finishes.
struct DigitRow {
    DrawValue last; // the row takes the values up to and including this one
    std::string_view digit; // UTF-8
    int markerColumn; // Left of the marker under the digit's ruler box
    std::string_view comment; // UTF-8
};

// Row 0 takes 0..100 (101 values), rows 1 to 8 take 100 values each, row 9 takes 901..999.
inline constexpr std::array<DigitRow, 10> DigitTable {{
    {100, "0", 8, "どうだい！"},
    {200, "1", 50, "いいかな？"},
    {300, "2", 92, "買ってみる？"},
    {400, "3", 134, "おすすめだよ"},
    {500, "4", 176, "いい数字だね"},
    {600, "5", 218, "これはイイネ"},
    {700, "6", 260, "GOODだぜ！"},
    {800, "7", 302, "バッチリだね"},
    {900, "8", 344, "さあ買おうか"},
    {1000, "9", 386, "こりゃいいよ"},
}};

// The row for a value: row 0 for 0..100, otherwise row r for 100r+1..100r+100.
constexpr const DigitRow &PickDigit(DrawValue value)
{
    for (const DigitRow &row : DigitTable) {
        if (value <= row.last)
            return row;
    }
    return DigitTable.back(); // a draw never yields more than 999
}

constexpr std::string_view PickComment(DrawValue value)
{
    return PickDigit(value).comment;
}

} // namespace draw
