#pragma once

#include <string>
#include <vector>

namespace bench {

// A game page as the bench drives it: what its Start click starts, how its draw shows in the tick
// trace, how long the draw lasts undisturbed, and how often the window's timers tick while the
// page is shown and idle.
struct Page {
    std::string name; // its tab's caption
    std::string firstTimer; // the first timer the Start click enables
    std::string lastTimer; // the timer whose tick ends the draw by stopping the draw's last timer
    double nominalMs = 0; // from the Start click to that tick
    double idleTicksPerSecond = 0; // of every timer running while the page is shown and idle
};

// What the bench needs to know of the program's window.
struct WindowFacts {
    std::vector<Page> pages; // in the order Ctrl+Tab shows them, the first page first
    std::vector<int> idleIntervals; // ms, of the timers running in the window as it starts
};

// Learns the facts from the program's window built here on virtual time: each page shown by
// Ctrl+Tab as a user does, a click on its Start control and the draw that follows, run to its
// end. Fails when a page has no single Start control, a click starts no timer, or a draw does not
// end.
WindowFacts learnWindow();

// Ticks a second of timers with these intervals.
double ticksPerSecond(const std::vector<int> &intervalsMs);

} // namespace bench
