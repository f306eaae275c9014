#pragma once

#include "scenario.h"

#include <ostream>
#include <string>

namespace scenario {

// Runs a scenario on a new window with virtual timers and clock, printing its `show` lines and
// its mismatches (as FILE:LINE: ...) to `out`. Returns the number of mismatches, lines that
// could not be read included.
int run(const Scenario &scenario, const std::string &file, std::ostream &out);

} // namespace scenario
