#include "VirtualDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Mesa, X11 and fontconfig keep some allocations until the process ends; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:swrast_dri\nleak:libX11\nleak:libxcb\n"
           "leak:libfontconfig\nleak:libdbus\nleak:libEGL_mesa\nleak:libglapi\nleak:libSDL2\n";
}

namespace render_test {

namespace {

const bool gRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new VirtualDisplay());
    return true;
}();

}  // namespace

void VirtualDisplay::SetUp() {
    // Libraries SDL and Mesa load and unload on their own stay mapped, so the leak checker can still name
    // them (and apply the suppressions above) at exit.
    for (const char* library : {"libGLX_mesa.so.0", "libgallium-0.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "libdbus-1.so.3", "libX11.so.6", "libxcb.so.1", "libXcursor.so.1", "libXi.so.6",
                                "libXrandr.so.2", "libXext.so.6", "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0",
                                "libXinerama.so.1"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return;

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "cannot start Xvfb";
    if (child == 0) {
        // The server must not outlive a test program that crashed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    serverPid_ = child;
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    while (poll(&wait, 1, 20000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(pipeFds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start (is the xvfb package installed? scripts/setup installs it)";
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

void VirtualDisplay::TearDown() {
    if (serverPid_ <= 0) return;
    kill(serverPid_, SIGTERM);
    int status = 0;
    waitpid(serverPid_, &status, 0);
    serverPid_ = -1;
    unsetenv("DISPLAY");
}

}  // namespace render_test
