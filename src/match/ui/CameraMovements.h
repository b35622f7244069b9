// The camera director: the opening fly-in with the walk-on scenes, the spider camera's viewpoints for each shot,
// the step from a contact to the Run button, the stroke speed-up of a well-timed shot and the between-balls
// ground-camera move. Which view is live is chosen by camera tags raised through the hub: every camera object is
// named after the tag that shows it.
// Contract: main thread. Published in CameraMovements::Inst. isStartupAnim is true from construction until the
// fly-in ends (in net practice until the first Run prompt).
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class CameraMovements : public platform::Published<CameraMovements> {
public:
    // Scene references, in declaration order.
    platform::Template FieldersEntry;
    platform::Template BatsManEntry;
    std::vector<platform::Handle<platform::Transform>> spiderCamVP;  // element 0 serves every shot but a loft
    platform::Handle<platform::Transform> bowlingCamVP;
    platform::Handle<platform::Animator> grounCamAnimator;
    std::vector<platform::Vector3> defpos;  // the viewpoints' local positions at creation
    bool isStartupAnim = true;
    int spiderCamId = 0;
    platform::Vector3 bowlingCamDefPos{0.f};
    int groundCamMove = -1;  // the last between-balls move played ("GC" + this digit), -1 before any

    static void RegisterMethods();
    void Awake() override;

    void ResetBowlingCamVP();
    // The viewpoint for the coming shot: 0 for any shot but a loft, another one for a loft.
    void UpdateCamPoint();
    // A well-timed shot speeds up the stroke.
    void ShakeCam();
    // After a contact: the spider camera takes over, then the Run button is offered.
    platform::Routine SetGroundCamera();
    // The opening fly-in; ends by starting the HUD's count-down.
    platform::Routine StartUpCamAnim();
    // The between-balls ground-camera move ("GC" + 0..3).
    void PlayGroundCamAnim();
};
