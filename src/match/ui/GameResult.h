// The match result card, as far as the match and the link need it so far: the live final result of "HTHR"
// and the first-innings card of "INC" (noted), and the practice match's first-innings card and final result,
// which also reports the finished match ("TRACKREPO"). Published in GameResult::Inst. Main thread only.
#pragma once

#include <string>

#include "net/neighbours/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class GameResult : public platform::Published<GameResult> {
public:
    std::string cardShown;  // "FirstInning" or the final result ("win", "lose", "tie") of a practice match
    int target = 0;         // the second innings' target on the first-innings card

    void OnCheckFinalStatus(const platform::Json& /*data*/) { NeighbourCalls::Note("GameResult.OnCheckFinalStatus"); }
    void OnSetFirstInningStatus(const platform::Json& /*data*/) {
        NeighbourCalls::Note("GameResult.OnSetFirstInningStatus");
    }
    void FirstInningUILocal();
    void SetSecondInningUILocal();
};
