#include "clock.h"

#include <chrono>

namespace draw {

TimeOfDay SystemClock::timeOfDay() const
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return timeOfDayAt(sinceEpoch.count());
}

} // namespace draw
