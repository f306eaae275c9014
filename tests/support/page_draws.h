#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// A draw on one of the window's pages as a user starts it: Ctrl+Tab to the page, a click on its
// Start control, then the timers on virtual time until they come to rest.
struct PageDraw {
    std::string page; // the tab sheet's name
    std::string caption; // its tab's caption
    std::string firstTimer; // the first timer the Start click enables
    std::string lastTimer; // whose tick ends the draw, stopping itself for good
    std::int64_t drawMs = 0; // from the Start click to that tick
    std::vector<int> idleIntervals; // ms, of the timers running while the page is shown and idle
    // The page's result: the control whose showing finishes it (its "大当たり", the one control on
    // the page whose row names controls to copy), when it first shows (ms from the Start click),
    // and the result boxes it names, in order: one per digit.
    std::string resultShown;
    std::int64_t resultMs = 0;
    std::vector<std::string> resultBoxes;
};

// Learns each page's draw, in page order, each in a window of its own, as the program is built:
// the scripts and the bench that work the real program take the pages, the lengths of their
// draws and their results from here rather than from lists of their own. Throws
// std::runtime_error when a page has not exactly one Start control or one result, its click
// starts no timer, its result never shows, or its draw does not end.
std::vector<PageDraw> learnPageDraws();

// The intervals of the timers that run in the window as it starts, in creation order.
std::vector<int> startingIntervals();

} // namespace support
