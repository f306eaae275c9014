#pragma once

#include "object.h"
#include "timer_service.h"

#include <functional>

namespace toolkit {

// An interval timer. Enabling a stopped timer starts a fresh period, so its first tick comes one
// interval later; enabling a running timer or stopping a stopped one changes nothing.
class TTimer final : public TObject {
public:
    TTimer(std::string_view name, int interval, int order, TimerService &service);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    // Fails with "ﾀｲﾏｰを取得できません" when no system timer can be had; the timer then stays
    // stopped and reads as disabled.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }

    // The tick handler. A timer without one takes no system timer.
    std::function<void()> OnTimer;

private:
    void stop();

    int interval_;
    int order_;
    TimerService &service_;
    TimerService::TimerId id_ = 0;
    bool enabled_ = false;
};

} // namespace toolkit
