#pragma once

#include "tests/scenario/scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {
class TForm;
}

namespace timelines {

// What a random timeline may do to the window, learned from a built one.
struct WindowFacts {
    std::vector<std::string> startPanels; // the controls whose click runs a handler
    std::vector<std::string> tabs; // the tab sheets
    std::vector<std::int64_t> intervals; // the timers' intervals, each once, shortest first
};
WindowFacts factsOf(const toolkit::TForm &form);

// A random timeline over all pages, the same for the same seed and window on every machine:
// Start clicks, tab clicks and keys at random moments, many of them on the very millisecond at
// which a timer is due; activation at once, late or never; windows in which timers are refused;
// a clock that may stand still or cross midnight; often a close near the end.
scenario::Scenario randomTimeline(std::uint64_t seed, const WindowFacts &window);

// The timeline as a scenario file, which `./dev scenario` also runs.
std::string scenarioText(const scenario::Scenario &timeline, std::uint64_t seed);

} // namespace timelines
