/*
 * Plays a scenario's steps in order against a new window on virtual timers and a virtual clock,
 * with a Watcher hooked into every tick and every action, and returns the watcher's trace and
 * violations. Before each step, time advances up to the step's time. The watcher then brackets the
 * step with beforeAction and afterAction. An "end" step advances time to its own time, has the
 * watcher finish, and stops the loop. Once the window's closed signal has fired, the window is
 * destroyed, the watcher is told, and the timers are halted. Later steps still advance time and
 * are traced, but are not performed.
 */
#include "player.h"

#include "tests/support/user_input.h"
#include "watcher.h"

#include <QApplication>
#include <memory>
#include <stdexcept>

namespace timelines {

namespace {

void perform(TForm1 &form, support::VirtualTimerService &timers, const scenario::Step &step)
{
    // The first argument, or an empty string for steps without one; the temporary lives as long as
    // the reference.
    const std::string &argument = step.args.empty() ? std::string() : step.args.front();
    if (step.action == "activate") {
        support::activate(form);
    } else if (step.action == "click") {
        toolkit::TControl *control = form.controlNamed(argument);
        if (!control)
            throw std::invalid_argument("no control named " + argument);
        support::click(*control);
    } else if (step.action == "key") {
        const std::optional<QKeyCombination> key = support::keyNamed(argument);
        if (!key)
            throw std::invalid_argument("not a key: " + argument);
        support::pressKey(form, *key);
    } else if (step.action == "refuse-timers") {
        // Only the argument "on" makes the service refuse timers; any other argument grants them.
        timers.setRefusing(argument == "on");
    } else {
        throw std::invalid_argument("not an action of a timeline: " + step.action);
    }
    // Runs the events the action posted, so that the watcher's afterAction reads the window after
    // their handlers as well.
    QApplication::processEvents();
}

} // namespace

Outcome play(const scenario::Scenario &timeline)
{
    support::VirtualTimerService timers;
    const support::VirtualClock clock(timers, timeline.clockAtZero, timeline.clockFrozen);
    support::RecordingErrorBox errorBox;
    auto form = std::make_unique<TForm1>(timers, errorBox, clock);
    QWidget otherProgram;
    support::showWithoutFocus(*form, otherProgram);

    // Built after the window is shown, so its first snapshot is the window's starting state; it
    // throws std::runtime_error for a timer that no page states an effect for.
    Watcher watcher(*form, timers, errorBox);
    timers.observeTicks({[&](const std::string &timer) { watcher.beforeTick(timer); },
                         [&](const std::string &timer) { watcher.afterTick(timer); }});
    bool closed = false;
    // Only records the close; the window is destroyed in the loop after the watcher has seen the
    // step that closed it.
    QObject::connect(form.get(), &toolkit::TForm::closed, form.get(), [&] { closed = true; });

    for (const scenario::Step &step : timeline.steps) {
        if (step.action == "end") {
            // The end step moves time onto its own time, so that ticks due then run before finish
            // checks for owed ticks.
            timers.advanceTo(step.time);
            watcher.finish(step.time);
            break;
        }
        timers.advanceBefore(step.time);
        watcher.beforeAction(step.action, step.args);
        // After the window is destroyed there is nothing to act on, but the watcher still brackets
        // the step.
        if (form)
            perform(*form, timers, step);
        watcher.afterAction(step.action, step.args);
        if (closed && form) {
            // The event loop has ended: the window and its timers go. A system timer left
            // running would tick into the destroyed window: the watcher reports it, and the
            // timeline stops it.
            form.reset();
            watcher.programEnded();
            timers.halt();
        }
    }
    return {watcher.trace(), watcher.violations()};
}

} // namespace timelines
