/*
 * Runs an Xvfb child process and learns its display number through a pipe, then publishes that
 * number in DISPLAY for whatever opens a window later. serverPid_ ties the methods together: it is
 * positive only from a successful fork until Stop() has reaped the child. A DISPLAY that was
 * already set therefore survives Stop().
 */
#include "render/PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace render {

PrivateDisplay::~PrivateDisplay() {
    Stop();
}

void PrivateDisplay::UseSoftwareDrawingAndSilence() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

bool PrivateDisplay::Start(std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return true;
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot start Xvfb: no pipe";
        return false;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        error = "cannot start Xvfb: no process";
        return false;
    }
    if (child == 0) {
        // The server must not outlive a program that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        char fd[16];
        std::snprintf(fd, sizeof fd, "%d", fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its write end: read() reports end of file only once no writer is left,
    // and that is how a child that exits early ends the loop below.
    close(fds[1]);
    serverPid_ = child;
    // Xvfb writes the number of the display it took once it accepts clients.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    // The 20 s limit applies to each byte; "99" and a newline give DISPLAY ":99".
    while (poll(&wait, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // Also reaps a child whose exec failed.
        Stop();
        error = "Xvfb did not start (scripts/setup installs the xvfb package)";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void PrivateDisplay::Stop() {
    if (serverPid_ <= 0) return;
    kill(serverPid_, SIGTERM);
    int status = 0;
    waitpid(serverPid_, &status, 0);
    serverPid_ = -1;
    unsetenv("DISPLAY");
}

}  // namespace render
