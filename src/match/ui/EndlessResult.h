// The endless-mode result card, as far as the match needs it so far: shown for the finished innings, which it
// reports as a completed match ("TRACKREPO"). Published in EndlessResult::Inst. Main thread only.
#pragma once

#include "platform/object/Published.h"

class EndlessResult : public platform::Published<EndlessResult> {
public:
    bool isShown = false;
    int score = 0;

    void Display();
};
