/*
 * Prints the results as a Markdown table: a preamble on the sample and the learned pages, a
 * header, then row groups for start-up, peak memory, idle CPU and draws. Most comparative rows go
 * through ratioRow. It summarizes both samples and the median of their pairwise ratios, then
 * judges that median, rounded as printed, against an optional target. A group prints only when its
 * sample exists: start-up rows need the program's frame times, idle rows the timer window's CPU,
 * and memory and draw rows the memory sample.
 */
#include "table.h"

#include "stats.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace bench {

namespace {

// The format attribute lets the compiler check the arguments against the pattern. Output longer
// than the 256-byte buffer is truncated by vsnprintf, which still ends it with a terminator.
__attribute__((format(printf, 1, 2))) std::string format(const char *pattern, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return text;
}

// "median (min–max)"
std::string spread(const std::vector<double> &values, int decimals)
{
    // summarize throws on an empty sample, so every spread needs at least one measurement.
    const Summary s = summarize(values);
    return format("%.*f (%.*f–%.*f)", decimals, s.median, decimals, s.min, decimals, s.max);
}

std::string verdict(const char *target, bool holds)
{
    // A missed target is wrapped in ** so that Markdown shows it bold.
    return format("%s: %s", target, holds ? "holds" : "**misses**");
}

void row(const std::string &figure, const std::string &program, const std::string &reference,
         const std::string &comparison, const std::string &target = "")
{
    // Five pipe-separated cells form one Markdown table row. The target cell stays empty when no
    // target is given.
    std::printf("| %s | %s | %s | %s | %s |\n", figure.c_str(), program.c_str(), reference.c_str(),
                comparison.c_str(), target.c_str());
}

// A figure against one reference: the median and range of the program's ratios to it in each
// pair, and its target.
void ratioRow(const std::string &figure, const std::vector<double> &program,
              const char *referenceName, const std::vector<double> &reference, int decimals,
              double target = 0)
{
    // Judged as printed, so that a ratio shown as 1.00× is not called above 1.00×.
    const Summary ratios = summarize(pairRatios(program, reference));
    // Rounded to hundredths before both printing and judging: a median ratio of 1.004 prints 1.00×
    // and holds against 1.00, while 1.006 prints 1.01× and misses. A target of 0 means none, which
    // leaves the cell empty.
    const double ratio = std::round(ratios.median * 100) / 100;
    row(figure, spread(program, decimals),
        std::string(referenceName) + " " + spread(reference, decimals),
        format("%.2f× (%.2f–%.2f)", ratio, ratios.min, ratios.max),
        target > 0 ? verdict(format("≤ %.2f×", target).c_str(), ratio <= target) : "");
}

std::string triple(const std::vector<double> &values)
{
    // Median, nearest-rank p99 and maximum, in the order the preamble's lateness legend gives.
    return format("%.2f / %.2f / %.2f", summarize(values).median, percentile(values, 0.99),
                  summarize(values).max);
}

// CPU time a tick, µs, from CPU time a minute and the ticks a second.
std::vector<double> perTick(const std::vector<double> &msPerMinute, double ticksPerSecond)
{
    std::vector<double> microseconds;
    for (double ms : msPerMinute)
        microseconds.push_back(ms * 1000 / (60 * ticksPerSecond));
    return microseconds;
}

void startUpRows(const Results &r, bool withBaseline)
{
    const std::string frame = "start to first complete frame, ms";
    // Start-up time must stay within 1.5× a bare Qt window and within 1.0× the plain Qt content.
    // The baseline row has no target.
    ratioRow(frame, r.program.frameMs, "bare Qt window", r.bare.frameMs, 1, 1.5);
    ratioRow(frame, r.program.frameMs, "plain Qt content", r.plain.frameMs, 1, 1.0);
    if (withBaseline)
        ratioRow(frame, r.program.frameMs, "baseline build", r.baseline.frameMs, 1);
    const std::string cpu = "CPU time until the first complete frame, ms";
    // The CPU rows carry no target, so their target cell is empty.
    ratioRow(cpu, r.program.cpuMs, "bare Qt window", r.bare.cpuMs, 1);
    ratioRow(cpu, r.program.cpuMs, "plain Qt content", r.plain.cpuMs, 1);
    if (withBaseline)
        ratioRow(cpu, r.program.cpuMs, "baseline build", r.baseline.cpuMs, 1);
}

void memoryRows(const Results &r, bool withBaseline)
{
    // front() requires at least one learned page, which names the page in the caption.
    const std::string memory = format("peak memory, window and one draw on the %s page, MiB",
                                      r.window.pages.front().name.c_str());
    ratioRow(memory, r.memory, "bare Qt window", r.bareMemory, 1);
    // Only the plain-content comparison is judged, allowing at most 5 % more peak memory.
    ratioRow(memory, r.memory, "plain Qt content", r.plainMemory, 1, 1.05);
    if (withBaseline)
        ratioRow(memory, r.memory, "baseline build", r.baselineMemory, 1);
}

// Each page at rest, a minute and a tick, beside the timer window on the program's idle timers.
void idleRows(const Results &r)
{
    // The timer window runs every interval of the window at start, so its rate is their sum. Its
    // per-tick CPU is derived once and reused for each page.
    const double referenceTicks = ticksPerSecond(r.window.idleIntervals);
    const std::vector<double> referencePerTick = perTick(r.timerCpu, referenceTicks);
    for (std::size_t page = 0; page < r.window.pages.size(); ++page) {
        const Page &shown = r.window.pages[page];
        // Each page is judged twice at 0.5×: per minute, and per tick with each side divided by
        // its own tick rate, because the page's idle rate and the timer window's are computed
        // separately.
        ratioRow(format("CPU idle on the %s page, ms per minute", shown.name.c_str()),
                 r.idleCpu[page], "timer window", r.timerCpu, 0, 0.5);
        ratioRow(format("CPU idle on the %s page, µs per tick (%.0f ticks a second; timer window "
                        "%.0f)",
                        shown.name.c_str(), shown.idleTicksPerSecond, referenceTicks),
                 perTick(r.idleCpu[page], shown.idleTicksPerSecond), "timer window",
                 referencePerTick, 0, 0.5);
    }
}

void drawRows(const Results &r)
{
    const std::vector<Page> &pages = r.window.pages;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The timer window's CPU over as long as the draw lasts.
        std::vector<double> reference;
        for (double perMinute : r.timerCpu)
            reference.push_back(perMinute * pages[page].nominalMs / 60'000);
        ratioRow(
            format("CPU of one draw on the %s page (idle machine), ms", pages[page].name.c_str()),
            r.drawCpu[page], "timer window as long", reference, 0);
    }

    for (std::size_t page = 0; page < pages.size(); ++page) {
        // draws is indexed by page, then by load in the order of loads.
        for (std::size_t load = 0; load < loads.size(); ++load) {
            const DrawSamples &d = r.draws[page][load];
            const double median = summarize(d.lateness).median;
            const double p99 = percentile(d.lateness, 0.99);
            // The ticker's p99 is the yardstick. With a program p99 of 2.3 ms against the ticker's
            // 1.5 ms, the row prints +0.80 ms and holds if the program's median is at most 1 ms.
            const double tickerP99 = percentile(d.tickerLateness, 0.99);
            row(format("tick lateness, %s page, %s, ms", pages[page].name.c_str(),
                       loads[load].name),
                triple(d.lateness), "C ticker " + triple(d.tickerLateness),
                format("p99 %+.2f ms", p99 - tickerP99),
                verdict("median ≤ 1 ms, p99 ≤ ticker's + 1 ms",
                        median <= 1.0 && p99 <= tickerP99 + 1.0));
        }
    }

    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t load = 0; load < loads.size(); ++load) {
            const std::vector<double> &wall = r.draws[page][load].wallMs;
            const double nominal = pages[page].nominalMs;
            const Summary s = summarize(wall);
            // The worst deviation on either side of nominal, as a percentage: nominal 4000 with
            // draws of 3990–4012 gives max(12, 10) / 4000 × 100 = 0.30 %.
            const double worst = std::max(s.max - nominal, nominal - s.min) / nominal * 100;
            row(format("draw wall time, %s page, %s, ms", pages[page].name.c_str(),
                       loads[load].name),
                spread(wall, 1), format("nominal %.0f", nominal),
                format("%+.2f %% (worst %.2f %%)", (s.median - nominal) / nominal * 100, worst),
                verdict("every draw within 0.5 %", worst <= 0.5));
        }
    }
}

} // namespace

void printTable(const Results &r, int pairs, bool withBaseline)
{
    // The pair count is printed as passed in, while the start-up count comes from the samples
    // themselves.
    std::printf("%d pairs after a warm-up, program and references alternately on one Xvfb", pairs);
    if (!r.program.frameMs.empty())
        std::printf("; %zu start-ups of each", r.program.frameMs.size());
    if (!r.timerCpu.empty())
        std::printf("; idle CPU over %lld s at a time", static_cast<long long>(idleTime.count()));
    std::printf(". Values: median (min–max); ratio: median (min–max) of the pair ratios; "
                "lateness: median / p99 / max of every tick.\n\n");
    std::printf("The pages, as learned from the window:");
    for (const Page &page : r.window.pages) {
        // Each page's learned facts follow on one line, separated by semicolons.
        std::printf(" %s, a draw from %s to %s, %.0f ms, %.0f ticks a second at rest;",
                    page.name.c_str(), page.firstTimer.c_str(), page.lastTimer.c_str(),
                    page.nominalMs, page.idleTicksPerSecond);
    }
    std::printf(" the timer window on intervals of");
    for (int interval : r.window.idleIntervals)
        std::printf(" %d", interval);
    std::printf(" ms.\n\n");
    // The header and the row of --- cells together open the Markdown table that every later row
    // extends.
    row("figure", "program", "reference", "ratio or difference", "target");
    row("---", "---", "---", "---", "---");
    if (!r.program.frameMs.empty())
        startUpRows(r, withBaseline);
    if (!r.memory.empty())
        memoryRows(r, withBaseline);
    if (!r.timerCpu.empty())
        idleRows(r);
    if (!r.memory.empty())
        drawRows(r);
}

} // namespace bench
