/*
 * Both readings take one system-clock instant in whole milliseconds since the epoch; the local one
 * adds the zone's offset before timeOfDayAt wraps it into a day.
 */
#include "clock.h"

#include <chrono>
#include <ctime>

namespace draw {

namespace {

std::int64_t millisecondsSinceEpoch(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

} // namespace

TimeOfDay SystemClock::timeOfDay() const
{
    return timeOfDayAt(millisecondsSinceEpoch(std::chrono::system_clock::now()));
}

TimeOfDay SystemClock::localTimeOfDay() const
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&seconds, &local);
    // tm_gmtoff counts seconds east of UTC, so at +9 hours 20:00 UTC reads 05:00.
    return timeOfDayAt(millisecondsSinceEpoch(now) + local.tm_gmtoff * 1000LL);
}

} // namespace draw
