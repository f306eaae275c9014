#pragma once

#include "draw/clock.h"
#include "toolkit/timer_service.h"

#include <cstdint>
#include <string>
#include <vector>

namespace support {

// Timers on a virtual time line, advanced explicitly. Time 0 is when the service was made. Of
// the ticks due at one millisecond, the shorter interval runs first, equal intervals by the lower
// order; the next tick is chosen again after every tick, as ticks switch timers.
class VirtualTimerService final : public toolkit::TimerService {
public:
    TimerId start(std::string_view name, int intervalMs, int order,
                  std::function<void()> tick) override;
    void stop(TimerId id) override;

    std::int64_t now() const { return now_; }
    // Runs every tick due up to and including `ms`, then stands at `ms`.
    void advanceTo(std::int64_t ms);
    // Runs every tick due before `ms`, then stands at `ms` with its ticks still to come.
    void advanceBefore(std::int64_t ms);

    // While refusing, every start fails, as on a platform out of system timers.
    void setRefusing(bool refusing) { refusing_ = refusing; }
    // No timer ticks any more, as after the program ended.
    void halt();

    // Called around every tick with the ticking timer's name, for tests that watch each one.
    struct TickObserver {
        std::function<void(const std::string &name)> before;
        std::function<void(const std::string &name)> after;
    };
    void observeTicks(TickObserver observer) { observer_ = std::move(observer); }
    std::size_t runningTimers() const { return timers_.size(); }

private:
    struct Timer {
        TimerId id;
        std::string name;
        int interval;
        int order;
        std::int64_t due;
        std::function<void()> tick;
    };

    void runDue(std::int64_t limit);

    std::vector<Timer> timers_;
    std::int64_t now_ = 0;
    TimerId nextId_ = 1;
    bool refusing_ = false;
    bool halted_ = false;
    TickObserver observer_;
};

// A clock on the virtual time line: the time of day at virtual 0 plus virtual time, or one
// moment whatever the virtual time.
class VirtualClock final : public draw::Clock {
public:
    VirtualClock(const VirtualTimerService &time, draw::TimeOfDay atZero, bool frozen)
        : time_(time),
          atZero_(atZero),
          frozen_(frozen)
    {
    }

    draw::TimeOfDay timeOfDay() const override;

private:
    const VirtualTimerService &time_;
    draw::TimeOfDay atZero_;
    bool frozen_;
};

} // namespace support
