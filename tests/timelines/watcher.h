#pragma once

#include "pages/pages.h"
#include "tests/support/properties.h"
#include "tests/support/recording_error_box.h"
#include "tests/support/virtual_time.h"

#include <QObject>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace timelines {

// Watches one run of the window on virtual time: after every tick and every action it records
// what changed (the trace) and checks what must hold at every step:
// - a static text shows nothing or one digit; a shown comment is one of the ten;
// - a marker stands only where a handler can put it, and only its own page's handlers move it;
// - DrawCounter changes only as the handler that ran may change it;
// - a timer ticks only while enabled, one interval after it was enabled and every interval
//   after that, never late; after the window has closed nothing ticks;
// - an error box comes only from a refused timer.
// It watches every control and every timer of the window, each timer by the effect its page states
// for its ticks (pages::TickEffect); a timer that no page states an effect for is refused at once
// (std::runtime_error), never left unwatched.
class Watcher final : public QObject {
public:
    Watcher(TForm1 &form, support::VirtualTimerService &virtualTime,
            const support::RecordingErrorBox &errorBox);

    void beforeTick(const std::string &timer);
    void afterTick(const std::string &timer);
    // Actions the timeline takes; `refuse-timers` lines tell when an error box is to be expected.
    void beforeAction(const std::string &action, const std::vector<std::string> &args);
    void afterAction(const std::string &action, const std::vector<std::string> &args);
    // The window closed and the program has destroyed it.
    void programEnded();
    // The timeline's end: no enabled timer may have a tick still owed.
    void finish(std::int64_t time);

    const std::string &trace() const { return trace_; }
    const std::vector<std::string> &violations() const { return violations_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A value that the trace follows, under its written name.
    struct Watched {
        std::string name;
        std::function<support::Value()> read;
    };
    // One of the window's timers with the effect of its ticks and the next tick it is owed.
    struct WatchedTimer {
        toolkit::TTimer *timer;
        const pages::TickEffect *effect;
        std::int64_t due = 0;
    };
    struct State {
        std::vector<support::Value> values; // in the order of watched_
        std::vector<bool> timerEnabled; // in the order of timers_
        draw::DrawCount counter = 0;
        int errors = 0;
        QString errorText;
        std::array<QPoint, 2> markers; // Image1's and Image2's places
    };
    enum class Handler { None, FormActivate, Click, Timer };

    State read() const;
    void begin(std::string event);
    void end(Handler handler, const WatchedTimer *ticked);
    void traceChanges(const State &now);
    void check(Handler handler, const WatchedTimer *ticked, const State &now);
    void checkCounter(Handler handler, const WatchedTimer *ticked, const State &now);
    void checkMarkers(Handler handler, const WatchedTimer *ticked, const State &now);
    // Every enabled timer's owed tick lies at or after `from`.
    void checkTimers(const State &state, std::int64_t from);
    void violation(const std::string &what);
    WatchedTimer *timerNamed(const std::string &name);

    TForm1 *form_;
    support::VirtualTimerService &virtualTime_;
    const support::RecordingErrorBox &errorBox_;
    std::vector<Watched> watched_;
    std::vector<WatchedTimer> timers_;
    // The result and ruler boxes, each showing one digit or nothing.
    std::vector<const toolkit::TStaticText *> staticTexts_;
    State last_;
    std::array<QPoint, 2> laidOut_; // where the layout put the two markers
    std::string event_;
    bool clickRunsHandler_ = false; // before a click: whether it lands on an enabled control
                                    // with a click handler (a Start panel)
    bool activated_ = false;
    bool activatedNow_ = false;
    bool refusing_ = false;
    bool ended_ = false;
    std::string trace_;
    std::vector<std::string> violations_;
};

} // namespace timelines
