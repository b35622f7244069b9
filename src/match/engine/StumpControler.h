// The stumps of one end: the bails' animator ("W" off, "Reset" back), the end's stump camera, the two crease
// points, and the bowled effects (slow motion, camera shake, crowd, the "stump" relay).
// Contract: main thread. Listens to the camera switch while enabled.
#pragma once

#include "core/Enumerations.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class StumpControler : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> LeftPoint;
    platform::Handle<platform::Transform> RightPoint;
    platform::Handle<platform::Camera> StumpCam;
    bool isReceivedStumpEvent = false;
    bool isStumpHitted = false;
    platform::Handle<platform::Animator> anim;
    int bailsDown = 0;  // times the bails fell this match (for the renderer and tests)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Reset();
    void OnStumping();
    void OnBowled();
    void SendStumpEventLive();
    void HandleSlowMotion(float val);
    void SetCamera(Halvex::Cricket::Engine::CameraTAG tag);
};
