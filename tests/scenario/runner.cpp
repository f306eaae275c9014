/*
 * Runs one parsed scenario on a new TestWindow built with the scenario's clock; the window is
 * shown without focus and the clipboard is emptied first. execute reports every parse problem as a
 * mismatch before any step runs. It then advances the virtual timers to each step's time, performs
 * the step through act, and processes events. Targets of expect and show are resolved by read in
 * this order: Program.Running, the window's own values, timers, then controls. Once the form
 * closes, inputs are skipped but values can still be read. run returns the number of mismatches.
 */
#include "runner.h"

#include "tests/support/properties.h"
#include "tests/support/test_window.h"
#include "tests/support/user_input.h"

#include <QApplication>
#include <QClipboard>
#include <algorithm>
#include <optional>

namespace scenario {

namespace {

// The expected value in the same form as values are read: texts quoted, everything else bare.
std::string normalized(const std::string &word)
{
    // A quoted expectation is unquoted and quoted again so that differently escaped texts compare
    // equal; a bare word is compared as written, so expecting 4 against a caption read as "4" is a
    // mismatch.
    return word.starts_with('"') ? support::quoted(unquote(word)) : word;
}

class Run {
public:
    Run(const Scenario &scenario, std::string file, std::ostream &out)
        : scenario_(scenario),
          file_(std::move(file)),
          out_(out),
          window_(scenario.clockAtZero, scenario.clockFrozen)
    {
        // After the form closes, running_ stays false, so later activate, click and key steps do
        // nothing, and the virtual timers are halted.
        QObject::connect(&form_, &toolkit::TForm::closed, &form_, [this] {
            running_ = false;
            window_.timers.halt();
        });
        // The window is shown, but another program keeps the focus until `activate`; the
        // clipboard starts empty, whatever the files before this one copied.
        QGuiApplication::clipboard()->clear();
        support::showWithoutFocus(form_, otherProgram_);
    }

    int execute()
    {
        // Parse problems come first in the output and each adds one mismatch, even though the
        // steps that could be read still run.
        for (const Problem &problem : scenario_.problems)
            mismatch(problem.line, "error: " + problem.message);
        for (const Step &step : scenario_.steps) {
            line_ = step.line;
            // An end step acts on nothing and only lets the timers run on to its time; the parser
            // lets no step follow it.
            if (step.action == "end") {
                window_.timers.advanceTo(step.time);
                continue;
            }
            window_.timers.advanceBefore(step.time);
            // time_ is the time that show prints in front of each value.
            time_ = step.time;
            act(step);
            // Events posted by the action are handled here, before the next step advances the
            // timers.
            QApplication::processEvents();
        }
        return mismatches_;
    }

private:
    void mismatch(int line, const std::string &message)
    {
        ++mismatches_;
        // Output form is FILE:LINE: message, which the format test checks exactly.
        out_ << file_ << ':' << line << ": " << message << '\n';
    }
    void error(const std::string &message) { mismatch(line_, "error: " + message); }

    void act(const Step &step)
    {
        const auto &args = step.args;
        // On a wrong argument count the action is not performed, and the step counts as one
        // mismatch.
        const auto arity = [&](std::size_t count) {
            if (args.size() == count)
                return true;
            error(step.action + " takes " + std::to_string(count) + " argument(s)");
            return false;
        };
        if (step.action == "activate") {
            if (arity(0))
                activate();
        } else if (step.action == "click") {
            if (arity(1))
                click(args[0]);
        } else if (step.action == "key") {
            if (arity(1))
                key(args[0]);
        } else if (step.action == "refuse-timers") {
            // A wrong count is reported by arity; the else branch reports only a single word that
            // is neither on nor off, so no step gets two errors.
            if (arity(1) && (args[0] == "on" || args[0] == "off"))
                window_.timers.setRefusing(args[0] == "on");
            else if (args.size() == 1)
                error("refuse-timers takes on or off");
        } else if (step.action == "expect") {
            if (arity(2))
                expect(args[0], args[1]);
        } else if (step.action == "show") {
            // Each target is read on its own, so one bad target becomes a mismatch while the
            // others are still printed.
            if (args.empty())
                error("show takes one or more NAME.PROP");
            for (const std::string &target : args) {
                std::string problem;
                const std::optional<std::string> value = read(target, problem);
                if (value)
                    out_ << time_ << ' ' << target << " = " << *value << '\n';
                else
                    error(problem);
            }
        } else if (step.action == "shot") {
            // The save is only tried when the count is right, and the unquoted path is relative to
            // the working directory. A failed save is a mismatch.
            if (arity(1) && !form_.grab().save(QString::fromStdString(unquote(args[0]))))
                error("cannot save " + args[0]);
        } else {
            error("unknown action: " + step.action);
        }
    }

    void activate()
    {
        // After the form closes, activate is skipped quietly, not reported.
        if (running_)
            support::activate(form_);
    }

    void click(const std::string &name)
    {
        // An unknown control name is an error even after the form has closed, because the name is
        // checked before running_.
        toolkit::TControl *control = form_.controlNamed(name);
        if (!control) {
            error("no control named " + name);
            return;
        }
        if (running_)
            support::click(*control);
    }

    void key(const std::string &keys)
    {
        // A key name that cannot be read is reported whether or not the program is still running.
        const std::optional<QKeyCombination> key = support::keyNamed(keys);
        if (!key)
            error("not a key: " + keys);
        else if (running_)
            support::pressKey(form_, *key);
    }

    void expect(const std::string &target, const std::string &expected)
    {
        std::string problem;
        // The mismatch message shows the expectation as written and the actual value in its
        // written form.
        const std::optional<std::string> actual = read(target, problem);
        if (!actual)
            error(problem);
        else if (*actual != normalized(expected))
            mismatch(line_, "expected " + target + " " + expected + ", actual " + *actual);
    }

    // The value of NAME.PROP (or of a bare NAME that has one value), in its written form.
    std::optional<std::string> read(const std::string &target, std::string &problem)
    {
        // Only the first dot splits the target, so in Panel4.Left.X the property is "Left.X",
        // which matches no row.
        const std::size_t dot = target.find('.');
        const std::string name = target.substr(0, dot);
        const std::string property = dot == std::string::npos ? "" : target.substr(dot + 1);
        if (target == "Program.Running")
            return support::written(running_);
        // Window values are matched against the whole target, such as ErrorBox.Count or a bare
        // name like Seed.
        if (const support::WindowValue *value = support::named(support::windowValues, target))
            return support::written(value->read(form_, window_.errorBox));
        // A timer or control whose property is unknown, or whose row does not apply to it (has
        // returns false), falls through to the property error below rather than to "no object".
        if (toolkit::TTimer *timer = form_.timerNamed(name)) {
            if (const auto *row = support::named(support::timerProperties, property))
                return support::written(row->read(*timer));
        } else if (toolkit::TControl *control = form_.controlNamed(name)) {
            const auto *row = support::named(support::controlProperties, property);
            if (row && row->has(*control))
                return support::written(row->read(*control));
        } else if (name != "Program" && !namesWindowValue(name)) {
            problem = "no object named " + name;
            return std::nullopt;
        }
        // An empty property means the target had no dot, for example Timer1 alone.
        problem
            = property.empty() ? name + " needs a property" : name + " has no property " + property;
        return std::nullopt;
    }

    // Whether a window value is NAME or one of NAME's properties.
    static bool namesWindowValue(const std::string &name)
    {
        return std::ranges::any_of(support::windowValues, [&](const support::WindowValue &value) {
            // Only the part before a window value's first dot is compared, so ErrorBox matches
            // ErrorBox.Count.
            return value.name.substr(0, value.name.find('.')) == name;
        });
    }

    const Scenario &scenario_;
    std::string file_;
    std::ostream &out_;
    support::TestWindow window_;
    // form_ refers into window_, and window_ is declared first, so the window exists when form_ is
    // bound and when the constructor connects to it.
    TForm1 &form_ = window_.form;
    QWidget otherProgram_;
    // true until the form's closed signal arrives.
    bool running_ = true;
    std::int64_t time_ = 0;
    int line_ = 0;
    int mismatches_ = 0;
};

} // namespace

int run(const Scenario &scenario, const std::string &file, std::ostream &out)
{
    // Each call builds a new Run, so every file gets its own window, timers and clipboard state.
    Run run(scenario, file, out);
    return run.execute();
}

} // namespace scenario
