/*
 * Works out where a shot goes: its direction, its landing distance and the point where the two
 * meet. The distance is drawn from shot type and timing, the direction comes from the boundary
 * target or a random scanner yaw, and SetLandingTarget combines them. For a robot batsman, the
 * last routine draws type and timing first and then hands over to StrockSeletion.
 */
#include "match/engine/TargetRegion.h"

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StrockSeletion.h"
#include "match/players/BatsMan.h"
#include "platform/random/Random.h"

using namespace Halvex::Cricket::Engine;
using platform::Random;
using platform::Vector3;

namespace {

// The landing distance from the ground's centre, R(low, high) metres, by the shot's timing.
struct LandingRange {
    int low;
    int high;
};

// Any type other than Loft uses the stroke ranges; a timing outside the listed cases gets the
// short fallback range.
LandingRange LandingRangeOf(ShotType type, BatsmanHitSelType timing) {
    const bool loft = type == ShotType::Loft;
    switch (timing) {
        case BatsmanHitSelType::Perfect:
            return loft ? LandingRange{120, 135} : LandingRange{45, 60};
        case BatsmanHitSelType::EGood:
            return loft ? LandingRange{35, 70} : LandingRange{35, 45};
        case BatsmanHitSelType::LGood:
            return loft ? LandingRange{75, 95} : LandingRange{35, 45};
        case BatsmanHitSelType::Early:
        case BatsmanHitSelType::Late:
            return loft ? LandingRange{25, 45} : LandingRange{20, 35};
    }
    return {25, 26};
}

}  // namespace

void TargetRegion::SetLandingTargetDist() {
    const GamePlay* play = GamePlay::Inst;
    if (!play) return;
    const LandingRange range = LandingRangeOf(play->shotTyp, play->ShotTimimgTyp);
    landingDistZ = static_cast<float>(Random::Range(range.low, range.high));
}

void TargetRegion::SetLandingTarget() {
    const GamePlay* play = GamePlay::Inst;
    if (!play || !play->BoundaryTarget || !LandingTarget) return;
    LandingTarget->SetPosition(play->BoundaryTarget->position());
    LandingTarget->SetRotation(platform::LookRotation(shotDirection));
    const Vector3 at = LandingTarget->position();
    const float d = platform::Magnitude(at);
    // Slides the target from the boundary point along the shot line. With the boundary at (0, 0,
    // 70), direction (0, 0, 1) and distance 50, it moves back 20 to z = 50 and SixDist becomes 40;
    // a distance of 120 moves it outwards instead.
    LandingTarget->SetPosition(at - shotDirection * (d - landingDistZ));
    if (GS::Inst) GS::Inst->SixDist = 0.8f * landingDistZ;
}

void TargetRegion::AimAtBoundaryTarget() {
    const GamePlay* play = GamePlay::Inst;
    const Ball* ball = Ball::Inst;
    // If anything is missing, the previous shotDirection stays in force.
    if (!play || !play->BoundaryTarget || !ball || !ball->ballPointer) return;
    platform::Transform& pointer = *ball->ballPointer->transform();
    shotDirection = platform::Normalize(play->BoundaryTarget->position() - pointer.position());
    pointer.SetRotation(platform::LookRotation(shotDirection));
}

float TargetRegion::ScannerYaw() const {
    return fieldScaner ? fieldScaner->localEulerAngles().y : 0.f;
}

void TargetRegion::SetScannerYaw(float yaw) {
    if (!fieldScaner) return;
    const Vector3 angles = fieldScaner->localEulerAngles();
    fieldScaner->SetLocalEulerAngles({angles.x, yaw, angles.z});
}

void TargetRegion::DrawDirection(bool leftHanded) {
    const int k = Random::Range(0, 10);
    // A right-hander gets the 210 to 356 arc for k from 0 to 7, a left-hander only for 0 to 3.
    const bool towardsLeg = leftHanded ? k < 4 : k < 8;
    SetScannerYaw(static_cast<float>(towardsLeg ? Random::Range(210, 356) : Random::Range(5, 150)));
    if (fieldScaner) shotDirection = fieldScaner->forward();
}

void TargetRegion::SetShotDirectionAndFootworkRobot() {
    const GS* gs = GS::Inst;
    DrawDirection(gs && gs->curInningInfo && gs->curInningInfo->OppHandTyp == HandTyp::LEFTY);
    if (BatsMan* striker = BatsMan::Inst) striker->StartCoroutine(striker->AdjustRobot());
}

// Uses the user's own batting hand, where the robot version uses the opponent's; missing data
// counts as right-handed.
void TargetRegion::SetStrokeDirectionAuto() {
    const GS* gs = GS::Inst;
    DrawDirection(gs && gs->userInfo && gs->userInfo->handTyp == HandTyp::LEFTY);
}

platform::Routine TargetRegion::CalculateRobotBattingConfig() {
    GamePlay* play = GamePlay::Inst;
    const GS* gs = GS::Inst;
    if (!play || !gs || !gs->robotProbInfo) co_return;
    const RobotProbInfo::Batting& chances = gs->robotProbInfo->battingProb;
    const int a = Random::Range(0, 100);
    // One roll decides both type and timing, so they are linked. With Loft 60, Perfect 80 and
    // LGood 50, a roll of 70 gives a loft timed LGood. The timing thresholds must descend from
    // Perfect to Late, or some branches can never be reached.
    play->shotTyp = a <= chances.Loft ? ShotType::Stroke : ShotType::Loft;
    if (a > chances.Perfect) {
        play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    } else if (a > chances.LGood) {
        play->ShotTimimgTyp = BatsmanHitSelType::LGood;
    } else if (a > chances.EGood) {
        play->ShotTimimgTyp = BatsmanHitSelType::EGood;
    } else if (a > chances.Late) {
        play->ShotTimimgTyp = BatsmanHitSelType::Late;
    } else {
        play->ShotTimimgTyp = BatsmanHitSelType::Early;
    }
    SetLandingTargetDist();
    co_await play->ScaneFielderInSelectedArea();
    // The scene may have gone away during the wait, so the instance is checked again before the
    // shot is configured.
    if (!GamePlay::Inst) co_return;
    if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->ConfigureShot();
}
