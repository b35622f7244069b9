// The bowler, as far as the match engine needs him so far: his state, the direct-hit flag of his run-out
// check and his fielding region. Published in Bowler::Inst. Main thread only.
#pragma once

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/physics/BoxCollider.h"

class Bowler : public platform::Published<Bowler> {
public:
    enum class Status {
        Ideal = 0,
        Active = 1,
        Running = 2,
        Action = 3,
        Throwd = 4,
        GoToStump = 5,
        Stumping = 6,
        Fielding = 7,
        GoingToField = 8,
        GoingToCatch = 9,
        Catching = 10,
        Apeal = 11,
        LBWApeal = 12,
        Cheers = 13,
        None = 14,
    };

    Status myStatus = Status::Ideal;
    bool isDirectHit = false;
    platform::Handle<platform::BoxCollider> _col;  // the fielding region the ball's ground follower wakes

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The fielding region on or off.
    void SetFieldingRegion(bool val);
    // Back at the top of his mark for the next ball.
    void OnResetPlayer();
};
