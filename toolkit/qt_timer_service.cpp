#include "qt_timer_service.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace toolkit {

namespace {

Q_LOGGING_CATEGORY(timerTrace, "porumika.timers", QtInfoMsg)

double milliseconds(std::chrono::steady_clock::time_point time)
{
    return std::chrono::duration<double, std::milli>(time.time_since_epoch()).count();
}

timespec toTimespec(std::chrono::nanoseconds duration)
{
    return {static_cast<time_t>(duration.count() / 1'000'000'000),
            static_cast<long>(duration.count() % 1'000'000'000)};
}

} // namespace

QtTimerService::~QtTimerService()
{
    stopAll();
}

TimerService::TimerId QtTimerService::start(std::string_view name, int intervalMs, int,
                                            std::function<void()> tick)
{
    const int descriptor = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (descriptor < 0)
        return 0;
    // The first tick is due one interval from now, the next ones every interval after it. `now`
    // is read before the kernel reads its own, so that no tick can seem early in the trace. (The
    // schedule is relative: tools that fake the wall clock for tests, such as libfaketime, also
    // rewrite absolute timer moments.)
    const Clock::duration interval = std::chrono::milliseconds(intervalMs);
    const Clock::time_point now = Clock::now();
    const itimerspec schedule {toTimespec(interval), toTimespec(interval)};
    if (timerfd_settime(descriptor, 0, &schedule, nullptr) != 0) {
        ::close(descriptor);
        return 0;
    }
    const TimerId id = ++lastId_;
    auto *notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, id] { ticked(id); });
    timers_.emplace(
        id,
        Timer {std::string(name), descriptor, notifier, interval, now + interval, std::move(tick)});
    qCDebug(timerTrace, "%.*s start at %.3f every %d ms", static_cast<int>(name.size()),
            name.data(), milliseconds(now), intervalMs);
    return id;
}

void QtTimerService::stop(TimerId id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    qCDebug(timerTrace, "%s stop at %.3f", found->second.name.c_str(), milliseconds(Clock::now()));
    release(found->second);
    timers_.erase(found);
}

void QtTimerService::stopAll()
{
    for (auto &entry : timers_)
        release(entry.second);
    timers_.clear();
}

void QtTimerService::release(Timer &timer)
{
    // A handler may stop its own timer while the notifier is telling of its tick: the notifier is
    // silenced at once and deleted once that is over.
    timer.notifier->setEnabled(false);
    timer.notifier->deleteLater();
    ::close(timer.descriptor);
}

void QtTimerService::ticked(TimerId id)
{
    const auto found = timers_.find(id);
    if (found == timers_.end())
        return;
    Timer &timer = found->second;
    std::uint64_t expirations = 0; // how many ticks fell due since the last; one is handled
    if (::read(timer.descriptor, &expirations, sizeof expirations) != sizeof expirations)
        return;
    if (timerTrace().isDebugEnabled()) {
        const Clock::time_point now = Clock::now();
        const Clock::time_point due = timer.due + (expirations - 1) * timer.interval;
        qCDebug(timerTrace, "%s tick at %.3f due %.3f", timer.name.c_str(), milliseconds(now),
                milliseconds(due));
    }
    timer.due += expirations * timer.interval;
    // The handler may stop this very timer, which would destroy the function while it runs.
    const std::function<void()> tick = timer.tick;
    tick();
}

} // namespace toolkit
