// The ground camera: when its tag is raised it looks at the ball from 50 degrees and keeps looking at it,
// zooming in (or out once the ball is thrown back).
// Contract: main thread. Listens to the camera switch while enabled.
#pragma once

#include "core/Enumerations.h"
#include "platform/graphics/Camera.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class GroundCamera : public platform::Behaviour {
public:
    static constexpr float kStartFieldOfView = 50.f;

    platform::Handle<platform::Camera> cam;
    platform::Handle<platform::Transform> _trans;
    float speed = 20.f;
    bool isCanAnimate = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetCamera(Halvex::Cricket::Engine::CameraTAG tag);
};
