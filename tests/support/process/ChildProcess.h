// A program started by an end-to-end test, its standard output and error going to a log file the test reads.
// Test helper: main thread; the destructor stops the program (SIGTERM, then SIGKILL after a grace period) if it
// still runs. Only the process this object started is ever signalled.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` with `args`, the test's environment plus `environment`, output appended to `log`.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::map<std::string, std::string>& environment, const std::filesystem::path& log,
               std::string* error);
    // Asks the program to end (SIGTERM) and waits for it (up to `grace`, then kills it); its exit status, or -1
    // when it had to be killed or died of a signal. Harmless when not running (the status it ended with).
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));
    bool running();
    // Sends `signal` to the program when it runs.
    void Signal(int signal);
    // Waits for the program to end by itself (up to `limit`); its exit status, or -1.
    int Wait(std::chrono::milliseconds limit = std::chrono::seconds(30));

    // The log so far.
    std::string Output() const;
    // Waits until the log holds `text` at or after byte `from` (or the limit passes); the position just after
    // it, or std::string::npos.
    std::size_t WaitFor(const std::string& text, std::size_t from = 0,
                        std::chrono::milliseconds limit = std::chrono::seconds(30));

private:
    // Collects the program when it has ended; false while it runs.
    bool Reap(int flags);

    pid_t pid_ = -1;
    int status_ = -1;  // exit status of the program once collected; -1 for a signal
    std::filesystem::path log_;
};

// The first program of that name on PATH, or empty.
std::string FindProgram(const std::string& name);

}  // namespace e2e
