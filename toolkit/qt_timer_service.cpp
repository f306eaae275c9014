#include "qt_timer_service.h"

#include <QLoggingCategory>
#include <QTimerEvent>

namespace toolkit {

namespace {

Q_LOGGING_CATEGORY(timerTrace, "porumika.timers", QtInfoMsg)

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC, as Qt's timers

double milliseconds(Clock::time_point time)
{
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

} // namespace

QtTimerService::QtTimerService()
    : refusedRequest_(qEnvironmentVariableIntValue("PORUMIKA_TEST_REFUSE_TIMER"))
{
}

TimerService::TimerId QtTimerService::start(std::string_view name, int intervalMs, int,
                                            std::function<void()> tick)
{
    if (++requests_ == refusedRequest_)
        return 0;
    // Read before Qt reads it for the timer, so that no tick can seem early.
    const Clock::time_point now
        = timerTrace().isDebugEnabled() ? Clock::now() : Clock::time_point();
    const int id = startTimer(intervalMs, Qt::PreciseTimer);
    if (id == 0)
        return 0;
    const std::chrono::milliseconds interval(intervalMs);
    const Timer &timer
        = timers_.emplace(id, Timer {std::string(name), interval, now + interval, std::move(tick)})
              .first->second;
    qCDebug(timerTrace, "%s start at %.3f every %d ms", timer.name.c_str(), milliseconds(now),
            intervalMs);
    return id;
}

void QtTimerService::stop(TimerId id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    qCDebug(timerTrace, "%s stop at %.3f", found->second.name.c_str(), milliseconds(Clock::now()));
    killTimer(id);
    timers_.erase(found);
}

void QtTimerService::stopAll()
{
    for (const auto &entry : timers_)
        killTimer(entry.first);
    timers_.clear();
}

void QtTimerService::timerEvent(QTimerEvent *event)
{
    const auto found = timers_.find(event->timerId());
    if (found == timers_.end())
        return;
    Timer &timer = found->second;
    if (timerTrace().isDebugEnabled()) {
        const Clock::time_point now = Clock::now();
        const Clock::time_point due = timer.due;
        // As Qt does: the next tick is due one interval after this one was, or one interval from
        // now when the timer has fallen a whole interval behind.
        timer.due += timer.interval;
        if (timer.due < now)
            timer.due = now + timer.interval;
        qCDebug(timerTrace, "%s tick at %.3f due %.3f", timer.name.c_str(), milliseconds(now),
                milliseconds(due));
    }
    // The handler may stop this very timer, which would destroy the function while it runs.
    const std::function<void()> tick = timer.tick;
    tick();
}

} // namespace toolkit
