/*
 * Builds the bench's WindowFacts from the support library's learned page draws. Each draw's
 * caption, timers and draw length become a Page, and its idle timer intervals become ticks a
 * second.
 */
#include "pages.h"

#include "tests/support/page_draws.h"

namespace bench {

WindowFacts learnWindow()
{
    WindowFacts facts;
    facts.idleIntervals = support::startingIntervals();
    for (const support::PageDraw &draw : support::learnPageDraws()) {
        facts.pages.push_back({.name = draw.caption,
                               .firstTimer = draw.firstTimer,
                               .lastTimer = draw.lastTimer,
                               .nominalMs = static_cast<double>(draw.drawMs),
                               .idleTicksPerSecond = ticksPerSecond(draw.idleIntervals)});
    }
    return facts;
}

double ticksPerSecond(const std::vector<int> &intervalsMs)
{
    double ticks = 0;
    for (int interval : intervalsMs)
        ticks += 1000.0 / interval;
    return ticks;
}

} // namespace bench
