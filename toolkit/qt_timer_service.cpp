#include "qt_timer_service.h"

#include <QTimerEvent>

namespace toolkit {

QtTimerService::QtTimerService()
    : refusedRequest_(qEnvironmentVariableIntValue("PORUMIKA_TEST_REFUSE_TIMER"))
{
}

TimerService::TimerId QtTimerService::start(int intervalMs, int, std::function<void()> tick)
{
    if (++requests_ == refusedRequest_)
        return 0;
    const int id = startTimer(intervalMs, Qt::PreciseTimer);
    if (id != 0)
        ticks_.emplace(id, std::move(tick));
    return id;
}

void QtTimerService::stop(TimerId id)
{
    if (ticks_.erase(id) != 0)
        killTimer(id);
}

void QtTimerService::stopAll()
{
    for (const auto &entry : ticks_)
        killTimer(entry.first);
    ticks_.clear();
}

void QtTimerService::timerEvent(QTimerEvent *event)
{
    const auto found = ticks_.find(event->timerId());
    if (found == ticks_.end())
        return;
    // The handler may stop this very timer, which would destroy the function while it runs.
    const std::function<void()> tick = found->second;
    tick();
}

} // namespace toolkit
