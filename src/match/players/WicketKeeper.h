// The wicket-keeper, as far as the match engine needs him so far: his state, the direct-hit flag, the run to
// the stumps, the leg-bye fielding command and the run-out check at the batting end. Published in
// WicketKeeper::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class WicketKeeper : public platform::Published<WicketKeeper> {
public:
    enum class Status {
        Ideal = 0,
        Active = 1,
        Move = 2,
        Pick = 3,
        Apeal = 4,
        LBWApeal = 5,
        GoToStump = 6,
        Stumping = 7,
        Cheers = 8,
        Fielding = 9,
        None = 10,
    };

    Status myStatus = Status::Ideal;
    bool isDirectHit = false;

    void OnEnable() override;
    void OnDisable() override;

    // Runs to the batting-end stumps after a hit.
    void MoveToStump();
    // After a leg bye: "keeper" fields it himself, anything else sends the bowler.
    platform::Routine OnAction(std::string command);
    // The run-out check at the batting end: breaks the stumps and declares a striker short of his crease out.
    platform::Routine CheckForRunOut(float wait, bool isdh);
    void OnResetPlayer();
};
