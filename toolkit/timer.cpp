/*
 * Binds TTimer to a TimerService: enabling takes a periodic service timer that calls OnTimer, and
 * disabling or destruction hands it back. An id of 0 means no timer is held.
 */
#include "timer.h"

#include "failure.h"

namespace toolkit {

TTimer::TTimer(std::string_view name, int interval, int order, TimerService &service)
    : TObject(name),
      interval_(interval),
      order_(order),
      service_(service)
{
}

TTimer::~TTimer()
{
    stop();
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    if (!enabled) {
        stop();
        enabled_ = false;
        return;
    }
    if (interval_ > 0 && OnTimer) { // a timer with nothing to do takes no system timer
        id_ = service_.start(Name(), interval_, order_, [this] { OnTimer(); });
        if (id_ == 0)
            throw EFailure("ﾀｲﾏｰを取得できません");
    }
    enabled_ = true;
}

void TTimer::stop()
{
    if (id_ != 0)
        service_.stop(id_);
    // Clearing the id keeps a second stop() from handing the same id back.
    id_ = 0;
}

} // namespace toolkit
