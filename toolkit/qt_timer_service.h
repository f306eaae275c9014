#pragma once

#include "timer_service.h"

#include <QObject>
#include <chrono>
#include <string>
#include <unordered_map>

class QSocketNotifier;

namespace toolkit {

// System timers: one Linux timer descriptor (timerfd) per timer on the monotonic clock, watched
// by Qt's event loop. The loop wakes when a tick falls due, to the microsecond, where Qt's own
// timers wait in whole milliseconds and so come most of a millisecond late. Each tick is due one
// interval after the one before, whenever the handler ran; a tick that falls due while a handler
// runs is handled after it, and ticks that could not run in time are not made up, so no timer
// ever has more than one tick pending.
//
// With QT_LOGGING_RULES="porumika.timers.debug=true" it traces every timer start, tick and stop
// on the monotonic clock, in milliseconds; a tick line gives the moment its handler is entered
// and the moment the tick was due:
//   porumika.timers: Timer1 start at 5012.345 every 150 ms
//   porumika.timers: Timer1 tick at 5162.401 due 5162.345
//   porumika.timers: Timer1 stop at 9512.660
class QtTimerService final : public QObject, public TimerService {
public:
    ~QtTimerService() override;
    TimerId start(std::string_view name, int intervalMs, int order,
                  std::function<void()> tick) override;
    void stop(TimerId id) override;
    // Stops every timer, as the program ends; not traced.
    void stopAll();

private:
    using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC

    struct Timer {
        std::string name;
        int descriptor;
        QSocketNotifier *notifier; // a child of the service
        Clock::duration interval;
        Clock::time_point due; // of the next tick
        std::function<void()> tick;
    };

    void ticked(TimerId id);
    void release(Timer &timer);

    std::unordered_map<TimerId, Timer> timers_;
    TimerId lastId_ = 0;
};

} // namespace toolkit
