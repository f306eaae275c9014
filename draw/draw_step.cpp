#include "draw_step.h"

namespace draw {

DrawValue DrawStep(RandomSource &random, DrawCount &drawCounter)
{
    random.Reseed();
    // Signed overflow is undefined; going through unsigned gives the wrap-around.
    drawCounter = static_cast<DrawCount>(static_cast<std::uint32_t>(drawCounter) + 1U);
    // The value passes through floating point and is truncated toward zero, which leaves every
    // integer in 0..999 as it is.
    return static_cast<DrawValue>(static_cast<double>(random.Next(1000)));
}

} // namespace draw
