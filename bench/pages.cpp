#include "pages.h"

#include "tests/support/test_window.h"
#include "tests/support/user_input.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// A draw is watched for this long on virtual time, and has ended once the timers stay the same for
// the last part of it.
constexpr std::int64_t watchedMs = 10 * 60'000;
constexpr std::int64_t restMs = 5 * 60'000;

std::vector<const TTimer *> runningTimers(const toolkit::TForm &form)
{
    std::vector<const TTimer *> running;
    for (const auto &timer : form.timers()) {
        if (timer->Enabled())
            running.push_back(timer.get());
    }
    return running;
}

std::vector<int> intervalsOf(const std::vector<const TTimer *> &timers)
{
    std::vector<int> intervals;
    for (const TTimer *timer : timers)
        intervals.push_back(timer->Interval());
    return intervals;
}

// The pages, in creation order, which is the order Ctrl+Tab shows them in.
std::vector<const TTabSheet *> pagesOf(toolkit::TForm &form)
{
    std::vector<const TTabSheet *> pages;
    for (toolkit::TControl *control : form.controls()) {
        if (const auto *page = dynamic_cast<const TTabSheet *>(control))
            pages.push_back(page);
    }
    return pages;
}

// The draw on page `index`, started by a click at `startPanel` in a window of its own.
Page learnPage(std::size_t index, QPoint startPanel)
{
    const auto window = support::shownWindow();
    TForm1 &form = window->form;
    for (std::size_t i = 0; i < index; ++i)
        support::pressKey(form, Qt::ControlModifier | Qt::Key_Tab);
    QApplication::processEvents();
    const TTabSheet &shown = *pagesOf(form).at(index);
    if (shown.PageControl().ActivePage() != &shown)
        throw std::runtime_error("Ctrl+Tab did not show page " + std::to_string(index + 1));

    Page page;
    page.name = shown.Caption().toStdString();
    const std::string where = "the page " + page.name;
    const std::vector<const TTimer *> idle = runningTimers(form);
    page.idleTicksPerSecond = ticksPerSecond(intervalsOf(idle));
    const auto wasIdle = [&idle](const TTimer *timer) {
        return std::find(idle.begin(), idle.end(), timer) != idle.end();
    };

    const std::int64_t clickedAt = window->timers.now();
    support::clickAt(form, startPanel);
    std::vector<const TTimer *> started;
    for (const TTimer *timer : runningTimers(form)) {
        if (!wasIdle(timer))
            started.push_back(timer);
    }
    if (started.empty())
        throw std::runtime_error("the Start click on " + where + " started no timer");
    page.firstTimer = started.front()->Name();

    // The timers running after each tick that changed them. The draw ends with the last such
    // tick: from then on the same timers run (a picture may go on blinking). A timer's order is
    // its place in creation order, counted from 1.
    struct Change {
        std::int64_t at;
        const TTimer *ticked;
        std::vector<const TTimer *> running;
    };
    std::vector<Change> changes {{clickedAt, nullptr, runningTimers(form)}};
    const auto afterTick = [&](const std::string &name) {
        std::vector<const TTimer *> running = runningTimers(form);
        if (running != changes.back().running)
            changes.push_back({window->timers.now(), form.timerNamed(name), std::move(running)});
    };
    window->timers.observeTicks({.before = {}, .after = afterTick});
    window->timers.advanceTo(clickedAt + watchedMs);
    window->timers.observeTicks({});

    const Change &end = changes.back();
    if (end.at > clickedAt + watchedMs - restMs)
        throw std::runtime_error("the timers on " + where + " did not come to rest");
    // In the tick trace the end shows as the last timer's tick followed by its stop: that timer
    // must stop there, and only there.
    const auto runs = [](const Change &change, const TTimer *timer) {
        return std::find(change.running.begin(), change.running.end(), timer)
            != change.running.end();
    };
    const std::string ending
        = "the draw on " + where + " ends with a tick of " + end.ticked->Name();
    if (runs(end, end.ticked))
        throw std::runtime_error(ending + ", which goes on running");
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) {
        if (runs(changes[i - 1], end.ticked) && !runs(changes[i], end.ticked))
            throw std::runtime_error(ending + ", which also stops before");
    }
    page.lastTimer = end.ticked->Name();
    page.nominalMs = static_cast<double>(end.at - clickedAt);
    return page;
}

} // namespace

WindowFacts learnWindow(const std::vector<QPoint> &startPanels)
{
    WindowFacts facts;
    {
        const auto window = support::shownWindow();
        facts.idleIntervals = intervalsOf(runningTimers(window->form));
        const std::size_t pages = pagesOf(window->form).size();
        if (pages != startPanels.size())
            throw std::runtime_error("the window has " + std::to_string(pages) + " pages and "
                                     + std::to_string(startPanels.size()) + " Start panels");
    }
    for (std::size_t index = 0; index < startPanels.size(); ++index)
        facts.pages.push_back(learnPage(index, startPanels[index]));
    return facts;
}

double ticksPerSecond(const std::vector<int> &intervalsMs)
{
    double ticks = 0;
    for (int interval : intervalsMs)
        ticks += 1000.0 / interval;
    return ticks;
}

} // namespace bench
