// The challenge scoreboard, as far as the match engine needs it so far: the six distance of a real-time
// challenge. Published in ScoreboardChallenge::Inst. Main thread only.
#pragma once

#include "platform/object/Published.h"

class ScoreboardChallenge : public platform::Published<ScoreboardChallenge> {
public:
    int sixDistShown = 0;
    void DisplaySixDist() { ++sixDistShown; }
    int bowlSpeedShown = 0;
    void DisplayBowlSpeed() { ++bowlSpeedShown; }
    void ResetLbls() {}
};
