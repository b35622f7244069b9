// While one of these lives, whatever the process writes to its standard error goes nowhere: the sound and
// display libraries print their probing (ALSA's missing cards, an unset XDG_RUNTIME_DIR) straight to the
// terminal, and the window reports every real failure through its own message instead.
// Contract: main thread; keep it to the library calls that print (nothing else may want stderr meanwhile).
#pragma once

namespace render {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace render
