// Where a hit goes: the shot direction on the ground, the landing distance from the ground's centre and the
// landing-target marker; also the robot batsman's direction and shot, and the automatic direction.
// Contract: main thread. Published in TargetRegion::Inst while the match scene lives.
#pragma once

#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class TargetRegion : public platform::Published<TargetRegion> {
public:
    platform::Handle<platform::Transform> fieldScaner;
    platform::Handle<platform::Transform> LandingTarget;
    platform::Vector3 shotDirection{0.f, 0.f, 1.f};
    float landingDistZ = 0.f;

    void SetLandingTargetDist();
    void SetLandingTarget();
    void SetShotDirectionAndFootworkRobot();
    void SetStrokeDirectionAuto();
    platform::Routine CalculateRobotBattingConfig();

    // The shot direction from the ball's ground follower towards the boundary target, and the follower turned
    // to face along it.
    void AimAtBoundaryTarget();

    // The scanner's yaw, keeping its other two angles.
    void SetScannerYaw(float yaw);
    float ScannerYaw() const;

private:
    void DrawDirection(bool leftHanded);
};
