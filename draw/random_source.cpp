/*
 * Reseed sets the seed to the UTC millisecond of the day; Next steps the sequence and scales it
 * below bound.
 */
#include "random_source.h"

namespace draw {

void RandomSource::Reseed()
{
    seed_ = static_cast<std::uint32_t>(millisecondOfDay(clock_.timeOfDay()));
}

std::uint32_t RandomSource::Next(std::uint32_t bound)
{
    seed_ = seed_ * multiplier + 1; // unsigned arithmetic wraps modulo 2^32
    return static_cast<std::uint32_t>((std::uint64_t {seed_} * bound) >> 32);
}

} // namespace draw
