/*
 * Settles a stroke before the delivery, launches the ball when it is struck, and mirrors both
 * steps on the fielding client. ConfigureShot picks the angle, catch style and stroke id and
 * relays them; ReceiveShotConfig applies that message on the other side. HitShot then either aims
 * and launches at the local landing target or, for a relayed hit, gives the ball the position and
 * velocity that OnReceiveHitShotLive stored. BallHitPos, receivedVel and isShotReceived carry
 * state between these calls, while shot type, timing and catch style live on GamePlay, so a
 * relayed hit must be stored before HitShot runs to take effect.
 */
#include "match/engine/StrockSeletion.h"

#include <cmath>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/ui/BattingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "match/ui/SpiderCamera.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"

using namespace Halvex::Cricket::Engine;
using platform::Random;
using platform::Vector3;

namespace {

constexpr const char* kLog = "StrockSeletion";
// Shot ids the striker can play: strokes 1 to 65, -1 leave, 0 and -2 the missed stroke.
constexpr int kLowestShotId = -2;
constexpr int kHighestShotId = 65;
// Received catch ids must lie in 0 to 5. The draws in ConfigureShot use a literal 6 as their
// bound, so a change there needs one here, or the receiver drops the message.
constexpr int kCatchStyles = 6;

// Both bounds are inclusive: with -2 and 65, the value 65 passes and -3 throws. When high is below
// low every value throws, which is what happens to a viewpoint id if the camera list is empty.
int ReadRanged(const platform::Json& data, std::string_view key, int low, int high) {
    const int value = platform::ReadInt(data, key);
    if (value < low || value > high) throw platform::FieldError(key, "is out of range");
    return value;
}

// None is a real enumerator, so the conversion alone would let it through; it is refused
// separately because a relayed shot must be a loft or a stroke.
ShotType ReadShotType(const platform::Json& data) {
    const auto type = EnumFromValue<ShotType>(platform::ReadInt(data, "st"));
    if (!type || *type == ShotType::None) throw platform::FieldError("st", "is not a shot type");
    return *type;
}

// A launch angle that gives a finite flight: strictly between 0 and 90 degrees.
float ReadAngle(const platform::Json& data) {
    const float angle = platform::ReadFloat(data, "a");
    // The test is a negated "inside the range" rather than "outside the range", so NaN, which
    // fails both comparisons, is refused too.
    if (!(angle > 0.f && angle < 90.f)) throw platform::FieldError("a", "is not a launch angle");
    return angle;
}

// Braced initialisers are evaluated left to right, so when several components are bad the error
// names the first one.
Vector3 ReadVector(const platform::Json& data, std::string_view x, std::string_view y, std::string_view z) {
    return {platform::ReadFloat(data, x), platform::ReadFloat(data, y), platform::ReadFloat(data, z)};
}

}  // namespace

void StrockSeletion::RegisterMethods() {
    platform::Methods::Register<StrockSeletion>("HitShot", &StrockSeletion::HitShot);
}

// Needs shotTyp to be set already, since it selects the angle and catch style ranges. Everything
// up to the stroke id is done for any batsman; the relay at the end is for a local human batting
// against another human.
void StrockSeletion::ConfigureShot() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    // A dummy stroke belongs to the shot it was drawn for.
    isDummyShot = false;
    // Without a pitch mark z counts as 0, which falls into the last band below. A lower z gives a
    // flatter stroke: -20 draws from the 8 to 10 range, -10 from 10 to 15, and 0 from 12 to 16.
    const float pitchZ = PitchMark::Inst ? PitchMark::Inst->transform()->position().z : 0.f;
    if (play->shotTyp == ShotType::Stroke) {
        play->CatchID = Random::Range(2, 6);
        if (pitchZ < -15.f) {
            ShotAngle = static_cast<float>(Random::Range(8, 10));
        } else if (pitchZ < -5.f) {
            ShotAngle = static_cast<float>(Random::Range(10, 15));
        } else {
            ShotAngle = static_cast<float>(Random::Range(12, 16));
        }
    } else if (play->shotTyp == ShotType::Loft) {
        ShotAngle = static_cast<float>(Random::Range(25, 45));
        play->CatchID = Random::Range(0, 6);
    }
    CameraMovements* director = CameraMovements::Inst;
    if (director) director->UpdateCamPoint();
    BatsMan* striker = BatsMan::Inst;
    const int shot = play->GetShot();
    if (striker) striker->ShotID = shot;
    // True for -1 and -2; a stroke id of 0 leaves BKFieldID as it was.
    if (shot < 0 && GS::Inst) GS::Inst->BKFieldID = 0;
    const MatchData* inning = GS::CurrentInning();
    if (!inning || inning->isPlayingRobot || !inning->isMyBatting) return;
    platform::Json data = platform::Json::object();
    data["ev"] = "ShotConfig";
    data["reg"] = TargetRegion::Inst ? TargetRegion::Inst->ScannerYaw() : 0.f;
    data["st"] = static_cast<int>(play->shotTyp);
    data["a"] = ShotAngle;
    const int viewpoint = director ? director->spiderCamId : 0;
    data["id"] = viewpoint;
    float dx = 0.f;
    // The x offset stays 0 when the id does not index an existing viewpoint, so the list is never
    // read out of bounds.
    if (director && viewpoint >= 0 && viewpoint < static_cast<int>(director->spiderCamVP.size()) &&
        director->spiderCamVP[static_cast<std::size_t>(viewpoint)]) {
        dx = director->spiderCamVP[static_cast<std::size_t>(viewpoint)]->localPosition().x;
    }
    data["dx"] = dx;
    data["sId"] = shot;
    // Read after GetShot, so the message carries whatever the flag holds once the stroke has been
    // drawn.
    data["isDumy"] = isDummyShot;
    data["cId"] = play->CatchID;
    MatchRequests::Relay(std::move(data));
}

// Chooses who computes the flight. A robot match, practice and endless play launch locally, as
// does the human who is batting; the fielding side of a human match replays received values
// instead, with a received LBW or leg bye taking precedence over a normal hit.
void StrockSeletion::HitShot() {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!play || !GS::Inst || !inning) return;
    switch (GS::Inst->gameMode) {
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            if (inning->isPlayingRobot) {
                // The order matters: this call refreshes shotDirection, SetLandingTarget places
                // the target along it, and LaunchShot aims at that target.
                ModifyShotDirection();
                if (region) region->SetLandingTarget();
                LaunchShot();
            } else if (inning->isMyBatting) {
                ModifyShotDirection();
                if (region) region->SetLandingTarget();
                // Stored before the launch, so that it holds the point of contact; SendHitShotLive
                // sends it to the fielding client.
                if (Ball::Inst) BallHitPos = Ball::Inst->transform()->position();
                LaunchShot();
            } else if (play->isReceivedLBW) {
                if (Ball* ball = Ball::Inst) {
                    ball->SetPhysics(false);
                    ball->transform()->SetPosition(play->receivedLBWPos);
                    ball->OnReceiveLBW();
                }
            } else if (play->isReceivedLegBye) {
                if (Ball* ball = Ball::Inst) ball->OnReceiveLegBye();
            } else {
                play->ballState = BallState::Active;
                if (Bowler* bowler = Bowler::Inst) bowler->SetFieldingRegion(true);
                play->SetWideTrigger(false);
                // Without a received hit the ball is marked active but keeps its motion, and
                // neither the fielding target nor the ground camera is started from here.
                if (isShotReceived) {
                    if (Ball* ball = Ball::Inst) {
                        ball->SetPhysics(true);
                        // All zeros means that no contact point is waiting. The position is
                        // cleared once used, so a later hit cannot jump the ball back to an old
                        // spot.
                        if (BallHitPos.x != 0.f || BallHitPos.y != 0.f || BallHitPos.z != 0.f) {
                            ball->transform()->SetPosition(BallHitPos);
                            BallHitPos = platform::vec3::zero;
                        }
                        if (ball->body) ball->body->SetVelocity(receivedVel);
                        receivedVel = platform::vec3::zero;
                    }
                    CricketEventManager::SetFieldingTarget();
                    StartGroundCamera();
                }
            }
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            ModifyShotDirection();
            if (region) region->SetLandingTarget();
            LaunchShot();
            break;
        case GameMode::Training:
            LaunchShotTraining();
            break;
        default:
            break;
    }
    if (CameraMovements* director = CameraMovements::Inst) director->ShakeCam();
}

// Marks the ball as in play and re-aims the shot from the ball's pointer to the boundary target.
// It changes the direction only; the caller must still place the landing target.
void StrockSeletion::ModifyShotDirection() {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (!play) return;
    play->isCanSwitchCrve = true;
    play->ballState = BallState::Active;
    if (Bowler* bowler = Bowler::Inst) bowler->SetFieldingRegion(true);
    if (region) region->AimAtBoundaryTarget();
}

// Expects the landing target to be placed already, since its position is the destination handed to
// Launch. Fielding target and ground camera follow the launch.
void StrockSeletion::LaunchShot() {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (play && region && region->LandingTarget) play->Launch(region->LandingTarget->position(), ShotAngle, false);
    CricketEventManager::SetFieldingTarget();
    StartGroundCamera();
}

// The training counterpart of ModifyShotDirection plus LaunchShot, without the calls that set the
// fielding region and fielding target.
void StrockSeletion::LaunchShotTraining() {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (!play) return;
    play->isCanSwitchCrve = true;
    play->ballState = BallState::Active;
    if (region) region->AimAtBoundaryTarget();
    // Must precede SetLandingTargetDist, which draws the distance from the timing: Perfect gives
    // the 120 to 135 range for a loft and 45 to 60 for a stroke.
    play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    if (region) {
        region->SetLandingTargetDist();
        region->SetLandingTarget();
        if (region->LandingTarget) play->Launch(region->LandingTarget->position(), ShotAngle, false);
    }
    StartGroundCamera();
}

void StrockSeletion::StartGroundCamera() {
    if (CameraMovements* director = CameraMovements::Inst) director->StartCoroutine(director->SetGroundCamera());
}

// The keys here are the ones OnReceiveHitShotLive reads, and a renamed or missing key makes the
// receiver drop the hit. The velocity comes from the caller; the other values are taken from
// shared state as it stands, so they must be final before this is called.
void StrockSeletion::SendHitShotLive(Vector3 vel) {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (!play || !region) return;
    platform::Json data = platform::Json::object();
    data["ev"] = "HitShot";
    data["st"] = static_cast<int>(play->shotTyp);
    data["a"] = ShotAngle;
    data["sId"] = BatsMan::Inst ? BatsMan::Inst->ShotID : 0;
    data["cId"] = play->CatchID;
    data["reg"] = region->ScannerYaw();
    data["dirX"] = region->shotDirection.x;
    data["dirY"] = region->shotDirection.y;
    data["dirZ"] = region->shotDirection.z;
    data["ltZ"] = region->landingDistZ;
    data["vX"] = vel.x;
    data["vY"] = vel.y;
    data["vZ"] = vel.z;
    data["bX"] = BallHitPos.x;
    data["bY"] = BallHitPos.y;
    data["bZ"] = BallHitPos.z;
    data["btX"] = BatsMan::Inst ? BatsMan::Inst->transform()->position().x : 0.f;
    MatchRequests::Relay(std::move(data));
}

// Every field is read into a local before the first write, so a bad field leaves the scene exactly
// as it was, and the early return also skips the fielder scan and the map pointer.
void StrockSeletion::ReceiveShotConfig(const platform::Json& data) {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    CameraMovements* director = CameraMovements::Inst;
    if (!play || !region || !director) return;
    try {
        const float reg = platform::ReadFloat(data, "reg");
        const ShotType type = ReadShotType(data);
        const float angle = ReadAngle(data);
        const int shot = ReadRanged(data, "sId", kLowestShotId, kHighestShotId);
        const bool dummy = platform::ReadBool(data, "isDumy");
        const int catchId = ReadRanged(data, "cId", 0, kCatchStyles - 1);
        const int viewpoint = ReadRanged(data, "id", 0, static_cast<int>(director->spiderCamVP.size()) - 1);
        const float dx = platform::ReadFloat(data, "dx");

        region->SetScannerYaw(reg);
        play->shotTyp = type;
        ShotAngle = angle;
        if (BatsMan* striker = BatsMan::Inst) striker->ShotID = shot;
        isDummyShot = dummy;
        play->CatchID = catchId;
        if (shot < 0 && GS::Inst) GS::Inst->BKFieldID = 0;
        director->spiderCamId = viewpoint;
        platform::Handle<platform::Transform> point = director->spiderCamVP[static_cast<std::size_t>(viewpoint)];
        if (point) {
            // Only the sideways offset is relayed; the viewpoint keeps its own local y and z.
            const Vector3 local = point->localPosition();
            point->SetLocalPosition({dx, local.y, local.z});
        }
        if (SpiderCamera* spider = SpiderCamera::Inst) spider->target = point;
    } catch (const platform::FieldError& error) {
        platform::LogWarning(kLog, std::string("ShotConfig dropped: ") + error.what());
        return;
    }
    play->StartCoroutine(play->ScaneFielderInSelectedArea());
    if (GroundView* map = GroundView::Inst) {
        // Uses the scanner's forward vector, so it must come after SetScannerYaw has turned the
        // scanner to the relayed yaw.
        if (map->regionPointer && region->fieldScaner) map->regionPointer->SetForward(region->fieldScaner->forward());
        map->ShowDirectionPointer(true);
    }
}

void StrockSeletion::OnReceiveShotTiming(const platform::Json& data) {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    try {
        // In this message "st" carries the timing, not the shot type as in the other two. The
        // range check comes before the cast, so an unknown number never reaches the enum.
        play->ShotTimimgTyp = static_cast<BatsmanHitSelType>(ReadRanged(data, "st", -2, 2));
    } catch (const platform::FieldError& error) {
        platform::LogWarning(kLog, std::string("STT dropped: ") + error.what());
    }
}

// Repeats the yaw, type, angle, stroke id and catch style of the earlier configuration, so a hit
// can be applied even if that message was dropped. As there, all reads come before the first
// write. The ball itself is not moved here; HitShot does that later.
void StrockSeletion::OnReceiveHitShotLive(const platform::Json& data) {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (!play || !region) return;
    try {
        const float reg = platform::ReadFloat(data, "reg");
        const ShotType type = ReadShotType(data);
        const float angle = ReadAngle(data);
        const int shot = ReadRanged(data, "sId", kLowestShotId, kHighestShotId);
        const int catchId = ReadRanged(data, "cId", 0, kCatchStyles - 1);
        const Vector3 direction = ReadVector(data, "dirX", "dirY", "dirZ");
        const float landing = platform::ReadFloat(data, "ltZ");
        const Vector3 velocity = ReadVector(data, "vX", "vY", "vZ");
        const Vector3 hitAt = ReadVector(data, "bX", "bY", "bZ");
        const float strikerX = platform::ReadFloat(data, "btX");

        region->SetScannerYaw(reg);
        play->shotTyp = type;
        ShotAngle = angle;
        if (BatsMan* striker = BatsMan::Inst) striker->ShotID = shot;
        play->CatchID = catchId;
        play->StartCoroutine(play->ScaneFielderInSelectedArea());
        if (GroundView* map = GroundView::Inst) {
            if (map->regionPointer && region->fieldScaner) {
                map->regionPointer->SetForward(region->fieldScaner->forward());
            }
            map->ShowDirectionPointer(false);
        }
        // Direction and distance are both inputs of SetLandingTarget, so they are stored before it
        // runs.
        region->shotDirection = direction;
        region->landingDistZ = landing;
        region->SetLandingTarget();
        receivedVel = velocity;
        if (BatsMan* striker = BatsMan::Inst) {
            // Only x is relayed; the striker keeps the local y and z.
            const Vector3 at = striker->transform()->position();
            striker->transform()->SetPosition({strikerX, at.y, at.z});
        }
        BallHitPos = hitAt;
    } catch (const platform::FieldError& error) {
        platform::LogWarning(kLog, std::string("HitShot dropped: ") + error.what());
        return;
    }
    if (BattingController* batting = BattingController::Inst) batting->isHitBtnClicked = true;
    if (Ball::Inst && Ball::Inst->ballPointer) {
        Ball::Inst->ballPointer->transform()->SetRotation(platform::LookRotation(region->shotDirection));
    }
    // Raised only after the whole message was accepted, because HitShot takes it as proof that
    // receivedVel and BallHitPos belong to a real hit.
    isShotReceived = true;
    if (GS::Inst) GS::Inst->isEventConformed = true;
}
