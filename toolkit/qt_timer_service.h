#pragma once

#include "timer_service.h"

#include <QObject>
#include <unordered_map>

namespace toolkit {

// System timers through Qt, precise ones, since coarse timers wander by several milliseconds.
// Qt never queues more than one tick of a timer.
class QtTimerService final : public QObject, public TimerService {
public:
    QtTimerService();
    TimerId start(int intervalMs, int order, std::function<void()> tick) override;
    void stop(TimerId id) override;
    // Stops every timer, as the program ends.
    void stopAll();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    std::unordered_map<int, std::function<void()>> ticks_;
    // Test seam: the request with this number (counting from 1) is refused, as on a system out
    // of timers; 0 refuses none. Set by the environment variable PORUMIKA_TEST_REFUSE_TIMER.
    int refusedRequest_;
    int requests_ = 0;
};

} // namespace toolkit
