#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The environment a measured program runs in: this process's own, without the variables that
// would change how Qt runs or logs, plus `extra` ("NAME=value").
std::vector<std::string> childEnvironment(const std::vector<std::string> &extra = {});

// A program the bench starts and measures. It is killed if it still runs when this goes.
class ChildProcess {
public:
    enum class Capture { nothing, standardOutput, standardError };

    ChildProcess(const std::string &path, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &environment, Capture capture);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    // The moment just before the process was created.
    Clock::time_point started() const { return started_; }
    // The captured output, to poll; -1 when nothing is captured.
    int outputFd() const { return output_; }
    // The whole lines written to the captured output since the last call.
    std::vector<std::string> readLines();

    // CPU time of all the process's threads so far, in milliseconds.
    double cpuMs() const;
    // The process's peak resident memory so far, in MiB.
    double peakMemoryMiB() const;

    // Waits for the process to end and returns its exit code; fails after `timeout`.
    int waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = 0;
    bool ended_ = false;
    Clock::time_point started_;
    int output_ = -1;
    std::string partialLine_;
};

// Keeps both cores busy until it goes: one spinning process per core, each of which also ends by
// itself after `limit`, should the bench be stopped first.
class BusyCores {
public:
    explicit BusyCores(std::chrono::seconds limit);
    ~BusyCores();
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::vector<pid_t> spinners_;
};

} // namespace bench
