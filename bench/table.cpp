#include "table.h"

#include "stats.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace bench {

namespace {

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
    const Summary s = summarize(values);
    return format("%.*f (%.*f–%.*f)", decimals, s.median, decimals, s.min, decimals, s.max);
}

std::string verdict(const char *target, bool holds)
{
    return format("%s: %s", target, holds ? "holds" : "**misses**");
}

void row(const std::string &figure, const std::string &program, const std::string &reference,
         const std::string &comparison, const std::string &target = "")
{
    std::printf("| %s | %s | %s | %s | %s |\n", figure.c_str(), program.c_str(), reference.c_str(),
                comparison.c_str(), target.c_str());
}

// A figure against one reference: the median of the program's ratios to it, and its target.
void ratioRow(const std::string &figure, const std::vector<double> &program,
              const char *referenceName, const std::vector<double> &reference, int decimals,
              double target = 0)
{
    // Judged as printed, so that a ratio shown as 1.00× is not called above 1.00×.
    const double ratio = std::round(medianRatio(program, reference) * 100) / 100;
    row(figure, spread(program, decimals),
        std::string(referenceName) + " " + spread(reference, decimals), format("%.2f×", ratio),
        target > 0 ? verdict(format("≤ %.2f×", target).c_str(), ratio <= target) : "");
}

std::string triple(const std::vector<double> &values)
{
    return format("%.2f / %.2f / %.2f", summarize(values).median, percentile(values, 0.99),
                  summarize(values).max);
}

} // namespace

void printTable(const Results &r, int pairs, bool withBaseline)
{
    std::printf("%d pairs after a warm-up, program and references alternately on one Xvfb; %zu "
                "start-ups of each. Values: median (min–max); ratio: median of the pair ratios. "
                "Lateness: median / p99 / max of every tick.\n\n",
                pairs, r.program.frameMs.size());
    row("figure", "program", "reference", "ratio or difference", "target");
    row("---", "---", "---", "---", "---");

    const std::string frame = "start to first complete frame, ms";
    ratioRow(frame, r.program.frameMs, "bare Qt window", r.bare.frameMs, 1, 1.5);
    ratioRow(frame, r.program.frameMs, "plain Qt content", r.plain.frameMs, 1, 1.0);
    if (withBaseline)
        ratioRow(frame, r.program.frameMs, "baseline build", r.baseline.frameMs, 1);
    const std::string cpu = "CPU time until the first complete frame, ms";
    ratioRow(cpu, r.program.cpuMs, "bare Qt window", r.bare.cpuMs, 1);
    ratioRow(cpu, r.program.cpuMs, "plain Qt content", r.plain.cpuMs, 1);
    if (withBaseline)
        ratioRow(cpu, r.program.cpuMs, "baseline build", r.baseline.cpuMs, 1);
    if (r.memory.empty())
        return; // start-up only

    const std::string memory = "peak memory, window and one 2-digit draw, MiB";
    ratioRow(memory, r.memory, "bare Qt window", r.bareMemory, 1);
    ratioRow(memory, r.memory, "plain Qt content", r.plainMemory, 1, 1.05);
    if (withBaseline)
        ratioRow(memory, r.memory, "baseline build", r.baselineMemory, 1);

    for (std::size_t page = 0; page < pages.size(); ++page) {
        ratioRow(format("CPU idle on the %s, ms per minute", pages[page].name), r.idleCpu[page],
                 "timer window", r.timerCpu, 0, 0.5);
    }

    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The timer window's CPU over as long as the draw lasts.
        std::vector<double> reference;
        for (double perMinute : r.timerCpu)
            reference.push_back(perMinute * pages[page].nominalMs / 60'000);
        ratioRow(format("CPU of one draw on the %s (idle machine), ms", pages[page].name),
                 r.drawCpu[page], "timer window as long", reference, 0);
    }

    for (std::size_t page = 0; page < pages.size(); ++page) {
        for (std::size_t load = 0; load < loads.size(); ++load) {
            const DrawSamples &d = r.draws[page][load];
            const double median = summarize(d.lateness).median;
            const double p99 = percentile(d.lateness, 0.99);
            const double tickerP99 = percentile(d.tickerLateness, 0.99);
            row(format("tick lateness, %s, %s, ms", pages[page].name, loads[load].name),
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
            const double worst = std::max(s.max - nominal, nominal - s.min) / nominal * 100;
            row(format("draw wall time, %s, %s, ms", pages[page].name, loads[load].name),
                spread(wall, 1), format("nominal %.0f", nominal),
                format("%+.2f %% (worst %.2f %%)", (s.median - nominal) / nominal * 100, worst),
                verdict("every draw within 0.5 %", worst <= 0.5));
        }
    }
}

} // namespace bench
