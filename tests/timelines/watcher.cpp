/*
 * Checks one run of the window step by step against what each handler may do. The constructor
 * gathers every control property, timer property and window value into named readers and takes a
 * first snapshot (last_). Each tick or action opens with begin, which adds a trace line stamped
 * with virtual time. It closes with end, which reads a new State, traces every value that differs
 * from last_, checks the change against the handler that ran, and then makes the new State last_.
 * The handler is chosen in this order: a first window activation seen by the event filter, then a
 * timer tick, then a click on an enabled control that has OnClick, else none. Owed tick times live
 * in timers_ and are checked before every step and at the finish.
 */
#include "watcher.h"

#include "draw/digit_table.h"
#include "pages/marker.h"
#include "tests/support/user_input.h"

#include <QEvent>
#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace timelines {

namespace {

using pages::TickEffect;
using enum TickEffect::Counter;

// The start-up handler and every click handler (the Start panels') set the counter to 0 as their
// first step.
constexpr TickEffect::Counter startEffect = Resets;

// The effect that the page of a timer states for its ticks, if any.
const TickEffect *effectOf(const std::string &timer)
{
    // Pages are searched in windowPages order, so the first page that lists the timer decides its
    // effect.
    for (const pages::Page *page : pages::windowPages) {
        const auto found = std::ranges::find(page->tickEffects, timer, &TickEffect::timer);
        if (found != page->tickEffects.end())
            return &*found;
    }
    return nullptr;
}

// Whether `value` lies on the walk from `start` in steps of `step` that leaves the walk on
// reaching `turn` (where the idle animations jump back).
bool onWalk(int value, int start, int step, int turn)
{
    // Example with step -10 and turn 300: value 350 from start 380 passes 380, 370, 360 and
    // reaches 350, so it is on the walk; value 355 stops at 350, which is already past it. A value
    // equal to the turn counts as on the walk because equality is tested first.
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
    // Example: a Left of 340 is accepted if the slide from the resting place, from the laid-out
    // Left, or from any digit column passes through 340 before the turn.
    return from(pages::restingLeft) || from(storedLeft)
        || std::ranges::any_of(pages::markerColumns, from);
}

bool isDigit(const QString &caption)
{
    // Accepts only one ASCII digit, so "10" or "x" fails.
    return caption.size() == 1 && caption[0] >= QLatin1Char('0') && caption[0] <= QLatin1Char('9');
}

bool isComment(const QString &caption)
{
    // A comment counts only if it equals one of DigitTable's comments exactly, after decoding that
    // comment as UTF-8.
    return std::ranges::any_of(draw::DigitTable, [&](const draw::DigitRow &row) {
        return caption == QString::fromUtf8(row.comment.data(), row.comment.size());
    });
}

} // namespace

Watcher::Watcher(TForm1 &form, support::VirtualTimerService &virtualTime,
                 const support::RecordingErrorBox &errorBox)
    : form_(&form),
      virtualTime_(virtualTime),
      errorBox_(errorBox)
{
    // The form comes first, then its controls in their own order; this order is the order of
    // values in each trace line group.
    std::vector<toolkit::TControl *> controls {&form};
    std::ranges::copy(form.controls(), std::back_inserter(controls));
    for (const toolkit::TControl *control : controls) {
        if (const auto *box = dynamic_cast<const toolkit::TStaticText *>(control))
            staticTexts_.push_back(box);
        for (const support::ControlProperty &property : support::controlProperties) {
            if (property.has(*control))
                watched_.push_back({control->Name() + '.' + std::string(property.name),
                                    [control, &property] { return property.read(*control); }});
        }
    }
    for (const auto &timer : form.timers()) {
        const TickEffect *effect = effectOf(timer->Name());
        // Refusing here keeps any timer from ticking without a stated effect to check it against.
        if (!effect)
            throw std::runtime_error("no page states what a tick of " + timer->Name()
                                     + " does to DrawCounter and the markers (tickEffects)");
        timers_.push_back({timer.get(), effect});
        for (const support::TimerProperty &property : support::timerProperties) {
            watched_.push_back(
                {timer->Name() + '.' + std::string(property.name),
                 [timer = timer.get(), &property] { return property.read(*timer); }});
        }
    }
    for (const support::WindowValue &value : support::windowValues) {
        // These read through form_ at call time, so they may only run while the window lives;
        // ended_ keeps end() from reading after programEnded.
        watched_.push_back(
            {std::string(value.name), [this, &value] { return value.read(*form_, errorBox_); }});
    }

    last_ = read();
    // The layout's places stay fixed from here on as extra starting points for marker walks.
    laidOut_ = last_.markers;
    for (WatchedTimer &timer : timers_) {
        // Timers already running at construction owe their first tick one interval from now.
        if (timer.timer->Enabled())
            timer.due = virtualTime.now() + timer.timer->Interval();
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
    state.values.reserve(watched_.size());
    for (const Watched &watched : watched_)
        state.values.push_back(watched.read());
    for (const WatchedTimer &timer : timers_)
        state.timerEnabled.push_back(timer.timer->Enabled());
    state.counter = form_->DrawCounter;
    state.errors = errorBox_.count;
    state.errorText = errorBox_.lastText;
    state.markers = {QPoint(form_->Image1->Left(), form_->Image1->Top()),
                     QPoint(form_->Image2->Left(), form_->Image2->Top())};
    return state;
}

Watcher::WatchedTimer *Watcher::timerNamed(const std::string &name)
{
    const auto found = std::ranges::find_if(
        timers_, [&](const WatchedTimer &timer) { return timer.timer->Name() == name; });
    return found == timers_.end() ? nullptr : &*found;
}

void Watcher::begin(std::string event)
{
    event_ = std::to_string(virtualTime_.now()) + ' ' + std::move(event);
    trace_ += event_ + '\n';
    activatedNow_ = false;
}

void Watcher::beforeTick(const std::string &name)
{
    begin(name);
    if (ended_) {
        violation("a timer ticked after the window closed");
        return;
    }
    WatchedTimer *timer = timerNamed(name);
    if (!timer) {
        violation("the window has no such timer");
        return;
    }
    // timers_ and each State's timerEnabled are parallel, so the pointer difference indexes last_.
    const std::size_t i = timer - timers_.data();
    // Enabling is judged by the snapshot after the previous step, not by the timer's current
    // state.
    if (!last_.timerEnabled[i])
        violation("it ticked while disabled");
    else if (timer->due != virtualTime_.now())
        violation("it ticked at " + std::to_string(virtualTime_.now()) + " ms instead of "
                  + std::to_string(timer->due));
    // The next due time counts from this tick even when the tick was late, so one late tick gives
    // one violation.
    timer->due = virtualTime_.now() + timer->timer->Interval();
    // Any other enabled timer whose due time is already past missed its tick.
    checkTimers(last_, virtualTime_.now());
}

void Watcher::afterTick(const std::string &name)
{
    if (ended_)
        return;
    // An unknown or post-close tick was reported in beforeTick; skipping end keeps it from being
    // checked against a handler.
    if (const WatchedTimer *timer = timerNamed(name))
        end(Handler::Timer, timer);
}

void Watcher::beforeAction(const std::string &action, const std::vector<std::string> &args)
{
    std::string event = action;
    for (const std::string &arg : args)
        event += ' ' + arg;
    begin(event);
    if (ended_)
        return;
    checkTimers(last_, virtualTime_.now());
    if (action == "refuse-timers")
        refusing_ = args.at(0) == "on";
    clickRunsHandler_ = false;
    if (action == "click") {
        const toolkit::TControl *control = form_->controlNamed(args.at(0));
        // Decided before the action, because the click's handler may disable its own control (the
        // trace shows Panel4 going disabled).
        clickRunsHandler_ = control && control->OnClick && control->Enabled();
    }
}

void Watcher::afterAction(const std::string &action, const std::vector<std::string> &)
{
    if (ended_)
        return;
    // A click that runs no handler counts as None, so it may change neither DrawCounter nor a
    // marker.
    const bool clicked = action == "click" && clickRunsHandler_;
    end(clicked ? Handler::Click : Handler::None, nullptr);
}

void Watcher::end(Handler handler, const WatchedTimer *ticked)
{
    if (activatedNow_)
        handler = Handler::FormActivate; // it comes before anything else of the same event
    State now = read();
    traceChanges(now);
    check(handler, ticked, now);
    // A timer enabled by this step owes its first tick one interval from now.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // Only a change from disabled to enabled sets a new due time; a timer that stays enabled
        // keeps the due time its ticks set.
        if (now.timerEnabled[i] && !last_.timerEnabled[i])
            timers_[i].due = virtualTime_.now() + timers_[i].timer->Interval();
    }
    last_ = std::move(now);
}

void Watcher::traceChanges(const State &now)
{
    for (std::size_t i = 0; i < watched_.size(); ++i) {
        if (now.values[i] != last_.values[i])
            trace_ += "  " + watched_[i].name + ' ' + support::written(now.values[i]) + '\n';
    }
}

void Watcher::check(Handler handler, const WatchedTimer *ticked, const State &now)
{
    for (const toolkit::TStaticText *box : staticTexts_) {
        // Every static text must be empty or hold a single digit after every step, whatever
        // handler ran.
        if (!box->Caption().isEmpty() && !isDigit(box->Caption()))
            violation(box->Name() + " shows " + support::quoted(box->Caption().toStdString()));
    }
    if (form_->Label5->Visible() && !isComment(form_->Label5->Caption()))
        violation("Label5 shows " + support::quoted(form_->Label5->Caption().toStdString()));
    // Both checks run, so one error box can give two violations.
    if (now.errors != last_.errors) {
        if (!refusing_)
            violation("an error box while timers were granted");
        // Any text other than this exact one, including its closing dot, is reported.
        if (now.errorText != QStringLiteral("ﾀｲﾏｰを取得できません."))
            violation("an error box saying " + support::quoted(now.errorText.toStdString()));
    }
    checkCounter(handler, ticked, now);
    checkMarkers(handler, ticked, now);
}

void Watcher::checkCounter(Handler handler, const WatchedTimer *ticked, const State &now)
{
    TickEffect::Counter effect = Keeps;
    draw::DrawCount resetAt = 0;
    if (handler == Handler::FormActivate || handler == Handler::Click) {
        effect = startEffect;
    } else if (handler == Handler::Timer) {
        effect = ticked->effect->counter;
        resetAt = ticked->effect->resetAt;
    }
    // A refused timer ends a tick's handler part way, possibly after its count and before its
    // reset; the start handlers reset first.
    const bool refused = handler == Handler::Timer && now.errors != last_.errors;
    const draw::DrawCount before = last_.counter;
    // The count wraps around as a 32-bit counter does.
    const auto counted = static_cast<draw::DrawCount>(static_cast<std::uint32_t>(before) + 1);
    std::vector<draw::DrawCount> allowed;
    switch (effect) {
    case Keeps:
        allowed = {before};
        break;
    case Resets:
        allowed = {0};
        if (refused)
            allowed.push_back(before);
        break;
    case Counts:
        // Example: resetAt 10, before 9: counted is 10, so only 0 is allowed; with a refusal, 10
        // is allowed too.
        allowed = {counted == resetAt ? 0 : counted};
        if (refused)
            allowed.push_back(counted);
        break;
    }
    if (std::ranges::find(allowed, now.counter) == allowed.end())
        violation("DrawCounter went from " + std::to_string(before) + " to "
                  + std::to_string(now.counter));
}

void Watcher::checkMarkers(Handler handler, const WatchedTimer *ticked, const State &now)
{
    const auto moves = [&](std::string_view marker) {
        // Activation may move both markers; a tick moves only the marker its effect names; clicks
        // and other actions move neither.
        return handler == Handler::FormActivate
            || (handler == Handler::Timer && ticked->effect->moves == marker);
    };
    const QPoint at1 = now.markers[0], at2 = now.markers[1];
    if (!moves("Image1") && at1 != last_.markers[0])
        violation("Image1 moved");
    if (!moves("Image2") && at2 != last_.markers[1])
        violation("Image2 moved");

    // The two-digit marker bobs down from its row or from where the layout put it; the
    // three-digit marker only slides.
    if (!reachableLeft(at1.x(), laidOut_[0].x())
        || !(onWalk(at1.y(), pages::markerTop, pages::bobStep, pages::bobTurn)
             || onWalk(at1.y(), laidOut_[0].y(), pages::bobStep, pages::bobTurn)))
        violation("Image1 stands at " + std::to_string(at1.x()) + ',' + std::to_string(at1.y()));
    // Image2's top may only be the row's top or its laid-out top, never between.
    if (!reachableLeft(at2.x(), laidOut_[1].x())
        || (at2.y() != pages::markerTop && at2.y() != laidOut_[1].y()))
        violation("Image2 stands at " + std::to_string(at2.x()) + ',' + std::to_string(at2.y()));
}

void Watcher::checkTimers(const State &state, std::int64_t from)
{
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        // A due time equal to from still counts as pending, so callers pass the first time at
        // which the tick would be late.
        if (state.timerEnabled[i] && timers_[i].due < from)
            violation(timers_[i].timer->Name() + " missed its tick at "
                      + std::to_string(timers_[i].due) + " ms");
    }
}

void Watcher::programEnded()
{
    ended_ = true;
    // No later read may touch the window; ended_ keeps end() from running from here on.
    form_ = nullptr;
    // This is checked before the player halts the timers, so any timer left running by the
    // window's destruction is reported.
    if (virtualTime_.runningTimers() != 0)
        violation(std::to_string(virtualTime_.runningTimers())
                  + " system timers still run after the window was destroyed");
}

void Watcher::finish(std::int64_t time)
{
    begin("end");
    // time + 1 makes a tick due exactly at the end time count as owed. Example: a timer due at 200
    // with end 200 that did not tick is reported; one that ticked now owes 300 and is not.
    if (!ended_)
        checkTimers(last_, time + 1);
}

void Watcher::violation(const std::string &what)
{
    // The event's stamp prefixes every violation, as in "1000 Timer4: DrawCounter went from 0 to
    // 1".
    violations_.push_back(event_ + ": " + what);
}

} // namespace timelines
