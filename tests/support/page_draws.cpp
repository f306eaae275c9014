/*
 * Works each page of a freshly shown test window as a user would and records, on virtual time, how
 * its draw behaves. learnPageDraw reaches the page with Ctrl+Tab, finds its one Start control and
 * its one result control, and clicks Start. It then advances the window's timers while an observer
 * records each tick after which the set of enabled timers changed. The last such change ends the
 * draw, and its time and ticking timer go into the PageDraw. learnPageDraws counts the pages in
 * one window, then learns each page in a window of its own.
 */
#include "page_draws.h"

#include "test_window.h"
#include "tests/realwindow/window_places.h"
#include "user_input.h"

#include <QApplication>
#include <algorithm>
#include <stdexcept>

namespace support {

namespace {

// A draw is watched for this long on virtual time, and has ended once the timers stay the same for
// the last part of it.
constexpr std::int64_t watchedMs = 10 * 60'000;
// If the last change falls later than watchedMs - restMs after the click, which is past 5 of the
// 10 watched minutes, the timers count as not at rest.
constexpr std::int64_t restMs = 5 * 60'000;

// Enabled timers, in the order form.timers() lists them. Later comparisons depend on this order,
// so the same timers in a different order count as a change.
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

// The draw on page `index`, in a window of its own.
PageDraw learnPageDraw(std::size_t index)
{
    const auto window = shownWindow();
    TForm1 &form = window->form;
    // One Ctrl+Tab per page before the wanted one: index 2 takes two presses, and index 0 takes
    // none.
    for (std::size_t i = 0; i < index; ++i)
        pressKey(form, Qt::ControlModifier | Qt::Key_Tab);
    // Lets the page switch take effect before the pages and the active page are read.
    QApplication::processEvents();
    const PageStarts shown = pagesOf(form).at(index);
    const auto &sheet = dynamic_cast<const TTabSheet &>(*shown.page);
    if (sheet.PageControl().ActivePage() != &sheet)
        throw std::runtime_error("Ctrl+Tab did not show page " + std::to_string(index + 1));

    PageDraw draw;
    draw.page = sheet.Name();
    draw.caption = sheet.Caption().toStdString();
    const std::string where = "the page " + draw.caption;
    if (shown.starts.size() != 1)
        throw std::runtime_error(where + " has no single Start control");
    // The timers running before the click, kept so the timer that the click enables can be picked
    // out.
    const std::vector<const TTimer *> idle = runningTimers(form);
    draw.idleIntervals = intervalsOf(idle);
    const toolkit::TControl *result = nullptr;
    // The result is the only control inside the sheet whose Result() names places. None, or a
    // second one, makes this throw.
    for (const toolkit::TControl *control : form.controls()) {
        if (control->isWithin(sheet) && !control->Result().places.empty()) {
            if (result)
                throw std::runtime_error(where + " has more than one result");
            result = control;
        }
    }
    if (!result)
        throw std::runtime_error(where + " has no result that the Copy key copies");
    draw.resultShown = result->Name();
    for (std::string_view box : result->Result().places)
        draw.resultBoxes.emplace_back(box);

    // The time is read before the click, so drawMs and resultMs are both measured from it.
    const std::int64_t clickedAt = window->timers.now();
    clickAt(form, placeOf(*shown.starts.front(), form).click);
    const std::vector<const TTimer *> running = runningTimers(form);
    // The first running timer that was not running while idle. If the click enables several, the
    // earliest in form order is taken.
    const auto started = std::ranges::find_if(running, [&idle](const TTimer *timer) {
        return std::ranges::find(idle, timer) == idle.end();
    });
    if (started == running.end())
        throw std::runtime_error("the Start click on " + where + " started no timer");
    draw.firstTimer = (*started)->Name();

    // The timers running after each tick that changed them. The draw ends with the last such
    // tick: from then on the same timers run (a picture may go on blinking).
    struct Change {
        std::int64_t at;
        const TTimer *ticked;
        std::vector<const TTimer *> running;
    };
    // The first entry is the state just after the click, with no ticked timer. If nothing changes
    // later, end.ticked stays null and the draw counts as not at rest.
    std::vector<Change> changes {{clickedAt, nullptr, runningTimers(form)}};
    std::int64_t resultAt = -1;
    const auto afterTick = [&](const std::string &name) {
        // Set only once, at the first tick after which the result control is visible.
        if (resultAt < 0 && result->Visible())
            resultAt = window->timers.now();
        std::vector<const TTimer *> running = runningTimers(form);
        if (running != changes.back().running)
            changes.push_back({window->timers.now(), form.timerNamed(name), std::move(running)});
    };
    window->timers.observeTicks({.before = {}, .after = afterTick});
    window->timers.advanceTo(clickedAt + watchedMs);
    // Removes the observer after advancing, because afterTick refers to locals that end with this
    // call.
    window->timers.observeTicks({});

    const Change &end = changes.back();
    // For example, a last change 240000 ms after the click passes (240000 <= 600000 - 300000), but
    // one at 360000 ms throws.
    if (!end.ticked || end.at > clickedAt + watchedMs - restMs)
        throw std::runtime_error("the timers on " + where + " did not come to rest");
    // In the tick trace the end shows as the last timer's tick followed by its stop: that timer
    // must stop there, and only there.
    const auto runs = [](const Change &change, const TTimer *timer) {
        return std::ranges::find(change.running, timer) != change.running.end();
    };
    const std::string ending
        = "the draw on " + where + " ends with a tick of " + end.ticked->Name();
    if (runs(end, end.ticked))
        throw std::runtime_error(ending + ", which goes on running");
    // i + 1 < size leaves out the final change, which is the expected stop. Any earlier step where
    // the ending timer goes from running to stopped throws.
    for (std::size_t i = 1; i + 1 < changes.size(); ++i) {
        if (runs(changes[i - 1], end.ticked) && !runs(changes[i], end.ticked))
            throw std::runtime_error(ending + ", which also stops before");
    }
    draw.lastTimer = end.ticked->Name();
    draw.drawMs = end.at - clickedAt;
    if (resultAt < 0)
        throw std::runtime_error("the result on " + where + " never shows");
    draw.resultMs = resultAt - clickedAt;
    return draw;
}

} // namespace

std::vector<PageDraw> learnPageDraws()
{
    // The scope closes the counting window before the first page's window is made.
    std::size_t pages = 0;
    {
        const auto window = shownWindow();
        pages = pagesOf(window->form).size();
    }
    std::vector<PageDraw> draws;
    for (std::size_t index = 0; index < pages; ++index)
        draws.push_back(learnPageDraw(index));
    return draws;
}

std::vector<int> startingIntervals()
{
    // The timers enabled in a just-shown window, before any key or click.
    const auto window = shownWindow();
    return intervalsOf(runningTimers(window->form));
}

} // namespace support
