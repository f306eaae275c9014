// The benchmark: the built program against plain references, measured from outside on an X
// display, program and references alternately (A B A B ...) after a warm-up, every figure
// printed beside its reference with the median of the pair ratios.
// Usage: porumika-bench PROGRAM [--pairs N] [--baseline OTHER_PROGRAM]
//                       [--start-up-only | --idle-only]
// The references are the bench-* programs next to this one. With --baseline, an earlier build of
// the program runs in every pair too, for its start-up and memory. --start-up-only measures just
// the start-up, a few seconds a pair, for many pairs; --idle-only just the idle CPU, two minutes
// a pair.

#include "child_process.h"
#include "measure.h"
#include "table.h"
#include "tests/realwindow/window_places.h"
#include "tests/support/test_window.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Where the Start panels and the pages lie, read from the program's window built offscreen.
bench::ProgramLayout readProgramLayout()
{
    const auto window = support::shownWindow();
    TForm1 &form = window->form;
    const std::vector<support::PageStarts> pages = support::pagesOf(form);
    bench::ProgramLayout layout;
    for (const support::PageStarts &page : pages) {
        if (page.starts.size() != 1)
            throw std::runtime_error(page.page->Name() + " has no single Start control");
        layout.startPanels.push_back(support::placeOf(*page.starts.front(), form).click);
    }
    layout.page = support::placeOf(*pages.front().page, form).box;
    return layout;
}

} // namespace

int main(int argc, char *argv[])
{
    const char *usage = "usage: porumika-bench PROGRAM [--pairs N] [--baseline OTHER_PROGRAM]"
                        " [--start-up-only | --idle-only]\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    bench::Programs programs {argv[1],
                              (here / "bench-bare-window").string(),
                              (here / "bench-plain-window").string(),
                              (here / "bench-timer-window").string(),
                              (here / "bench-ticker").string(),
                              std::nullopt};
    int pairs = 6;
    bench::Scope scope = bench::Scope::everything;
    for (int i = 2; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--start-up-only" && scope == bench::Scope::everything) {
            scope = bench::Scope::startUpOnly;
        } else if (option == "--idle-only" && scope == bench::Scope::everything) {
            scope = bench::Scope::idleOnly;
        } else if (option == "--pairs" && i + 1 < argc) {
            pairs = std::max(2, std::atoi(argv[++i]));
        } else if (option == "--baseline" && i + 1 < argc) {
            programs.baseline = argv[++i];
        } else {
            std::fputs(usage, stderr);
            return 2;
        }
    }

    // The program's window is read on the offscreen platform; the measured programs get the
    // display.
    int qtArgc = 3;
    char platformOption[] = "-platform", platform[] = "offscreen";
    char *qtArgv[] = {argv[0], platformOption, platform, nullptr};
    QApplication application(qtArgc, qtArgv);
    try {
        const auto begun = bench::Clock::now();
        const bench::Results results = bench::measure(programs, readProgramLayout(), pairs, scope);
        bench::printTable(results, pairs, programs.baseline.has_value());
        std::printf("\n(%.0f s)\n",
                    std::chrono::duration<double>(bench::Clock::now() - begun).count());
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
