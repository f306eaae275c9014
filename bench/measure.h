#pragma once

#include "pages.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The machine's load while the program draws.
struct Load {
    const char *name;
    bool busy; // both cores kept busy by spinning processes
};

inline constexpr std::array loads {Load {"idle machine", false}, Load {"both cores busy", true}};
inline constexpr std::size_t idleMachine = 0;

// Where things lie in the program's window.
struct ProgramLayout {
    std::vector<QPoint> startPanels; // one a page, in the order Ctrl+Tab shows the pages
    QRect page; // the area a page switch repaints
};

// The programs measured: the program, its references, and optionally an earlier build.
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
    std::vector<double> lateness; // of every tick during the draws
    std::vector<double> tickerLateness; // of the C ticker, in the same seconds
};

// The start-ups of one program: when its first complete frame came after its start, and how much
// CPU time it had used by then.
struct StartUps {
    std::vector<double> frameMs;
    std::vector<double> cpuMs;
};

// How long the CPU use of a program at rest is taken at a time: long enough for a steady figure
// on a shared machine, where a few seconds' figure moved by a factor of ten from run to run; a
// whole number of seconds, so whole periods of every idle timer.
inline constexpr std::chrono::seconds idleTime {30};

// What is measured.
enum class Scope { everything, startUpOnly, idleOnly };

// The values of each figure in the order of the pairs.
struct Results {
    WindowFacts window;
    StartUps program, bare, plain, baseline;
    std::vector<double> memory, bareMemory, plainMemory, baselineMemory; // MiB
    std::vector<std::vector<double>> idleCpu; // a page each, ms per minute
    std::vector<double> timerCpu; // ms per minute
    std::vector<std::vector<double>> drawCpu; // a page each, ms per draw, idle machine
    std::vector<std::array<DrawSamples, loads.size()>> draws; // a page each, pooled
};

// Learns the pages from the program's window, then runs the programs alternately on the X
// display, `pairs` times after a warm-up.
Results measure(const Programs &programs, const ProgramLayout &layout, int pairs, Scope scope);

} // namespace bench
