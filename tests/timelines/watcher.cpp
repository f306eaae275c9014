#include "watcher.h"

#include "draw/digit_table.h"
#include "pages/marker.h"
#include "tests/support/user_input.h"

#include <QEvent>
#include <algorithm>

namespace timelines {

namespace {

// What a handler may do to DrawCounter.
struct CounterRule {
    enum class Kind { Keeps, Resets, Counts };
    Kind kind = Kind::Keeps;
    // Counts: the count at which the handler sets the counter back to 0; 0 for never.
    int resetAt = 0;
    // A refused timer can end the handler after its count but before its reset.
    bool refusalSkipsReset = false;
};

using enum CounterRule::Kind;

// The start-up handler and every Start handler set the counter to 0 as their first step.
constexpr CounterRule startRule {Resets};

// The tick handlers of Timer1 to Timer10.
constexpr std::array<CounterRule, 10> tickRules {{
    {Counts, 30}, // first spin: 0 again on the count of 30
    {Resets, 0, true}, // pause: 0 after starting the second spin
    {Counts}, // second spin: stays at 30 when it finishes
    {Keeps}, // idle bob
    {Keeps}, // idle slide
    {Counts, 4, true}, // three-digit reveal: 0 again on 4, after restarting the blink
    {Keeps}, // three-digit marker slide
    {Keeps}, // three-digit blink
    {Counts, 5, true}, // four-digit reveal: 0 again on 5, after restarting the blink
    {Keeps}, // four-digit blink
}};

// The handlers that may move each marker, by timer number (the start-up handler moves both).
constexpr std::array<int, 4> twoDigitMarkerTimers {1, 3, 4, 5};
constexpr std::array<int, 2> threeDigitMarkerTimers {6, 7};

// Whether `value` lies on the walk from `start` in steps of `step` that leaves the walk on
// reaching `turn` (where the idle animations jump back).
bool onWalk(int value, int start, int step, int turn)
{
    for (int at = start;; at += step) {
        if (at == value)
            return true;
        if (at == turn || (step > 0 ? at > value : at < value))
            return false;
    }
}

// A Left that the marker reaches from a digit column, the resting place or where the layout put
// it, sliding left.
bool reachableLeft(int left, int storedLeft)
{
    const auto from
        = [&](int start) { return onWalk(left, start, -pages::slideStep, pages::slideTurn); };
    return from(pages::restingLeft) || from(storedLeft)
        || std::ranges::any_of(pages::markerColumns, from);
}

bool isDigit(const QString &caption)
{
    return caption.size() == 1 && caption[0] >= QLatin1Char('0') && caption[0] <= QLatin1Char('9');
}

bool isComment(const QString &caption)
{
    return std::ranges::any_of(draw::DigitTable, [&](const draw::DigitRow &row) {
        return caption == QString::fromUtf8(row.comment.data(), row.comment.size());
    });
}

std::string text(bool value)
{
    return value ? "true" : "false";
}

} // namespace

Watcher::Watcher(TForm1 &form, support::VirtualTimerService &timers,
                 const support::RecordingErrorBox &errorBox)
    : form_(&form),
      timers_(timers),
      errorBox_(errorBox)
{
    controls_.push_back(&form);
    for (toolkit::TControl *control : form.controls())
        controls_.push_back(control);
    last_ = read();
    laidOut_ = {QPoint(form.Image1->Left(), form.Image1->Top()),
                QPoint(form.Image2->Left(), form.Image2->Top())};
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (last_.timerEnabled[i])
            due_[i] = timers.now() + form.timers()[i]->Interval();
    }
    form.installEventFilter(this);
}

bool Watcher::eventFilter(QObject *, QEvent *event)
{
    // The start-up handler runs on the window's first activation.
    if (event->type() == QEvent::WindowActivate && !activated_)
        activated_ = activatedNow_ = true;
    return false;
}

Watcher::State Watcher::read() const
{
    State state;
    for (const toolkit::TControl *control : controls_) {
        state.controls.push_back(
            {control->Left(), control->Top(), control->Width(), control->Height(),
             control->Visible(), control->Enabled(), control->Caption(),
             control->HasColor() ? std::optional(control->Color()) : std::nullopt});
    }
    for (std::size_t i = 0; i < state.timerEnabled.size(); ++i)
        state.timerEnabled[i] = form_->timers()[i]->Enabled();
    state.counter = form_->DrawCounter;
    state.seed = form_->RandomSource.seed();
    state.errors = errorBox_.count;
    state.errorText = errorBox_.lastText;
    state.activePage = form_->PageControl1->ActivePage()->Name();
    state.focus = support::focusedControl(*form_);
    return state;
}

void Watcher::begin(std::string event)
{
    event_ = std::to_string(timers_.now()) + ' ' + std::move(event);
    trace_ += event_ + '\n';
    activatedNow_ = false;
}

void Watcher::beforeTick(int timerNumber)
{
    begin("Timer" + std::to_string(timerNumber));
    if (ended_) {
        violation("a timer ticked after the window closed");
        return;
    }
    const std::size_t i = timerNumber - 1;
    if (!last_.timerEnabled[i])
        violation("it ticked while disabled");
    else if (due_[i] != timers_.now())
        violation("it ticked at " + std::to_string(timers_.now()) + " ms instead of "
                  + std::to_string(due_[i]));
    due_[i] = timers_.now() + form_->timers()[i]->Interval();
    checkTimers(last_, timers_.now());
}

void Watcher::afterTick(int timerNumber)
{
    if (!ended_)
        end(Handler::Timer, timerNumber);
}

void Watcher::beforeAction(const std::string &action, const std::vector<std::string> &args)
{
    std::string event = action;
    for (const std::string &arg : args)
        event += ' ' + arg;
    begin(event);
    if (ended_)
        return;
    checkTimers(last_, timers_.now());
    if (action == "refuse-timers")
        refusing_ = args.at(0) == "on";
    startPanelEnabled_ = false;
    if (action == "click") {
        for (const toolkit::TPanel *start : {form_->Panel4, form_->Panel7, form_->Panel9}) {
            if (start->Name() == args.at(0))
                startPanelEnabled_ = start->Enabled();
        }
    }
}

void Watcher::afterAction(const std::string &action, const std::vector<std::string> &)
{
    if (ended_)
        return;
    const bool start = action == "click" && startPanelEnabled_;
    end(start ? Handler::Start : Handler::None, 0);
}

void Watcher::end(Handler handler, int timerNumber)
{
    if (activatedNow_)
        handler = Handler::FormActivate; // it comes before anything else of the same event
    const State now = read();
    traceChanges(now);
    check(handler, timerNumber, now);
    // A timer enabled by this step owes its first tick one interval from now.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (now.timerEnabled[i] && !last_.timerEnabled[i])
            due_[i] = timers_.now() + form_->timers()[i]->Interval();
    }
    last_ = now;
}

void Watcher::traceChanges(const State &now)
{
    const auto line = [&](const std::string &name, const std::string &value) {
        trace_ += "  " + name + ' ' + value + '\n';
    };
    for (std::size_t i = 0; i < now.controls.size(); ++i) {
        const ControlState &was = last_.controls[i];
        const ControlState &is = now.controls[i];
        if (was == is)
            continue;
        const std::string &name = controls_[i]->Name();
        if (was.left != is.left)
            line(name + ".Left", std::to_string(is.left));
        if (was.top != is.top)
            line(name + ".Top", std::to_string(is.top));
        if (was.width != is.width)
            line(name + ".Width", std::to_string(is.width));
        if (was.height != is.height)
            line(name + ".Height", std::to_string(is.height));
        if (was.visible != is.visible)
            line(name + ".Visible", text(is.visible));
        if (was.enabled != is.enabled)
            line(name + ".Enabled", text(is.enabled));
        if (was.caption != is.caption)
            line(name + ".Caption", '"' + is.caption.toStdString() + '"');
        if (was.color != is.color)
            line(name + ".Color", std::string(toolkit::nameOf(*is.color)));
    }
    for (std::size_t i = 0; i < now.timerEnabled.size(); ++i) {
        if (now.timerEnabled[i] != last_.timerEnabled[i])
            line(form_->timers()[i]->Name() + ".Enabled", text(now.timerEnabled[i]));
    }
    if (now.counter != last_.counter)
        line("DrawCounter", std::to_string(now.counter));
    if (now.seed != last_.seed)
        line("Seed", std::to_string(now.seed));
    if (now.errors != last_.errors)
        line("ErrorBox.Count", std::to_string(now.errors));
    if (now.errorText != last_.errorText)
        line("ErrorBox.Text", '"' + now.errorText.toStdString() + '"');
    if (now.activePage != last_.activePage)
        line("PageControl1.ActivePage", now.activePage);
    if (now.focus != last_.focus)
        line("Form1.Focus", now.focus);
}

void Watcher::check(Handler handler, int timerNumber, const State &now)
{
    for (const toolkit::TStaticText *box :
         {form_->StaticText1, form_->StaticText2, form_->StaticText33, form_->StaticText34,
          form_->StaticText35, form_->StaticText36, form_->StaticText37, form_->StaticText38,
          form_->StaticText39}) {
        if (!box->Caption().isEmpty() && !isDigit(box->Caption()))
            violation(box->Name() + " shows \"" + box->Caption().toStdString() + '"');
    }
    if (form_->Label5->Visible() && !isComment(form_->Label5->Caption()))
        violation("Label5 shows \"" + form_->Label5->Caption().toStdString() + '"');
    if (now.errors != last_.errors) {
        if (!refusing_)
            violation("an error box while timers were granted");
        if (now.errorText != QStringLiteral("ﾀｲﾏｰを取得できません."))
            violation("an error box saying \"" + now.errorText.toStdString() + '"');
    }
    checkCounter(handler, timerNumber, now);
    checkMarkers(handler, timerNumber);
}

void Watcher::checkCounter(Handler handler, int timerNumber, const State &now)
{
    CounterRule rule;
    if (handler == Handler::FormActivate || handler == Handler::Start)
        rule = startRule;
    else if (handler == Handler::Timer)
        rule = tickRules[timerNumber - 1];
    const bool refused = now.errors != last_.errors;
    const draw::DrawCount before = last_.counter;
    // The count wraps around as a 32-bit counter does.
    const auto counted = static_cast<draw::DrawCount>(static_cast<std::uint32_t>(before) + 1);
    std::vector<draw::DrawCount> allowed;
    switch (rule.kind) {
    case Keeps:
        allowed = {before};
        break;
    case Resets:
        allowed = {0};
        if (refused && rule.refusalSkipsReset)
            allowed.push_back(before);
        break;
    case Counts:
        allowed = {counted == rule.resetAt ? 0 : counted};
        if (refused && rule.refusalSkipsReset)
            allowed.push_back(counted);
        break;
    }
    if (std::ranges::find(allowed, now.counter) == allowed.end())
        violation("DrawCounter went from " + std::to_string(before) + " to "
                  + std::to_string(now.counter));
}

void Watcher::checkMarkers(Handler handler, int timerNumber)
{
    const auto moves = [&](const auto &timers) {
        return handler == Handler::FormActivate
            || (handler == Handler::Timer
                && std::ranges::find(timers, timerNumber) != timers.end());
    };
    const auto index = [&](const toolkit::TControl *control) {
        return std::ranges::find(controls_, control) - controls_.begin();
    };
    const ControlState &was1 = last_.controls[index(form_->Image1)];
    const ControlState &was2 = last_.controls[index(form_->Image2)];
    const QPoint at1(form_->Image1->Left(), form_->Image1->Top());
    const QPoint at2(form_->Image2->Left(), form_->Image2->Top());
    if (!moves(twoDigitMarkerTimers) && at1 != QPoint(was1.left, was1.top))
        violation("Image1 moved");
    if (!moves(threeDigitMarkerTimers) && at2 != QPoint(was2.left, was2.top))
        violation("Image2 moved");

    // The two-digit marker bobs down from its row or from where the layout put it; the
    // three-digit marker only slides.
    if (!reachableLeft(at1.x(), laidOut_[0].x())
        || !(onWalk(at1.y(), pages::markerTop, pages::bobStep, pages::bobTurn)
             || onWalk(at1.y(), laidOut_[0].y(), pages::bobStep, pages::bobTurn)))
        violation("Image1 stands at " + std::to_string(at1.x()) + ',' + std::to_string(at1.y()));
    if (!reachableLeft(at2.x(), laidOut_[1].x())
        || (at2.y() != pages::markerTop && at2.y() != laidOut_[1].y()))
        violation("Image2 stands at " + std::to_string(at2.x()) + ',' + std::to_string(at2.y()));
}

void Watcher::checkTimers(const State &state, std::int64_t from)
{
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (state.timerEnabled[i] && due_[i] < from)
            violation(form_->timers()[i]->Name() + " missed its tick at " + std::to_string(due_[i])
                      + " ms");
    }
}

void Watcher::programEnded()
{
    ended_ = true;
    form_ = nullptr;
    if (timers_.runningTimers() != 0)
        violation(std::to_string(timers_.runningTimers())
                  + " system timers still run after the window was destroyed");
}

void Watcher::finish(std::int64_t time)
{
    begin("end");
    if (!ended_)
        checkTimers(last_, time + 1);
}

void Watcher::violation(const std::string &what)
{
    violations_.push_back(event_ + ": " + what);
}

} // namespace timelines
