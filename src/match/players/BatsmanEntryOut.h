// The walk-off of a dismissed batsman (a scene whose object name contains "Out") and the walk-in of the next
// one: the batting side's kit, the gesture ("O" + GS.OutGestureID half a second in, or "E" +
// GS.EntryGestureID at once), the scene's own camera circling while the match cameras are off; at the end of
// the walk either the walk-in follows or the next ball is prepared, and the scene goes a second later.
// Contract: main thread. Made from the umpire's templates; the end of the walk is the clip's OnCompleteAction
// event, acted on once. Gesture ids out of range play the first gesture.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class PlayerDress;

class BatsmanEntryOut : public platform::Behaviour {
public:
    static constexpr float kOrbitDegreesPerSecond = 5.f;

    platform::Handle<platform::Camera> cam;
    platform::Handle<platform::Transform> center;
    platform::Handle<platform::Transform> _shadow;
    platform::Handle<platform::Transform> _shadowPointer;
    platform::Handle<platform::Transform> _transCam;
    platform::Handle<platform::Transform> _trans;
    platform::Handle<platform::Animator> anim;
    platform::Handle<PlayerDress> _pd;

    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // The clip's end-of-walk event.
    void OnCompleteAction();
    // Another batsman can come in after this dismissal.
    bool isCanEntry() const;
    bool IsWalkOff() const;

private:
    platform::Routine PlayWalk();
    bool completed_ = false;
};
