/*
 * Starts measured programs with posix_spawn and watches them from outside. Standard input and any
 * stream not captured go to /dev/null, and at most one stream comes back through a nonblocking
 * pipe. readLines, cpuMs and peakMemoryMiB read the child while it runs. waitForExit reaps it and
 * marks it ended; without that call, the destructor kills it with SIGKILL. BusyCores forks one
 * spinning copy of this process per online processor and kills them all when it goes.
 */
#include "child_process.h"

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace bench {

namespace {

// The pointers point into `strings`, so it must outlive their use; the trailing null ends the
// array, as argv and envp need.
std::vector<char *> pointersTo(const std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (const std::string &string : strings)
        pointers.push_back(const_cast<char *>(string.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

void check(int status, const char *what)
{
    if (status != 0)
        throw std::runtime_error(std::string(what) + " failed");
}

} // namespace

std::vector<std::string> childEnvironment(const std::vector<std::string> &extra)
{
    std::vector<std::string> environment;
    for (char **variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        if (!entry.starts_with("QT_LOGGING_RULES=") && !entry.starts_with("QT_MESSAGE_PATTERN=")
            && !entry.starts_with("QT_QPA_PLATFORM="))
            environment.emplace_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

ChildProcess::ChildProcess(const std::string &path, const std::vector<std::string> &arguments,
                           const std::vector<std::string> &environment, Capture capture)
{
    posix_spawn_file_actions_t actions;
    check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    for (int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        const bool captured = (stream == STDOUT_FILENO && capture == Capture::standardOutput)
            || (stream == STDERR_FILENO && capture == Capture::standardError);
        if (!captured) {
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_WRONLY, 0);
            continue;
        }
        // O_CLOEXEC keeps the raw pipe ends out of the child, which holds the write end only as
        // the dup2 copy on `stream`; each Capture value selects at most one stream, so pipeEnds is
        // filled at most once.
        check(pipe2(pipeEnds, O_CLOEXEC), "pipe2");
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], stream);
    }
    std::vector<std::string> argv {path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    started_ = Clock::now();
    // The vectors that pointersTo returns live until the end of this full expression, so they last
    // through the call.
    const int status = posix_spawn(&pid_, path.c_str(), &actions, nullptr, pointersTo(argv).data(),
                                   pointersTo(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    // The write end belongs to the child only, so read returns 0 once the child has closed its
    // copy.
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    output_ = pipeEnds[0];
    // Nonblocking, so readLines returns what is buffered instead of waiting for the child to write
    // more.
    if (output_ >= 0)
        fcntl(output_, F_SETFL, fcntl(output_, F_GETFL) | O_NONBLOCK);
    if (status != 0)
        throw std::runtime_error("cannot start " + path);
}

ChildProcess::~ChildProcess()
{
    // A child never reaped by waitForExit is killed and then reaped, so no zombie is left.
    if (!ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0)
        close(output_);
}

std::vector<std::string> ChildProcess::readLines()
{
    std::vector<std::string> lines;
    if (output_ < 0)
        return lines;
    char buffer[4096];
    // Drains the pipe until read reports it empty (-1 on a nonblocking descriptor) or closed (0).
    for (ssize_t count; (count = read(output_, buffer, sizeof buffer)) > 0;)
        partialLine_.append(buffer, static_cast<std::size_t>(count));
    // Each complete line is taken without its newline; a trailing fragment stays in partialLine_
    // and is joined to the next call's data.
    for (std::size_t end; (end = partialLine_.find('\n')) != std::string::npos;) {
        lines.push_back(partialLine_.substr(0, end));
        partialLine_.erase(0, end + 1);
    }
    return lines;
}

double ChildProcess::cpuMs() const
{
    clockid_t clock;
    timespec time {};
    // The process CPU clock sums all its threads; for example, 1 s and 500000000 ns give 1500 ms.
    if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("cannot read the CPU time of process " + std::to_string(pid_));
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

double ChildProcess::peakMemoryMiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        // VmHWM is given in kB: "VmHWM:   20480 kB" parses to 20480, because stod skips the
        // leading spaces and stops at " kB", giving 20 MiB.
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    }
    throw std::runtime_error("cannot read the memory of process " + std::to_string(pid_));
}

int ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs, so the deadline is checked every 5 ms.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline)
            throw std::runtime_error("process " + std::to_string(pid_) + " did not end");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended_ = true;
    // A child ended by a signal maps to 128 plus its number, as shells report it; SIGKILL (9)
    // gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

BusyCores::BusyCores(std::chrono::seconds limit)
{
    const Clock::time_point end = Clock::now() + limit;
    // Each spinner is a forked copy of this process that busy-loops until `end` and leaves with
    // _exit, so none of the copied process's exit handlers run.
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    for (long core = 0; core < cores; ++core) {
        const pid_t pid = fork();
        if (pid == 0) {
            while (Clock::now() < end) { }
            _exit(0);
        }
        // A failed fork (-1) is skipped, so fewer cores than online may be kept busy.
        if (pid > 0)
            spinners_.push_back(pid);
    }
}

BusyCores::~BusyCores()
{
    for (pid_t pid : spinners_) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace bench
