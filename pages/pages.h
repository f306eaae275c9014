#pragma once

#include "tform1.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace pages {

// What the tick of one of a page's timers may change beyond its own page: DrawCounter, which every
// draw shares, and a marker. The page states it beside its timer rows, and the random timelines
// hold every tick to it.
struct TickEffect {
    enum class Counter {
        Keeps, // leaves the counter as it is
        Resets, // sets it to 0
        Counts, // adds 1 to it, and sets it to 0 if that makes `resetAt`
    };
    std::string_view timer;
    Counter counter = Counter::Keeps;
    draw::DrawCount resetAt = 0; // 0: never
    std::string_view moves {}; // the marker it may move, if any
};

// A game page as its file defines it: its tab, its controls in creation order (parents first),
// the timers that drive its draws, in creation order, and what each of their ticks does beyond
// the page.
struct Page {
    ControlRow tab;
    std::span<const ControlRow> controls;
    std::span<const TimerRow> timers;
    std::span<const TickEffect> tickEffects;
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
// The page that `control` lies on, or none.
const Page *pageOf(const toolkit::TControl &control);

} // namespace pages
