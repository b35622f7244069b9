/*
 * Moves the ball between two regimes, locked for scripted flight and free for physics, and turns
 * its contacts into match state. Throw locks it and hands the flight to GamePlay; trigger contacts
 * on the way then reach OnEdgeZone or OnPad. A pad contact locks the ball again and runs
 * CheckLegByeAndLBW, which picks the outcome, waits briefly and ends in OnReceiveLBW or
 * OnReceiveLegBye. The WktTyp and runExtraTyp fields in GamePlay are shared by these steps and
 * keep one delivery from being judged twice.
 */
#include "match/engine/Ball.h"

#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/NonStriker.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "match/ui/SpiderCamera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"

using namespace Halvex::Cricket::Engine;
using platform::Vector3;

namespace {

constexpr const char* kLog = "Ball";
constexpr int kEdgeLayer = 14;
constexpr int kPadLayer = 11;

// The user bowls to a human: the batting client decides the contacts and relays them.
bool BatsmanDecidesElsewhere() {
    // Without a current innings the answer is false, so contacts are then decided on this device.
    const MatchData* inning = GS::CurrentInning();
    return inning && !inning->isPlayingRobot && !inning->isMyBatting;
}

// The position of a row is its meaning: OnReceiveLegBye indexes the table with BKFieldID, so rows
// must not be reordered. These velocities go straight to the body, without the 1.4 factor of
// SetVelocity, so a z of 5 stays 5.
struct LegByeDeflection {
    Vector3 velocity;
    const char* command;  // who fields it; null: the deflection runs into the field
};

// By the per-ball choice of who fields a leg bye.
constexpr LegByeDeflection kLegByeDeflections[] = {
    {{0.f, 0.f, 5.f}, "bowler"},
    {{-4.f, 0.f, 0.f}, "keeper"},
    {{4.f, 0.f, 0.f}, "keeper"},
    {{0.f, 0.f, 0.f}, nullptr},
};

}  // namespace

void Ball::Awake() {
    _trans = transform();
    // The pose at load is the ball's resting pose: ResetPos returns to this position and Throw
    // starts from this rotation.
    pos = transform()->position();
    rot = transform()->eulerAngles();
    body = GetComponent<platform::Rigidbody>();
}

void Ball::SetPhysics(bool val) {
    if (!body) return;
    body->SetConstraints(val ? platform::RigidbodyConstraints::None : platform::RigidbodyConstraints::FreezeAll);
}

void Ball::HideBall(bool isHide) {
    if (_rend) _rend->SetEnabled(!isHide);
    // The map dot follows the renderer's actual state; the requested value is used only when there
    // is no renderer.
    if (GroundView* map = GroundView::Inst) map->SetBallDot(_rend ? _rend->enabled() : !isHide);
}

void Ball::SetTail(bool val) {
    if (!_trailRend) return;
    _trailRend->emitting = val;
    _trailRend->SetEnabled(val);
    // Points already drawn are dropped too, so the old streak does not linger after the trail is
    // switched off.
    if (!val) _trailRend->Clear();
}

void Ball::SetVelocity(Vector3 vel) {
    if (!body) return;
    body->SetVelocity(platform::vec3::zero);
    body->SetVelocity(1.4f * vel);
}

void Ball::ApplyTorque() {
    if (!_rend) return;
    using platform::Random;
    _rend->transform()->SetRotation(
        platform::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f)));
}

void Ball::ResetPos() {
    // Locked before it is moved, so physics does not carry the ball away from its resting place.
    SetPhysics(false);
    transform()->SetPosition(pos);
    for (platform::GameObject* marker : platform::GameObject::FindGameObjectsWithTag("FIELD_TARGET")) {
        platform::Destroy(marker);
    }
}

void Ball::Throw() {
    // Both controllers are marked uninitialised at the release, ahead of the early return below,
    // so this happens even when no flight can start.
    if (BattingController* batting = BattingController::Inst) batting->isInitialized = false;
    if (BowlingController* bowling = BowlingController::Inst) bowling->isInitialized = false;
    transform()->SetRotation(platform::Euler(rot));
    if (Umpire* umpire = Umpire::Inst) umpire->CheckOneBounce();
    HideBall(false);
    SetTail(false);
    SetPhysics(false);
    GamePlay* play = GamePlay::Inst;
    PitchMark* mark = PitchMark::Inst;
    if (!play || !mark) {
        platform::LogWarning(kLog, "release without a ball in play or a pitch mark");
        return;
    }
    // The flight needs both ends: this transform is what moves and the pitch mark is where it is
    // heading.
    StartCoroutine(play->SimulateBallPathToPitchMark(transform(), mark->transform()));
}

bool Ball::IsLBW(const platform::Collider& col) const {
    const MatchData* inning = GS::CurrentInning();
    // The order of the tests matters. A footwork shot rules out leg before even when isReceivedLBW
    // is set; otherwise that flag settles the matter without looking at the contact.
    if (inning && inning->FootWorkID > 0) return false;
    const GamePlay* play = GamePlay::Inst;
    if (!play) return false;
    if (play->isReceivedLBW) return true;
    // A locally judged leg before needs all four: a collider with "Leg" in its name, no no-ball,
    // no free hit, and the ball inside the "LBWMark" trigger. Contact with a leg outside the mark
    // becomes a leg bye.
    return col.gameObject()->name().find("Leg") != std::string::npos && play->ballExtraTyp != BallExtraType::nb &&
           !(inning && inning->isFreeHit) && isInLbwMark;
}

platform::Routine Ball::CheckLegByeAndLBW(platform::Handle<platform::Collider> col) {
    GamePlay* play = GamePlay::Inst;
    if (!play || !col) co_return;
    // Judged once and kept across the wait, because the ball may leave the mark meanwhile and
    // isInLbwMark would then give another answer.
    const bool lbw = IsLBW(*col);
    if (lbw) {
        // The outcome is recorded before the wait. OnPad tests these two fields, so another pad
        // contact during the pause does not start a second routine.
        play->WktTyp = WicketType::lbw;
    } else {
        const std::string tag = col->gameObject()->tag();
        play->ReceivedInjuryBoneTag = tag;
        play->runExtraTyp = RunExtraType::legbye;
        const MatchData* inning = GS::CurrentInning();
        // Against a human opponent the leg bye is relayed together with the tag of the part that
        // was hit.
        if (inning && !inning->isPlayingRobot) MatchRequests::Relay({{"ev", "LB"}, {"tag", tag}});
    }
    co_await platform::WaitForSecondsRealtime{0.02f};
    if (lbw) {
        OnReceiveLBW();
    } else {
        OnReceiveLegBye();
    }
}

void Ball::OnReceiveLBW() {
    SetTail(true);
    SetPhysics(false);
    if (NonStriker* partner = NonStriker::Inst) partner->OnAction(2);
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    // A dismissal leaves no extra run, so a leg bye noted earlier is cleared before the wicket is
    // set and reported.
    play->runExtraTyp = RunExtraType::none;
    if (Bowler* bowler = Bowler::Inst) bowler->myStatus = Bowler::Status::LBWApeal;
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->myStatus = WicketKeeper::Status::LBWApeal;
    play->WktTyp = WicketType::lbw;
    MatchRequests::SendOutEventToServer(WicketType::lbw);
    if (BatsMan* striker = BatsMan::Inst) striker->StartCoroutine(striker->OnLBW());
    MatchTimeScale::SetEffect(0.2f);
}

void Ball::OnReceiveLegBye() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    play->runExtraTyp = RunExtraType::legbye;
    if (Umpire* umpire = Umpire::Inst) umpire->SetBYEPointer();
    if (NonStriker* partner = NonStriker::Inst) partner->OnAction(2);
    play->isCanSwitchCrve = true;
    if (body) body->SetVelocity(platform::vec3::zero);
    // The axes are unlocked before the deflection velocity is set, since a locked body would not
    // move with it.
    SetPhysics(true);
    // The choice is brought into the table's range. For example, -2 is logged and becomes 0, the
    // bowler's row, while 7 becomes 3, the row without a command, which runs LegByAndHit. A
    // missing GS also gives 0.
    int row = GS::Inst ? GS::Inst->BKFieldID : 0;
    if (row < 0) {
        platform::LogWarning(kLog, "leg-bye fielder " + std::to_string(row) + " is not a choice; the bowler fields it");
        row = 0;
    }
    if (row > 3) row = 3;
    const LegByeDeflection& deflection = kLegByeDeflections[row];
    if (body) body->SetVelocity(deflection.velocity);
    if (deflection.command == nullptr) {
        StartCoroutine(LegByAndHit());
        return;
    }
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->StartCoroutine(keeper->OnAction(deflection.command));
    if (BatsMan* striker = BatsMan::Inst) striker->OnInjured(play->ReceivedInjuryBoneTag);
}

platform::Routine Ball::LegByAndHit() {
    GamePlay* play = GamePlay::Inst;
    TargetRegion* region = TargetRegion::Inst;
    if (!play || !region) co_return;
    // The deflection is played like a hit: the ball is locked again, marked active, and the
    // striker counts as having hit it. The scanner is then turned to LegByeHitDirAngle so that the
    // fielder scan covers that direction.
    SetPhysics(false);
    play->isCanSwitchCrve = true;
    play->ballState = BallState::Active;
    if (BatsMan* striker = BatsMan::Inst) striker->isHitted = true;
    if (Bowler* bowler = Bowler::Inst) bowler->SetFieldingRegion(true);
    region->SetScannerYaw(static_cast<float>(GS::Inst ? GS::Inst->LegByeHitDirAngle : 0));
    play->FielderToBActive.clear();
    CricketEventManager::SwitchFielder();
    co_await play->ScaneFielderInSelectedArea();
    // Both objects are fetched again because the match scene may have ended during the scan,
    // leaving the earlier pointers stale.
    play = GamePlay::Inst;
    region = TargetRegion::Inst;
    if (!play || !region) co_return;
    region->AimAtBoundaryTarget();
    play->ShotTimimgTyp = BatsmanHitSelType::EGood;
    // The distance must be set before SetLandingTarget, whose LandingTarget the launch then uses.
    region->landingDistZ = 30.f;
    region->SetLandingTarget();
    if (region->LandingTarget) play->Launch(region->LandingTarget->position(), 20.f, true);
    CricketEventManager::SetFieldingTarget();
    if (CameraMovements* director = CameraMovements::Inst) {
        if (SpiderCamera* spider = SpiderCamera::Inst) {
            spider->target = director->spiderCamVP.empty() ? nullptr : director->spiderCamVP.front();
        }
        director->StartCoroutine(director->SetGroundCamera());
    }
}

void Ball::OnCollisionEnter(platform::Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& name = collision.gameObject->name();
    if (name == "Level" && !isGrounded) {
        // Once the ball has touched "Level", a later contact with the stadium no longer hides it;
        // only a ball arriving on the full is lost.
        isGrounded = true;
    } else if (name == "col_stadium" && !isGrounded) {
        // On the full into the stands: the ball is lost there.
        HideBall(true);
        SetPhysics(false);
    }
}

void Ball::OnTriggerEnter(platform::Collider& other) {
    const int layer = other.layer();
    if (layer == kEdgeLayer) {
        OnEdgeZone();
    } else if (layer == kPadLayer) {
        OnPad(other);
    }
    if (other.gameObject()->name() == "LBWMark") isInLbwMark = true;
}

void Ball::OnEdgeZone() {
    // When the batting client decides, isCut is left as it is and not cleared.
    if (BatsmanDecidesElsewhere()) return;
    const GamePlay* play = GamePlay::Inst;
    const MatchData* inning = GS::CurrentInning();
    const BatsMan* striker = BatsMan::Inst;
    // An edge needs every condition at once: not training, a CutID above 0, no no-ball or free
    // hit, and a shot played with less than Perfect timing. A CutID of 0, for instance, gives a
    // plain miss.
    const bool edge = play && GS::Inst && GS::Inst->gameMode != GameMode::Training && GS::Inst->CutID > 0 &&
                      play->ballExtraTyp != BallExtraType::nb && !(inning && inning->isFreeHit) && striker &&
                      striker->ShotID > 0 && play->ShotTimimgTyp != BatsmanHitSelType::Perfect;
    if (edge) {
        isGrounded = false;
        isCut = true;
    } else {
        isCut = false;
    }
}

void Ball::OnPad(platform::Collider& other) {
    GamePlay* play = GamePlay::Inst;
    if (!play || !GS::Inst) return;
    // A delivery already judged leg bye or leg before ignores further pad contacts.
    if (play->runExtraTyp == RunExtraType::legbye || play->WktTyp == WicketType::lbw) return;
    // A ball that touched the bat or was edged cannot give a leg bye or leg before.
    if ((BatsMan::Inst && BatsMan::Inst->isBatTouch) || isCut || BatsmanDecidesElsewhere()) return;
    if (GS::Inst->gameMode == GameMode::Training) return;
    if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::None;
    }
    play->SetWideTrigger(false);
    play->isCanSwitchCrve = true;
    // The ball is held at the pad while the routine waits; OnReceiveLegBye releases it,
    // OnReceiveLBW keeps it locked.
    SetPhysics(false);
    StartCoroutine(CheckLegByeAndLBW(&other));
}

void Ball::OnTriggerStay(platform::Collider& other) {
    if (other.gameObject()->name() == "LBWMark") isInLbwMark = true;
}

void Ball::OnTriggerExit(platform::Collider& other) {
    if (other.gameObject()->name() != "LBWMark") return;
    isInLbwMark = false;
    if (GamePlay::Inst && GamePlay::Inst->WktTyp == WicketType::lbw) SetPhysics(false);
}
