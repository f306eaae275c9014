#pragma once

#include "tests/scenario/scenario.h"

#include <cstdint>
#include <string>

namespace timelines {

// A random timeline over all three pages, the same for the same seed on every machine: Start
// clicks, tab clicks and keys at random moments, many of them on the very millisecond at which
// a timer is due; activation at once, late or never; windows in which timers are refused; a
// clock that may stand still or cross midnight; often a close near the end.
scenario::Scenario randomTimeline(std::uint64_t seed);

// The timeline as a scenario file, which `./dev scenario` also runs.
std::string scenarioText(const scenario::Scenario &timeline, std::uint64_t seed);

} // namespace timelines
