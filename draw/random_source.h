#pragma once

#include "clock.h"

#include <cstdint>

namespace draw {

// The program's pseudo-random generator: a 32-bit linear congruential sequence whose seed is
// replaced by the time of day at every draw.
class RandomSource {
public:
    explicit RandomSource(const Clock &clock) : clock_(clock) { }

    // seed := the current UTC time of day in milliseconds (0..86,399,999).
    void Reseed();

    // Advances the seed and returns floor(seed * bound / 2^32), a value in 0..bound-1.
    std::uint32_t Next(std::uint32_t bound);

    std::uint32_t seed() const { return seed_; }

private:
    static constexpr std::uint32_t multiplier = 0x08088405; // 134,775,813

    const Clock &clock_;
    std::uint32_t seed_ = 0;
};

} // namespace draw
