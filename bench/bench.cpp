// Benchmarks of the window on the offscreen platform: building it, painting it, and the work its
// timers do per virtual minute, idle and drawing. Prints one table row per benchmark.

#include "tests/support/test_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using support::TestWindow;
using Window = TestWindow;

constexpr draw::TimeOfDay clockAtZero {12, 34, 56, 789};

std::unique_ptr<Window> shownWindow()
{
    return support::shownWindow(clockAtZero);
}

// Runs the timers up to `until` as an event loop would: ticks, then the repaints they caused.
void runUntil(Window &window, std::int64_t until)
{
    for (std::int64_t time = window.timers.now() + 10; time <= until; time += 10) {
        window.timers.advanceTo(time);
        QApplication::processEvents();
    }
}

// The median of `runs` timings of `work` in milliseconds; `prepare` runs untimed before each.
double medianMs(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void row(const char *name, double value, const char *unit)
{
    std::printf("%-54s %10.2f  %s\n", name, value, unit);
}

long peakMemoryKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::unique_ptr<Window> window = shownWindow(); // warms fonts and pictures

    std::printf("%-54s %10s  %s\n", "benchmark (offscreen)", "value", "unit");
    row("build the window (median of 15)",
        medianMs(
            15, [&] { window.reset(); }, [&] { window = std::make_unique<Window>(clockAtZero); }),
        "ms");
    row("paint the whole window once (median of 15)",
        medianMs(
            15, [&] { window = shownWindow(); }, [&] { window->form.grab(); }),
        "ms");

    row("idle minute: marker animation, repaints (median of 5)",
        medianMs(
            5,
            [&] {
                window = shownWindow();
                window->form.activateWindow();
                QApplication::processEvents();
            },
            [&] { runUntil(*window, 60'000); }),
        "ms");

    row("two-digit draw, 10 virtual s, repaints (median of 5)",
        medianMs(
            5,
            [&] {
                window = shownWindow();
                window->form.Panel4Click(nullptr);
            },
            [&] { runUntil(*window, 10'010); }),
        "ms");

    row("all three pages drawing, 3 virtual min (median of 3)",
        medianMs(
            3, [&] { window = shownWindow(); },
            [&] {
                TForm1 &form = window->form;
                for (int start = 0; start < 180'000; start += 15'000) {
                    runUntil(*window, start);
                    form.Panel4Click(nullptr);
                    form.Panel7Click(nullptr);
                    form.Panel9Click(nullptr);
                }
                runUntil(*window, 180'000);
            }),
        "ms");

    row("peak memory of this process", peakMemoryKiB() / 1024.0, "MiB");
    return 0;
}
