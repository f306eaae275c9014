#include "generator.h"

#include "toolkit/layout.h" // every class of control

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <string_view>

namespace timelines {

namespace {

// The gap from a two-digit Start to its second spin: anchoring actions at multiples of the
// timers' intervals from a Start click, from 0, or from this gap after a Start lands them on ticks.
constexpr std::int64_t secondSpinGap = 5500;

// Keys that change the page or move the focus; none of them closes the window by itself.
constexpr std::array<std::string_view, 6> pageAndFocusKeys {"Ctrl+Tab",  "Ctrl+Shift+Tab", "Tab",
                                                            "Shift+Tab", "Left",           "Right"};
// Keys that press the close button while it has the focus.
constexpr std::array<std::string_view, 3> buttonKeys {"Space", "Return", "C"};

// Draws from a standard engine with plain arithmetic, since the standard distributions may give
// other numbers on another library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) { }
    std::int64_t below(std::int64_t bound) { return static_cast<std::int64_t>(engine_() % bound); }
    bool chance(int percent) { return below(100) < percent; }
    template<class Array> auto pick(const Array &items) { return items[below(items.size())]; }

private:
    std::mt19937_64 engine_;
};

class Builder {
public:
    Builder(std::uint64_t seed, const WindowFacts &window) : dice_(seed), window_(window) { }

    scenario::Scenario build()
    {
        const std::int64_t length = 3000 + dice_.below(87'000);
        chooseClock(length);
        chooseActivation(length);
        for (std::int64_t n = dice_.below(9); n > 0; --n) {
            const std::int64_t time = moment(length);
            starts_.push_back(time);
            add(time, "click", dice_.pick(window_.startPanels));
        }
        for (std::int64_t n = dice_.below(16); n > 0; --n) {
            if (dice_.chance(40))
                add(moment(length), "click", dice_.pick(window_.tabs));
            else
                add(moment(length), "key", std::string(dice_.pick(pageAndFocusKeys)));
        }
        for (std::int64_t n = dice_.below(3); n > 0; --n) {
            const std::int64_t from = moment(length);
            add(from, "refuse-timers", "on");
            add(std::min(length, from + 1 + dice_.below(3000)), "refuse-timers", "off");
        }
        if (dice_.chance(60))
            close(length - 1 - dice_.below(length / 5));
        // Actions at one millisecond keep the order in which they were made.
        std::stable_sort(timeline_.steps.begin(), timeline_.steps.end(),
                         [](const auto &a, const auto &b) { return a.time < b.time; });
        timeline_.steps.push_back({0, length, "end", {}});
        return timeline_;
    }

private:
    void chooseClock(std::int64_t length)
    {
        std::int64_t atZero = dice_.below(draw::millisecondsPerDay);
        if (dice_.chance(25)) // midnight falls inside the timeline
            atZero = draw::millisecondsPerDay - 1 - dice_.below(length);
        timeline_.clockFrozen = dice_.chance(15);
        if (timeline_.clockFrozen && dice_.chance(30)) // the day's first or last millisecond
            atZero = dice_.chance(50) ? 0 : draw::millisecondsPerDay - 1;
        timeline_.clockAtZero = draw::timeOfDayAt(atZero);
    }

    void chooseActivation(std::int64_t length)
    {
        const std::int64_t roll = dice_.below(100);
        if (roll < 60)
            add(0, "activate");
        else if (roll < 85)
            add(moment(length), "activate");
        // otherwise the window never gets the focus
        if (dice_.chance(20))
            add(moment(length), "activate");
    }

    // A random moment, more often than not one at which some timer is due.
    std::int64_t moment(std::int64_t length)
    {
        if (dice_.chance(40))
            return dice_.below(length);
        const std::int64_t anchor = starts_.empty() || dice_.chance(30) ? 0 : dice_.pick(starts_);
        const std::int64_t gap = dice_.chance(20) ? secondSpinGap : 0;
        const std::int64_t interval = dice_.pick(window_.intervals);
        const std::int64_t ticksLeft = (length - 1 - anchor - gap) / interval;
        if (ticksLeft < 1)
            return dice_.below(length);
        return anchor + gap + interval * (1 + dice_.below(ticksLeft));
    }

    void close(std::int64_t time)
    {
        switch (dice_.below(3)) {
        case 0:
            add(time, "click", "BitBtn1");
            break;
        case 1:
            add(time, "key", "Alt+C");
            break;
        default: // closes only if the Tab brought the focus to the close button
            add(time, "key", "Tab");
            add(time, "key", std::string(dice_.pick(buttonKeys)));
            break;
        }
    }

    void add(std::int64_t time, std::string action, std::string argument = {})
    {
        std::vector<std::string> args;
        if (!argument.empty())
            args.push_back(std::move(argument));
        timeline_.steps.push_back({0, time, std::move(action), std::move(args)});
    }

    Dice dice_;
    const WindowFacts &window_;
    scenario::Scenario timeline_;
    std::vector<std::int64_t> starts_;
};

} // namespace

WindowFacts factsOf(const toolkit::TForm &form)
{
    WindowFacts facts;
    for (const toolkit::TControl *control : form.controls()) {
        if (control->OnClick)
            facts.startPanels.push_back(control->Name());
        if (dynamic_cast<const toolkit::TTabSheet *>(control))
            facts.tabs.push_back(control->Name());
    }
    for (const auto &timer : form.timers())
        facts.intervals.push_back(timer->Interval());
    std::ranges::sort(facts.intervals);
    facts.intervals.erase(std::unique(facts.intervals.begin(), facts.intervals.end()),
                          facts.intervals.end());
    return facts;
}

scenario::Scenario randomTimeline(std::uint64_t seed, const WindowFacts &window)
{
    return Builder(seed, window).build();
}

std::string scenarioText(const scenario::Scenario &timeline, std::uint64_t seed)
{
    std::ostringstream text;
    const draw::TimeOfDay &clock = timeline.clockAtZero;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d.%03d", clock.hour, clock.minute, clock.second,
                  clock.millisecond);
    text << "# random timeline " << seed << '\n'
         << "clock " << (timeline.clockFrozen ? "frozen " : "") << time << '\n';
    for (const scenario::Step &step : timeline.steps) {
        text << (step.action == "end" ? "end" : "at") << ' ' << step.time;
        if (step.action != "end")
            text << ' ' << step.action;
        for (const std::string &arg : step.args)
            text << ' ' << arg;
        text << '\n';
    }
    return text.str();
}

} // namespace timelines
