#pragma once

#include "random_source.h"

#include <cstdint>

namespace draw {

// A drawn value in 0..999.
using DrawValue = int;

// The step counter that every draw sequence and the start-up handler share: one signed 32-bit
// integer for the whole program, 0 at start.
using DrawCount = std::int32_t;

// The step with which every reveal tick begins: reseed from the clock, add 1 to the counter
// (wrapping modulo 2^32), take a value in 0..999.
DrawValue DrawStep(RandomSource &random, DrawCount &drawCounter);

} // namespace draw
