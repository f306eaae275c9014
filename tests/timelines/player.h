#pragma once

#include "tests/scenario/scenario.h"

#include <string>
#include <vector>

namespace timelines {

struct Outcome {
    std::string trace; // every step with the properties it changed
    std::vector<std::string> violations;
};

// Plays a timeline on a new window with virtual timers and clock, watching every step. When the
// window closes it is destroyed, as the program ends then; the timeline runs on to its end.
Outcome play(const scenario::Scenario &timeline);

} // namespace timelines
