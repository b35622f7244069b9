// A private X server (Xvfb) for programs that draw without a desktop: the window's tests and benchmarks.
// Start() does nothing when DISPLAY is already set; otherwise it starts Xvfb on a free display, waits until
// it takes clients and points DISPLAY at it. The server stops with this object (or with the program, if
// that ends first). Contract: main thread, before any window opens; false with a reason on failure.
#pragma once

#include <string>

namespace render {

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Start(std::string& error);
    void Stop();
    // Mesa's software rasteriser (the same pixels on every machine) and SDL's silent sound output.
    static void UseSoftwareDrawingAndSilence();

private:
    int serverPid_ = -1;
};

}  // namespace render
