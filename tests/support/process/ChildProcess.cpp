/*
 * Starts a program with posix_spawn, sends its output to a log file, and tracks it by process id
 * until its exit status is collected. Reap is the one place that collects: it clears `pid_` and
 * stores `status_`, and Wait, running and Stop all build on it. A negative `pid_` therefore means
 * there is nothing to signal or wait for.
 */
#include "support/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry leaves just the name, which is looked up in the current directory.
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment, const std::filesystem::path& log,
                         std::string* error) {
    log_ = log;
    // Close-on-exec keeps this descriptor out of the child, which gets only the copies made as its
    // standard output and error.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) {
        *error = "cannot open " + log.string();
        return false;
    }
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into `argStore`, so it must be complete first: growing it later could
    // move the strings. The environment below is built the same way.
    for (std::string& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        // Inherited entries that the caller overrides are dropped, so each overridden name appears
        // once, with the new value.
        if (environment.count(line.substr(0, line.find('='))) == 0) envStore.push_back(line);
    }
    for (const auto& [name, value] : environment) envStore.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, and `pid_` cannot be relied on after a
        // failure.
        pid_ = -1;
        *error = "cannot start " + program + ": " + std::strerror(spawned);
        return false;
    }
    return true;
}

bool ChildProcess::Reap(int flags) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the program still runs, which counts as not collected.
    if (::waitpid(pid_, &status, flags) != pid_) return false;
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ >= 0 && std::chrono::steady_clock::now() < deadline) {
        if (Reap(WNOHANG)) return status_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Running out of time gives -1 and leaves the program running; one collected earlier gives its
    // stored status.
    return pid_ < 0 ? status_ : -1;
}

bool ChildProcess::running() {
    return pid_ >= 0 && !Reap(WNOHANG);
}

void ChildProcess::Signal(int signal) {
    // running() collects a program that has ended, so the signal cannot reach a reused process id.
    // It also keeps -1 from kill, which would take it as every process it may signal.
    if (running()) ::kill(pid_, signal);
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!running()) return status_;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running()) return status_;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    // Flags of 0 make this wait until the killed program is collected, leaving no zombie.
    Reap(0);
    // Set even if the program exited by itself just before SIGKILL.
    status_ = -1;
    return status_;
}

std::string ChildProcess::Output() const {
    std::ifstream file(log_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t ChildProcess::WaitFor(const std::string& text, std::size_t from, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const std::string output = Output();
        // The returned position can be the next `from`: in a log of "ready ready", the first
        // search for "ready" gives 5, and one from 5 gives 11. The log is searched before the
        // deadline is tested, so a zero limit still gets one look.
        if (const std::size_t at = output.find(text, from); at != std::string::npos) return at + text.size();
        if (std::chrono::steady_clock::now() >= deadline) return std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace e2e
