#pragma once

#include <functional>
#include <string_view>

namespace toolkit {

// Where timers come from: system timers in the program, virtual ones in tests.
class TimerService {
public:
    using TimerId = int;

    virtual ~TimerService() = default;

    // Starts a periodic timer whose first tick comes one interval from now; `order` breaks ties
    // between timers due at the same moment, `name` names it in traces. Returns 0 when no timer
    // can be had.
    virtual TimerId start(std::string_view name, int intervalMs, int order,
                          std::function<void()> tick)
        = 0;
    virtual void stop(TimerId id) = 0;
};

} // namespace toolkit
