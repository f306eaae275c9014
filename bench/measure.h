#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A game page: how a draw on it shows in the tick trace, and how long it lasts undisturbed.
struct Page {
    const char *name;
    const char *firstTimer; // enabled by the Start click
    const char *lastTimer; // stopped by the draw's last tick
    double nominalMs;
};

inline constexpr std::array pages {
    Page {"2-digit page", "Timer1", "Timer3", 10'000},
    Page {"3-digit page", "Timer6", "Timer6", 12'000},
    Page {"4-digit page", "Timer9", "Timer9", 8'000},
};

// The machine's load while the program draws.
struct Load {
    const char *name;
    bool busy; // both cores kept busy by spinning processes
};

inline constexpr std::array loads {Load {"idle machine", false}, Load {"both cores busy", true}};
inline constexpr std::size_t idleMachine = 0;

// Where things lie in the program's window.
struct ProgramLayout {
    std::array<QPoint, pages.size()> startPanels;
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

// The values of each figure in the order of the pairs.
struct Results {
    StartUps program, bare, plain, baseline;
    std::vector<double> memory, bareMemory, plainMemory, baselineMemory; // MiB
    std::array<std::vector<double>, pages.size()> idleCpu; // ms per minute
    std::vector<double> timerCpu; // ms per minute
    std::array<std::vector<double>, pages.size()> drawCpu; // ms per draw, idle machine
    std::array<std::array<DrawSamples, loads.size()>, pages.size()> draws; // pooled
};

// Runs the programs alternately on the X display, `pairs` times after a warm-up; only their
// start-up if `startUpOnly`.
Results measure(const Programs &programs, const ProgramLayout &layout, int pairs, bool startUpOnly);

} // namespace bench
