// The striker, as far as the match engine needs him so far: his state, the stroke start, the ball in reach,
// the leg-before replay, the reaction to a blow and the run. Published in BatsMan::Inst; one per match scene,
// made from the striker's template for the batting hand. Main thread only.
#pragma once

#include <string>

#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"

class BatsMan : public platform::Published<BatsMan> {
public:
    enum class Status { InCrease = 0, Running = 1, Active = 2, Win = 3, Ideal = 4 };

    // The ball has entered the striker's reach on this ball.
    static inline bool isBallInRange = false;

    platform::Handle<platform::BoxCollider> batRange;  // the bat's reach; on from the stroke to the contact
    Status myStatus = Status::InCrease;
    bool isHitted = false;
    bool isBatTouch = false;
    bool iscanRun = false;
    bool isReceivedRO = false;
    int completedRun = 0;
    int ShotID = 0;
    float delayBtwnRun = 0.f;
    platform::Vector3 defPos{0.f};
    bool isStrokeStarted = false;  // the stroke of this ball has begun
    int runsStarted = 0;           // Run presses of this ball

    void Awake() override;

    // The stroke begins: the bat's reach is switched on.
    void StartHitAction();
    // The slow replay of a leg-before decision, then the end of the ball.
    platform::Routine OnLBW();
    // The blow of a ball on the body part `TAG`; any part but arm, spine and shoes offers the Run button.
    void OnInjured(std::string TAG);
    // The robot's footwork before the delivery.
    platform::Routine AdjustRobot();
    // A well-timed stroke plays faster for a moment.
    void ApplyStrokeForce();
    // One run is started.
    void Run();
    // Back in the crease for the next ball.
    void Reset();
};
