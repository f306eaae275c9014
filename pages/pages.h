#pragma once

#include "tform1.h"

#include <array>
#include <span>
#include <vector>

namespace pages {

// A game page as its file defines it: its tab, its controls in creation order (parents first),
// and the timers that drive its draws, in creation order.
struct Page {
    ControlRow tab;
    std::span<const ControlRow> controls;
    std::span<const TimerRow> timers;
};

extern const Page twoDigitPage;
extern const Page threeDigitPage;
extern const Page fourDigitPage;

// The window's pages, in the order of their tabs. Each page's timers are created after those of
// the pages before it, and a timer's number is its place in creation order: Timer1 is the first
// page's first. At equal due times and intervals the timer with the lower number ticks first.
inline constexpr std::array windowPages {&twoDigitPage, &threeDigitPage, &fourDigitPage};

// The rows the window is built from, in creation order: its own controls with the pages' tabs
// among them, then each page's controls.
std::vector<std::span<const ControlRow>> windowControlRows();
// The timer rows in creation order: each page's, in page order.
std::vector<std::span<const TimerRow>> windowTimerRows();

} // namespace pages
