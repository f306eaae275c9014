#pragma once

#include "timer_service.h"

#include <QObject>
#include <chrono>
#include <string>
#include <unordered_map>

namespace toolkit {

// System timers through Qt, precise ones, since coarse timers wander by several milliseconds.
// Qt never queues more than one tick of a timer.
//
// With QT_LOGGING_RULES="porumika.timers.debug=true" it traces every timer start, tick and stop
// on the monotonic clock that Qt's timers run on, in milliseconds; a tick line gives the moment
// its handler is entered and the moment the tick was due:
//   porumika.timers: Timer1 start at 5012.345 every 150 ms
//   porumika.timers: Timer1 tick at 5163.201 due 5162.345
//   porumika.timers: Timer1 stop at 9512.660
class QtTimerService final : public QObject, public TimerService {
public:
    QtTimerService();
    TimerId start(std::string_view name, int intervalMs, int order,
                  std::function<void()> tick) override;
    void stop(TimerId id) override;
    // Stops every timer, as the program ends; not traced.
    void stopAll();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Timer {
        std::string name;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due; // of the next tick; kept only while tracing
        std::function<void()> tick;
    };

    std::unordered_map<int, Timer> timers_;
    // Test seam: the request with this number (counting from 1) is refused, as on a system out
    // of timers; 0 refuses none. Set by the environment variable PORUMIKA_TEST_REFUSE_TIMER.
    int refusedRequest_;
    int requests_ = 0;
};

} // namespace toolkit
