// The camera director, as far as the match engine needs it so far: the spider camera's viewpoints and the
// one chosen for the shot, the step from a launch to the Run button, the stroke speed-up of a well-timed
// shot and the between-balls ground-camera shot. Published in CameraMovements::Inst. Main thread only.
#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class CameraMovements : public platform::Published<CameraMovements> {
public:
    std::vector<platform::Handle<platform::Transform>> spiderCamVP;  // element 0 serves every shot but a loft
    std::vector<platform::Vector3> defpos;                           // their local positions at creation
    bool isStartupAnim = false;
    int spiderCamId = 0;
    int groundCamMove = -1;  // the last ground-camera move played ("GC" + digit)

    static void RegisterMethods();
    void Awake() override;

    // After a launch: the spider camera takes over, then the Run button is offered.
    platform::Routine SetGroundCamera();
    // The viewpoint for the coming shot: 0 for a stroke, any other for a loft.
    void UpdateCamPoint();
    // A well-timed shot speeds up the stroke.
    void ShakeCam();
    // The between-balls ground-camera move.
    void PlayGroundCamAnim();
    // Viewpoints back where they were created.
    void ResetBowlingCamVP();
};
