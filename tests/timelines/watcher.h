#pragma once

#include "pages/tform1.h"
#include "tests/support/recording_error_box.h"
#include "tests/support/virtual_time.h"

#include <QObject>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace timelines {

// Watches one run of the window on virtual time: after every tick and every action it records
// what changed (the trace) and checks what must hold at every step:
// - a result box shows nothing or one digit; a shown comment is one of the ten;
// - a marker stands only where a handler can put it, and only its own page's handlers move it;
// - DrawCounter changes only as the handler that ran may change it;
// - a timer ticks only while enabled, one interval after it was enabled and every interval
//   after that, never late; after the window has closed nothing ticks;
// - an error box comes only from a refused timer.
class Watcher final : public QObject {
public:
    Watcher(TForm1 &form, support::VirtualTimerService &timers,
            const support::RecordingErrorBox &errorBox);

    void beforeTick(int timerNumber);
    void afterTick(int timerNumber);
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
    // Every property of one control.
    struct ControlState {
        int left = 0, top = 0, width = 0, height = 0;
        bool visible = false, enabled = false;
        QString caption;
        std::optional<toolkit::TColor> color;
        bool operator==(const ControlState &) const = default;
    };
    struct State {
        std::vector<ControlState> controls; // the window, then its controls in creation order
        std::array<bool, 10> timerEnabled {};
        draw::DrawCount counter = 0;
        std::uint32_t seed = 0;
        int errors = 0;
        QString errorText;
        std::string activePage;
        std::string focus;
    };
    enum class Handler { None, FormActivate, Start, Timer };

    State read() const;
    void begin(std::string event);
    void end(Handler handler, int timerNumber);
    void traceChanges(const State &now);
    void check(Handler handler, int timerNumber, const State &now);
    void checkCounter(Handler handler, int timerNumber, const State &now);
    void checkMarkers(Handler handler, int timerNumber);
    // Every enabled timer's owed tick lies at or after `from`.
    void checkTimers(const State &state, std::int64_t from);
    void violation(const std::string &what);

    TForm1 *form_;
    support::VirtualTimerService &timers_;
    const support::RecordingErrorBox &errorBox_;
    std::vector<toolkit::TControl *> controls_;
    State last_;
    std::array<QPoint, 2> laidOut_; // where the layout put the two markers
    std::array<std::int64_t, 10> due_ {}; // the next tick owed to each enabled timer
    std::string event_;
    bool startPanelEnabled_ = false; // before a click: whether it lands on an enabled Start panel
    bool activated_ = false;
    bool activatedNow_ = false;
    bool refusing_ = false;
    bool ended_ = false;
    std::string trace_;
    std::vector<std::string> violations_;
};

} // namespace timelines
