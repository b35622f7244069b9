// The spider camera: sits at the viewpoint chosen for the shot and follows the hit ball, zooming in on a lofted
// shot (fastest for the poorest timing) and back out once the ball is thrown in; during a run-out it looks at
// an end instead of the ball. Switched off, it is back at 45 degrees for the next shot.
// Contract: main thread. Published in SpiderCamera::Inst. Listens to the camera switch while enabled.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "platform/graphics/Camera.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"

class SpiderCamera : public platform::Published<SpiderCamera> {
public:
    static constexpr float kWideFieldOfView = 45.f;
    static constexpr float kNarrowFieldOfView = 25.f;

    platform::Handle<platform::Transform> target;
    std::string end;  // "Bat": look at the keeper while staying; anything else: the bowler
    bool isCanStay = false;
    platform::Handle<platform::Camera> cam;
    float speed = 3.f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void SetCamera(Halvex::Cricket::Engine::CameraTAG tag);
    // Degrees of field of view per second for a lofted shot of this timing.
    static float ZoomSpeedFor(Halvex::Cricket::Engine::BatsmanHitSelType timing);
};
