// The benchmark: the built program against plain references, measured from outside on an X
// display, program and references alternately (A B A B ...) after a warm-up, every figure
// printed beside its reference with the median of the pair ratios.
// Usage: porumika-bench PROGRAM [--pairs N] [--baseline OTHER_PROGRAM]
// The references are the bench-* programs next to this one. With --baseline, an earlier build of
// the program runs in every pair too, for its start-up and memory.

#include "child_process.h"
#include "stats.h"
#include "tests/support/test_window.h"
#include "trace.h"
#include "x_display.h"

#include <QApplication>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench;
using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto settleTime = 500ms; // after a window's first frame or a page switch
constexpr auto idleTime = 3s; // a whole number of seconds: whole periods of every idle timer
constexpr auto closeTimeout = 10s;
constexpr auto windowTimeout = 20s;
constexpr int tickerPeriodMs = 100;
const std::string traceOn = "QT_LOGGING_RULES=porumika.timers.debug=true";

// A game page: how a draw on it shows in the trace, and how long it lasts undisturbed.
struct Page {
    const char *name;
    const char *firstTimer; // enabled by the Start click
    const char *lastTimer; // stopped by the draw's last tick
    double nominalMs;
};

constexpr std::array pages {
    Page {"2-digit page", "Timer1", "Timer3", 10'000},
    Page {"3-digit page", "Timer6", "Timer6", 12'000},
    Page {"4-digit page", "Timer9", "Timer9", 8'000},
};

// Where things lie in the program's window, read from the window itself, built offscreen.
struct ProgramLayout {
    std::array<QPoint, pages.size()> startPanels;
    QRect page; // the area a page switch repaints
};

ProgramLayout readProgramLayout()
{
    const auto window = support::shownWindow();
    TForm1 &form = window->form;
    const auto inWindow = [&form](toolkit::TControl *control) {
        const toolkit::TControl::ClickSpot spot = control->clickSpot();
        return spot.widget->mapTo(&form, spot.at);
    };
    QWidget &sheet = form.TabSheet1->widget();
    return {{inWindow(form.Panel4), inWindow(form.Panel7), inWindow(form.Panel9)},
            QRect(sheet.mapTo(&form, QPoint(0, 0)), sheet.size())};
}

struct Programs {
    std::string program;
    std::string bare;
    std::string plain;
    std::string timers;
    std::string ticker;
    std::optional<std::string> baseline;
};

// The draws on one page under one load.
struct DrawSamples {
    std::vector<double> wallMs;
    std::vector<double> lateness; // every tick during the draws
    std::vector<double> tickerLateness; // the C ticker's, in the same seconds
};

// The machine's load while the program draws.
struct Load {
    const char *name;
    bool busy; // both cores kept busy by spinning processes
};

constexpr std::array loads {Load {"idle machine", false}, Load {"both cores busy", true}};
constexpr std::size_t idleMachine = 0;

struct Results {
    std::vector<double> frame, bareFrame, plainFrame, baselineFrame;
    std::vector<double> memory, bareMemory, plainMemory, baselineMemory;
    std::array<std::vector<double>, pages.size()> idleCpu; // ms per minute
    std::vector<double> timerCpu; // ms per minute
    std::array<std::vector<double>, pages.size()> drawCpu; // ms per draw, idle machine
    std::array<std::array<DrawSamples, loads.size()>, pages.size()> draws;
};

double perMinute(double cpuMs, std::chrono::seconds over)
{
    return cpuMs * 60.0 / static_cast<double>(over.count());
}

class Bench {
public:
    Bench(Programs programs, ProgramLayout layout) : programs_(std::move(programs)), layout_(layout)
    {
    }

    Results run(int pairs)
    {
        for (const std::string *program :
             {&programs_.program, &programs_.bare, &programs_.plain, &programs_.timers})
            warmUp(*program);
        if (programs_.baseline)
            warmUp(*programs_.baseline);
        for (int pair = 0; pair < pairs; ++pair) {
            std::fprintf(stderr, "pair %d of %d\n", pair + 1, pairs);
            programIdle();
            reference(programs_.bare, results_.bareFrame, results_.bareMemory);
            reference(programs_.plain, results_.plainFrame, results_.plainMemory);
            timerReference();
            programDraws(static_cast<std::size_t>(pair) % loads.size());
            if (programs_.baseline)
                baseline(*programs_.baseline);
        }
        return results_;
    }

private:
    struct Shown {
        Window window;
        QPoint origin; // of the window on the screen
        double firstFrameMs; // after the process was started
    };

    // A child whose output lines are trace events, read while the bench waits.
    struct Reader {
        ChildProcess *child;
        std::vector<TraceEvent> *events;
    };

    // Takes in X events and trace lines until `done` holds or `deadline` passes; says which.
    bool pumpUntil(Clock::time_point deadline, const std::function<bool()> &done = {})
    {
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
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
            poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
        }
    }

    void pumpFor(Clock::duration time) { pumpUntil(Clock::now() + time); }

    Shown waitForFirstFrame(const ChildProcess &child)
    {
        const XDisplay::TopLevel *top = nullptr;
        if (!pumpUntil(child.started() + windowTimeout, [&] {
                top = display_.shownWindow();
                return top && top->completeFrame;
            }))
            throw std::runtime_error("no complete frame of a window within 20 s");
        return {top->id, top->geometry.topLeft(),
                Milliseconds(*top->completeFrame - child.started()).count()};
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
        display_.clearDrawn(shown.window);
        display_.pressControlTab();
        if (!pumpUntil(Clock::now() + 3s, [&] {
                const XDisplay::TopLevel *top = display_.shownWindow();
                return top && QRegion(layout_.page).subtracted(top->drawn).isEmpty();
            }))
            throw std::runtime_error("Ctrl+Tab did not change the page");
        pumpFor(settleTime);
    }

    void warmUp(const std::string &program)
    {
        ChildProcess child(program, {}, childEnvironment(), ChildProcess::Capture::nothing);
        close(child, waitForFirstFrame(child));
    }

    // The program with its trace off: start-up, then idle on each page.
    void programIdle()
    {
        ChildProcess program(programs_.program, {}, childEnvironment(),
                             ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(program);
        results_.frame.push_back(shown.firstFrameMs);
        pumpFor(settleTime);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0)
                switchPage(shown);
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
        readers_ = {{&program, &trace}, {&ticker, &ticks}};
        const Shown shown = waitForFirstFrame(program);
        pumpFor(settleTime);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0)
                switchPage(shown);
            const Page &game = pages[page];
            std::optional<BusyCores> busy;
            if (loads[load].busy) {
                busy.emplace(std::chrono::seconds(static_cast<int>(game.nominalMs / 1000) + 10));
                pumpFor(200ms);
            }
            const std::size_t from = trace.size();
            const double cpuBefore = program.cpuMs();
            display_.click(shown.origin + layout_.startPanels[page]);
            std::optional<DrawSpan> draw;
            const auto limit = std::chrono::milliseconds(static_cast<int>(game.nominalMs)) + 5s;
            if (!pumpUntil(Clock::now() + limit, [&] {
                    return (draw = findDraw(trace, from, game.firstTimer, game.lastTimer))
                        .has_value();
                }))
                throw std::runtime_error(std::string("the draw on the ") + game.name
                                         + " did not finish");
            pumpFor(100ms); // its last repaint
            const double cpu = program.cpuMs() - cpuBefore;
            busy.reset();

            DrawSamples &samples = results_.draws[page][load];
            samples.wallMs.push_back(draw->duration());
            for (double lateness : latenessWithin(trace, *draw))
                samples.lateness.push_back(lateness);
            for (double lateness : latenessWithin(ticks, *draw))
                samples.tickerLateness.push_back(lateness);
            if (load == idleMachine)
                results_.drawCpu[page].push_back(cpu);
            if (page == 0)
                results_.memory.push_back(program.peakMemoryMiB());
        }
        close(program, shown);
        readers_.clear();
    }

    void reference(const std::string &path, std::vector<double> &frame, std::vector<double> &memory)
    {
        ChildProcess child(path, {}, childEnvironment(), ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        frame.push_back(shown.firstFrameMs);
        pumpFor(settleTime);
        memory.push_back(child.peakMemoryMiB());
        close(child, shown);
    }

    void timerReference()
    {
        ChildProcess child(programs_.timers, {}, childEnvironment(),
                           ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        pumpFor(settleTime);
        const double before = child.cpuMs();
        pumpFor(idleTime);
        results_.timerCpu.push_back(perMinute(child.cpuMs() - before, idleTime));
        close(child, shown);
    }

    // An earlier build: start-up, and memory after one 2-digit draw (it may have no trace).
    void baseline(const std::string &path)
    {
        ChildProcess child(path, {}, childEnvironment(), ChildProcess::Capture::nothing);
        const Shown shown = waitForFirstFrame(child);
        results_.baselineFrame.push_back(shown.firstFrameMs);
        pumpFor(settleTime);
        display_.click(shown.origin + layout_.startPanels[0]);
        pumpFor(std::chrono::milliseconds(static_cast<int>(pages[0].nominalMs)) + 500ms);
        results_.baselineMemory.push_back(child.peakMemoryMiB());
        close(child, shown);
    }

    Programs programs_;
    ProgramLayout layout_;
    XDisplay display_;
    std::vector<Reader> readers_;
    Results results_;
};

// The table.

const char *verdict(bool holds)
{
    return holds ? "holds" : "MISSES";
}

void heading(const char *text)
{
    std::printf("\n%s\n", text);
}

void row(const char *name, const std::vector<double> &values, int decimals)
{
    const Summary s = summarize(values);
    std::printf("  %-28s %9.*f  (%.*f–%.*f)\n", name, decimals, s.median, decimals, s.min, decimals,
                s.max);
}

// A reference's row, with the median of the program's ratios to it and the target, if any.
void referenceRow(const char *name, const std::vector<double> &values,
                  const std::vector<double> &program, int decimals,
                  std::optional<double> target = {})
{
    const Summary s = summarize(values);
    const double ratio = medianRatio(program, values);
    std::printf("  %-28s %9.*f  (%.*f–%.*f)  program/this %.2f×", name, decimals, s.median,
                decimals, s.min, decimals, s.max, ratio);
    if (target)
        std::printf("   target ≤ %.2f×: %s", *target, verdict(ratio <= *target));
    std::printf("\n");
}

void printTable(const Results &r, int pairs, bool withBaseline)
{
    std::printf("ポルミカ against plain references: %d pairs after a warm-up, run alternately on "
                "one Xvfb;\nmedian (min–max) of each, and the median of the pair ratios.\n",
                pairs);

    heading("start of the process to its first complete frame on the screen, ms");
    row("program", r.frame, 1);
    referenceRow("bare Qt window", r.bareFrame, r.frame, 1, 1.5);
    referenceRow("plain Qt content", r.plainFrame, r.frame, 1, 1.0);
    if (withBaseline)
        referenceRow("baseline build", r.baselineFrame, r.frame, 1);

    heading("peak memory: window shown, one 2-digit draw (references: window shown), MiB");
    row("program", r.memory, 1);
    referenceRow("bare Qt window", r.bareMemory, r.memory, 1);
    referenceRow("plain Qt content", r.plainMemory, r.memory, 1, 1.05);
    if (withBaseline)
        referenceRow("baseline build", r.baselineMemory, r.memory, 1);

    heading("CPU per minute idle, ms (reference: 3 children moved on 1000/1000/100 ms timers)");
    row("timer window", r.timerCpu, 1);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        const Summary s = summarize(r.idleCpu[page]);
        const double ratio = medianRatio(r.idleCpu[page], r.timerCpu);
        std::printf("  %-28s %9.1f  (%.1f–%.1f)  this/timer window %.2f×   target ≤ 0.50×: %s\n",
                    pages[page].name, s.median, s.min, s.max, ratio, verdict(ratio <= 0.5));
    }

    heading("CPU of one draw, idle machine, ms (reference: the timer window over as long)");
    for (std::size_t page = 0; page < pages.size(); ++page) {
        std::vector<double> reference;
        for (double perMinute : r.timerCpu)
            reference.push_back(perMinute * pages[page].nominalMs / 60'000);
        const Summary s = summarize(r.drawCpu[page]);
        const Summary t = summarize(reference);
        std::printf("  %-28s %9.1f  (%.1f–%.1f)  timer window %.1f  this/timer window %.2f×\n",
                    pages[page].name, s.median, s.min, s.max, t.median,
                    medianRatio(r.drawCpu[page], reference));
    }

    heading("tick lateness during a draw, ms: median / p99 / max of every tick; the C ticker's "
            "in the same seconds");
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t load = 0; load < loads.size(); ++load) {
            const DrawSamples &d = r.draws[page][load];
            const Summary p = summarize(d.lateness);
            const Summary t = summarize(d.tickerLateness);
            const double p99 = percentile(d.lateness, 0.99);
            const double tickerP99 = percentile(d.tickerLateness, 0.99);
            const std::string name = std::string(pages[page].name) + ", " + loads[load].name;
            std::printf("  %-38s program %5.2f / %6.2f / %6.2f   ticker %5.2f / %6.2f / %6.2f   "
                        "target median ≤ 1, p99 ≤ ticker's + 1: %s\n",
                        name.c_str(), p.median, p99, p.max, t.median, tickerP99, t.max,
                        verdict(p.median <= 1.0 && p99 <= tickerP99 + 1.0));
        }
    }

    heading("draw wall time from the Start click to the draw's last tick, ms");
    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t load = 0; load < loads.size(); ++load) {
            const Summary s = summarize(r.draws[page][load].wallMs);
            const double nominal = pages[page].nominalMs;
            const double worst = std::max(s.max - nominal, nominal - s.min) / nominal * 100;
            const std::string name = std::string(pages[page].name) + ", " + loads[load].name;
            std::printf("  %-38s %8.1f  (%.1f–%.1f)  nominal %.0f  median %+.2f %%   target every "
                        "draw within 0.5 %%: %s\n",
                        name.c_str(), s.median, s.min, s.max, nominal,
                        (s.median - nominal) / nominal * 100, verdict(worst <= 0.5));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: porumika-bench PROGRAM [--pairs N] [--baseline OTHER_PROGRAM]\n",
                   stderr);
        return 2;
    }
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    Programs programs {argv[1],
                       (here / "bench-bare-window").string(),
                       (here / "bench-plain-window").string(),
                       (here / "bench-timer-window").string(),
                       (here / "bench-ticker").string(),
                       std::nullopt};
    int pairs = 10;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--pairs")
            pairs = std::max(2, std::atoi(argv[i + 1]));
        else if (option == "--baseline")
            programs.baseline = argv[i + 1];
    }

    // The program's window is read on the offscreen platform; the measured programs get the
    // display.
    int qtArgc = 3;
    char platformOption[] = "-platform", platform[] = "offscreen";
    char *qtArgv[] = {argv[0], platformOption, platform, nullptr};
    QApplication application(qtArgc, qtArgv);
    try {
        const auto begun = Clock::now();
        Bench bench(programs, readProgramLayout());
        const Results results = bench.run(pairs);
        printTable(results, pairs, programs.baseline.has_value());
        std::printf("\n(%.0f s)\n", std::chrono::duration<double>(Clock::now() - begun).count());
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
