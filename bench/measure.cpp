/*
 * Runs the measured programs one at a time as child processes on the X display. Each is started,
 * awaited until its top-level window shows a complete frame, driven by clicks and Ctrl+Tab,
 * measured by CPU time and peak memory, then closed through its window before the next one starts.
 * Bench::run first starts each program once without recording. It then records, per pair,
 * start-ups, idle CPU of the program and the timer window in alternating order, reference memory,
 * and one draw per page under one load. Trace lines from the program and the ticker are parsed
 * while pumpUntil waits, and draw durations and lateness are taken from them. The results are raw
 * samples, in the order of the pairs.
 */
#include "measure.h"

#include "child_process.h"
#include "trace.h"
#include "x_display.h"

#include <cstdio>
#include <functional>
#include <poll.h>
#include <stdexcept>

namespace bench {

namespace {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int startUpsPerPair = 8; // start-ups are short and vary most
constexpr auto settleTime = 500ms; // after a window's first frame or a page switch
constexpr auto closeTimeout = 10s;
constexpr auto windowTimeout = 20s;
constexpr int tickerPeriodMs = 100;
// Enables the timer trace that the program writes to standard error; only programDraws passes it,
// so the start-up and idle figures are taken with the trace off.
const std::string traceOn = "QT_LOGGING_RULES=porumika.timers.debug=true";

// For example, 250 ms of CPU over 30 s gives 500 ms per minute.
double perMinute(double cpuMs, std::chrono::seconds over)
{
    return cpuMs * 60.0 / static_cast<double>(over.count());
}

class Bench {
public:
    // Each per-page vector is sized to the page count, so the later indexing by page stays in
    // range.
    Bench(Programs programs, ProgramLayout layout, WindowFacts window)
        : programs_(std::move(programs)),
          layout_(std::move(layout))
    {
        for (int interval : window.idleIntervals)
            timerArguments_.push_back(std::to_string(interval));
        const std::size_t pages = window.pages.size();
        results_.window = std::move(window);
        results_.idleCpu.resize(pages);
        results_.drawCpu.resize(pages);
        results_.draws.resize(pages);
    }

    Results run(int pairs, Scope scope)
    {
        // This first start-up of each program is not recorded; it is the warm-up.
        for (const std::string *program : {&programs_.program, &programs_.bare, &programs_.plain})
            startUp(*program);
        startUp(programs_.timers, timerArguments_);
        if (programs_.baseline)
            startUp(*programs_.baseline);
        for (int pair = 0; pair < pairs; ++pair) {
            std::fprintf(stderr, "pair %d of %d\n", pair + 1, pairs);
            // idleOnly records no start-ups, startUpOnly one round, and everything eight rounds
            // per pair.
            const int startUps = scope == Scope::idleOnly ? 0
                : scope == Scope::startUpOnly             ? 1
                                                          : startUpsPerPair;
            for (int round = 0; round < startUps; ++round) {
                record(results_.program, startUp(programs_.program));
                record(results_.bare, startUp(programs_.bare));
                record(results_.plain, startUp(programs_.plain));
                if (programs_.baseline)
                    record(results_.baseline, startUp(*programs_.baseline));
            }
            if (scope == Scope::startUpOnly)
                continue;
            // Program and timer window take turns at going first, so that a load that grows or
            // fades over the run weighs on both alike.
            if (pair % 2 == 0) {
                programIdle();
                timerReference();
            } else {
                timerReference();
                programIdle();
            }
            if (scope == Scope::idleOnly)
                continue;
            results_.bareMemory.push_back(shownMemory(programs_.bare));
            results_.plainMemory.push_back(shownMemory(programs_.plain));
            // The pairs cycle through the loads: pair 0 runs on the idle machine, pair 1 with both
            // cores busy, pair 2 idle again, and so on.
            programDraws(static_cast<std::size_t>(pair) % loads.size());
            if (programs_.baseline)
                results_.baselineMemory.push_back(drawMemory(*programs_.baseline));
        }
        return results_;
    }

private:
    struct Shown {
        Window window;
        QPoint origin; // of the window on the screen
        double firstFrameMs; // after the process was started
        double cpuMs; // used by the program until then
    };

    // A child whose output lines are trace events, read while the bench waits.
    struct Reader {
        ChildProcess *child;
        std::vector<TraceEvent> *events;
    };

    // Takes in X events and trace lines until `done` holds or `deadline` passes; says which.
    bool pumpUntil(Clock::time_point deadline, const std::function<bool()> &done = {})
    {
        // Events already waiting are handled before `done` is asked, so a frame that has already
        // come is seen without a poll.
        for (;;) {
            display_.handleEvents();
            for (const Reader &reader : readers_) {
                for (const std::string &line : reader.child->readLines()) {
                    if (std::optional<TraceEvent> event = parseTraceLine(line))
                        reader.events->push_back(std::move(*event));
                }
            }
            if (done && done())
                return true;
            const Clock::time_point now = Clock::now();
            if (now >= deadline)
                return false;
            std::vector<pollfd> fds {{display_.fd(), POLLIN, 0}};
            for (const Reader &reader : readers_)
                fds.push_back({reader.child->outputFd(), POLLIN, 0});
            // Rounding up keeps a wait under 1 ms from becoming a 0 ms poll that would spin, so
            // 0.3 ms becomes 1 ms; poll returns early when the display or a pipe has data.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
        }
    }

    void pumpFor(Clock::duration time) { pumpUntil(Clock::now() + time); }

    Shown waitForFirstFrame(const ChildProcess &child)
    {
        const XDisplay::TopLevel *top = nullptr;
        // The deadline counts from the process's start, not from this call.
        if (!pumpUntil(child.started() + windowTimeout, [&] {
                top = display_.shownWindow();
                return top && top->completeFrame;
            }))
            throw std::runtime_error("no complete frame of a window within 20 s");
        // The CPU time is read after the frame was seen, so it can include a little work done
        // after the frame.
        return {top->id, top->geometry.topLeft(),
                Milliseconds(*top->completeFrame - child.started()).count(), child.cpuMs()};
    }

    void close(ChildProcess &child, const Shown &shown)
    {
        display_.requestClose(shown.window);
        const int code = child.waitForExit(closeTimeout);
        if (code != 0)
            throw std::runtime_error("a program ended with exit code " + std::to_string(code));
        // Its window must be gone before the next program's can be told apart.
        if (!pumpUntil(Clock::now() + closeTimeout, [&] { return !display_.shownWindow(); }))
            throw std::runtime_error("a window stayed after its program ended");
    }

    void switchPage(const Shown &shown)
    {
        // Forgets what was drawn before, so the page counts as switched only once its whole
        // rectangle has been repainted after the key press.
        display_.clearDrawn(shown.window);
        display_.pressControlTab();
        if (!pumpUntil(Clock::now() + 3s, [&] {
                const XDisplay::TopLevel *top = display_.shownWindow();
                return top && QRegion(layout_.page).subtracted(top->drawn).isEmpty();
            }))
            throw std::runtime_error("Ctrl+Tab did not change the page");
        pumpFor(settleTime);
    }

    // Starts the program and closes it at its first complete frame.
    Shown startUp(const std::string &program, const std::vector<std::string> &arguments = {})
    {
        ChildProcess child(program, arguments, childEnvironment(), ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        close(child, shown);
        return shown;
    }

    static void record(StartUps &startUps, const Shown &shown)
    {
        startUps.frameMs.push_back(shown.firstFrameMs);
        startUps.cpuMs.push_back(shown.cpuMs);
    }

    // The program with its trace off, idle on each page.
    void programIdle()
    {
        ChildProcess program(programs_.program, {}, childEnvironment(),
                             ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(program);
        pumpFor(settleTime);
        for (std::size_t page = 0; page < results_.window.pages.size(); ++page) {
            if (page > 0)
                switchPage(shown);
            // Only the CPU used during idleTime counts, leaving out the start-up and the page
            // switch.
            const double before = program.cpuMs();
            pumpFor(idleTime);
            results_.idleCpu[page].push_back(perMinute(program.cpuMs() - before, idleTime));
        }
        close(program, shown);
    }

    // The program with its trace on: one draw on each page, the C ticker running alongside.
    void programDraws(std::size_t load)
    {
        std::vector<TraceEvent> trace, ticks;
        ChildProcess ticker(programs_.ticker, {std::to_string(tickerPeriodMs), "600"},
                            childEnvironment(), ChildProcess::Capture::standardOutput);
        ChildProcess program(programs_.program, {}, childEnvironment({traceOn}),
                             ChildProcess::Capture::standardError);
        // While these readers are set, pumpUntil parses the lines of both children into `trace`
        // and `ticks` as it waits.
        readers_ = {{&program, &trace}, {&ticker, &ticks}};
        const Shown shown = waitForFirstFrame(program);
        pumpFor(settleTime);
        for (std::size_t page = 0; page < results_.window.pages.size(); ++page) {
            if (page > 0)
                switchPage(shown);
            const Page &game = results_.window.pages[page];
            std::optional<BusyCores> busy;
            if (loads[load].busy) {
                // The spinners end on their own 10 s after the nominal draw time, and the 200 ms
                // pump gives them time to start before the click.
                busy.emplace(std::chrono::seconds(static_cast<int>(game.nominalMs / 1000) + 10));
                pumpFor(200ms);
            }
            // findDraw searches only the events that come after this click.
            const std::size_t from = trace.size();
            const double cpuBefore = program.cpuMs();
            display_.click(shown.origin + layout_.startPanels[page]);
            std::optional<DrawSpan> draw;
            const auto limit = std::chrono::milliseconds(static_cast<int>(game.nominalMs)) + 5s;
            if (!pumpUntil(Clock::now() + limit, [&] {
                    return (draw = findDraw(trace, from, game.firstTimer, game.lastTimer))
                        .has_value();
                }))
                throw std::runtime_error("the draw on the page " + game.name + " did not finish");
            pumpFor(100ms); // its last repaint
            const double cpu = program.cpuMs() - cpuBefore;
            // The CPU time is read before the spinners are stopped, and they end before the next
            // page.
            busy.reset();

            DrawSamples &samples = results_.draws[page][load];
            samples.wallMs.push_back(draw->duration());
            for (double lateness : latenessWithin(trace, *draw))
                samples.lateness.push_back(lateness);
            for (double lateness : latenessWithin(ticks, *draw))
                samples.tickerLateness.push_back(lateness);
            // Draw CPU is kept only for draws on the idle machine.
            if (load == idleMachine)
                results_.drawCpu[page].push_back(cpu);
            // Peak memory is read once per run, after the draw on the first page.
            if (page == 0)
                results_.memory.push_back(program.peakMemoryMiB());
        }
        close(program, shown);
        // The readers point at local children and vectors that die at return, so they must not
        // outlive this call.
        readers_.clear();
    }

    // A reference's peak memory with its window shown.
    double shownMemory(const std::string &path)
    {
        ChildProcess child(path, {}, childEnvironment(), ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        pumpFor(settleTime);
        const double memory = child.peakMemoryMiB();
        close(child, shown);
        return memory;
    }

    // The timer window, on the intervals of the program's idle timers.
    void timerReference()
    {
        ChildProcess child(programs_.timers, timerArguments_, childEnvironment(),
                           ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        pumpFor(settleTime);
        const double before = child.cpuMs();
        pumpFor(idleTime);
        results_.timerCpu.push_back(perMinute(child.cpuMs() - before, idleTime));
        close(child, shown);
    }

    // An earlier build's peak memory after one draw on the first page; it may have no trace to
    // read.
    double drawMemory(const std::string &path)
    {
        ChildProcess child(path, {}, childEnvironment(), ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        pumpFor(settleTime);
        display_.click(shown.origin + layout_.startPanels[0]);
        const double nominalMs = results_.window.pages.front().nominalMs;
        // With no trace to wait on, this waits the first page's nominal draw time plus 500 ms.
        pumpFor(std::chrono::milliseconds(static_cast<int>(nominalMs)) + 500ms);
        const double memory = child.peakMemoryMiB();
        close(child, shown);
        return memory;
    }

    Programs programs_;
    ProgramLayout layout_;
    std::vector<std::string> timerArguments_; // the timer window's intervals
    XDisplay display_;
    std::vector<Reader> readers_;
    Results results_;
};

} // namespace

Results measure(const Programs &programs, const ProgramLayout &layout, int pairs, Scope scope)
{
    // learnWindow supplies the pages and the idle-timer intervals before any program is run.
    return Bench(programs, layout, learnWindow()).run(pairs, scope);
}

} // namespace bench
