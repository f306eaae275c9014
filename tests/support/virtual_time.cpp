/*
 * Runs timer callbacks on a virtual time line: start records each timer due one interval from now,
 * runDue keeps running the earliest due tick up to a limit, and the clock adds that time to its
 * start of day.
 */
#include "virtual_time.h"

#include <algorithm>
#include <tuple>

namespace support {

toolkit::TimerService::TimerId VirtualTimerService::start(std::string_view name, int intervalMs,
                                                          int order, std::function<void()> tick)
{
    // A zero interval would tick forever without time passing.
    if (refusing_ || halted_ || intervalMs <= 0)
        return 0;
    const TimerId id = nextId_++;
    timers_.push_back(
        {id, std::string(name), intervalMs, order, now_ + intervalMs, std::move(tick)});
    return id;
}

void VirtualTimerService::stop(TimerId id)
{
    std::erase_if(timers_, [id](const Timer &timer) { return timer.id == id; });
}

void VirtualTimerService::halt()
{
    halted_ = true;
    timers_.clear();
}

void VirtualTimerService::runDue(std::int64_t limit)
{
    while (!halted_) {
        // Ties at one due time go to the shorter interval, then the lower order; for example,
        // timers of 100 and 250 ms both due at 500 run the 100 ms one first.
        const auto next = std::min_element(
            timers_.begin(), timers_.end(), [](const Timer &a, const Timer &b) {
                return std::tie(a.due, a.interval, a.order) < std::tie(b.due, b.interval, b.order);
            });
        if (next == timers_.end() || next->due > limit)
            break;
        now_ = next->due;
        next->due += next->interval; // periodic: the next period counts from this due time
        // The tick may stop its own timer, which would destroy the function while it runs.
        const std::function<void()> tick = next->tick;
        const std::string name = next->name;
        if (observer_.before)
            observer_.before(name);
        tick();
        if (observer_.after)
            observer_.after(name);
    }
}

void VirtualTimerService::advanceTo(std::int64_t ms)
{
    runDue(ms);
    now_ = std::max(now_, ms);
}

void VirtualTimerService::advanceBefore(std::int64_t ms)
{
    // Ticks due exactly at ms stay pending: with a tick due at 1000, advanceBefore(1000) stands at
    // 1000 without running it, and a later advanceTo(1000) does.
    runDue(ms - 1);
    now_ = std::max(now_, ms);
}

draw::TimeOfDay VirtualClock::timeOfDay() const
{
    if (frozen_)
        return atZero_;
    return draw::timeOfDayAt(draw::millisecondOfDay(atZero_) + time_.now());
}

} // namespace support
