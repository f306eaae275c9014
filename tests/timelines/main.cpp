// Random timelines over the whole window, each played twice: every step must keep the
// invariants that the watcher checks, and the two traces must be the same byte for byte.
//   porumika-timelines FIRST_SEED COUNT   plays the timelines of COUNT seeds from FIRST_SEED on
//   porumika-timelines --hours H          plays timelines for H hours from a seed of the moment
//   porumika-timelines --replay SEED      prints the seed's timeline, its trace and what failed
// Exits 0 only if every timeline passes; each failure names its seed.

#include "generator.h"
#include "player.h"
#include "tests/support/test_window.h"
#include "tests/support/user_input.h"

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The first line at which two traces part, with its number.
std::string firstDifference(const std::string &a, const std::string &b)
{
    std::size_t line = 1, start = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            break;
        if (a[i] == '\n')
            ++line, start = i + 1;
    }
    const auto lineAt = [&](const std::string &trace) {
        return start < trace.size() ? trace.substr(start, trace.find('\n', start) - start)
                                    : "(the end)";
    };
    return "line " + std::to_string(line) + ": \"" + lineAt(a) + "\" then \"" + lineAt(b) + '"';
}

// Plays one seed's timeline twice; prints its problems. Returns whether it passed.
bool check(std::uint64_t seed, const timelines::WindowFacts &window)
{
    const scenario::Scenario timeline = timelines::randomTimeline(seed, window);
    const timelines::Outcome first = timelines::play(timeline);
    const timelines::Outcome second = timelines::play(timeline);
    std::vector<std::string> problems = first.violations;
    if (first.trace != second.trace)
        problems.push_back("the second run differs from the first at "
                           + firstDifference(first.trace, second.trace));
    if (problems.empty())
        return true;
    std::cout << "FAIL seed " << seed << '\n';
    for (const std::string &problem : problems)
        std::cout << "  " << problem << '\n';
    std::cout << "  replay: ./dev fuzz --replay " << seed << std::endl;
    return false;
}

int replay(std::uint64_t seed, const timelines::WindowFacts &window)
{
    const scenario::Scenario timeline = timelines::randomTimeline(seed, window);
    std::cout << timelines::scenarioText(timeline, seed) << "\n# trace\n";
    const timelines::Outcome outcome = timelines::play(timeline);
    std::cout << outcome.trace;
    for (const std::string &violation : outcome.violations)
        std::cout << "VIOLATION " << violation << '\n';
    return check(seed, window) ? 0 : 1;
}

int summary(std::uint64_t played, std::uint64_t failed)
{
    std::cout << played << " timelines, each played twice: " << (played - failed) << " passed, "
              << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

int runSeeds(std::uint64_t first, std::uint64_t count, const timelines::WindowFacts &window)
{
    std::uint64_t failed = 0;
    for (std::uint64_t seed = first; seed < first + count; ++seed)
        failed += check(seed, window) ? 0 : 1;
    return summary(count, failed);
}

int runFor(double hours, const timelines::WindowFacts &window)
{
    const auto deadline = Clock::now()
        + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hours * 3600));
    const std::uint64_t first = std::random_device()() * 1'000'000ULL;
    std::cout << "first seed " << first << std::endl;
    std::uint64_t played = 0, failed = 0;
    auto report = Clock::now() + std::chrono::minutes(1);
    for (std::uint64_t seed = first; Clock::now() < deadline; ++seed, ++played) {
        failed += check(seed, window) ? 0 : 1;
        if (Clock::now() >= report) {
            std::cout << "... " << played + 1 << " timelines, " << failed << " failed" << std::endl;
            report += std::chrono::minutes(1);
        }
    }
    return summary(played, failed);
}

int usage()
{
    std::cerr << "usage: porumika-timelines FIRST_SEED COUNT | --hours H | --replay SEED\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    support::quietRefusedClicks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // What the timelines may do, learned from a window built for the purpose.
    const timelines::WindowFacts window = timelines::factsOf(support::TestWindow().form);
    try {
        if (argc == 3 && std::string(argv[1]) == "--hours")
            return runFor(std::stod(argv[2]), window);
        if (argc == 3 && std::string(argv[1]) == "--replay")
            return replay(std::stoull(argv[2]), window);
        if (argc == 3)
            return runSeeds(std::stoull(argv[1]), std::stoull(argv[2]), window);
    } catch (const std::logic_error &) { // a number that is not one
    } catch (const std::runtime_error &error) { // a window the watcher cannot watch
        std::cerr << "porumika-timelines: " << error.what() << '\n';
        return 2;
    }
    return usage();
}
