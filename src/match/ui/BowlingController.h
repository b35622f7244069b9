// The bowling controls, as far as the match engine needs them so far: the input step, the per-ball flags,
// the local draw of the ball's presentation values and the 20 s watchdog of a local ball.
// Published in BowlingController::Inst. Main thread only.
#pragma once

#include "core/Enumerations.h"
#include "platform/object/Published.h"

class BowlingController : public platform::Published<BowlingController> {
public:
    static constexpr float kLocalTimeOutSeconds = 20.f;

    Halvex::Cricket::Engine::BowlingControllerStatus curState = Halvex::Cricket::Engine::BowlingControllerStatus::None;
    bool isInitialized = false;
    bool isCanSelectNext = true;
    bool isTimeOut = false;

    static void RegisterMethods();

    // Draws this ball's presentation values (gestures, the keeper's stance, who fields a leg bye, an edge,
    // the leg-bye direction, ...) for a match without a server.
    void SetPredefData();
    // Arms the watchdog at a local ball's release.
    void SetTUTTimerLocal();
    // Cancels a pending watchdog.
    void ResetTUTTimerLocal();
    // Ends a ball that nothing else ended.
    void CheckTimeOut();
};
