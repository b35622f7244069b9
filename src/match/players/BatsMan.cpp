/*
 * Drives the striker through one ball, with the frame update, the hit event and delayed calls by
 * name all acting on one status, one set of run counters and one animator. Reset puts him at home
 * and idle, TakeStance makes him active, and StartHitAction plays the stroke and enables the bat.
 * The hit event then reaches CheckAndHit, which sorts a miss, an edge and a full contact. A run is
 * a tween whose completion counts it in CheckAndUpdateRun, and the non-striker is moved along with
 * it. Reset has to come between balls, because contact flags, run count and running speed carry
 * over until then.
 */
#include "match/players/BatsMan.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StrockSeletion.h"
#include "match/players/AnimatorStateHandler.h"
#include "match/players/NonStriker.h"
#include "match/players/PlayerAnimatorClock.h"
#include "match/players/PlayerDress.h"
#include "match/players/PlayerShadow.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HighLightEffect.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Mathf;
using platform::Random;
using platform::Time;
using platform::Tween;
using platform::Vector3;

namespace {

constexpr const char* kLog = "BatsMan";

constexpr float kSideStepLimit = 1.5f;
constexpr float kSideStepSpeed = 2.f;
constexpr float kTapStep = 0.6f;
constexpr float kFootworkZ = -15.f;
constexpr float kRunLineX = -1.6f;
constexpr float kRunEndZ = 22.f;
constexpr float kRunSpeedDrop = 3.f;
constexpr float kDiveDistance = 15.f;
constexpr float kRobotRunsBeyond = 50.f;
constexpr int kLeaveStroke = 55;
constexpr int kMissStroke = 56;
constexpr int kLayerInjury = 1;
constexpr int kLayerIdle = 2;
constexpr int kLayerRunning = 3;
constexpr int kLayerEndOfMatch = 4;
constexpr int kLayerStepBack = 5;

bool ThisDeviceBats() {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->isMyBatting;
}

// A yaw of 90 turns his forward axis along world x, so while he stands like this his local z
// measures distance across the pitch. AdjustRobot depends on that.
platform::Quaternion CreaseFacing() {
    return platform::Euler(0.f, 90.f, 0.f);
}

// Where both batsmen start a run, by the runs already completed on this ball: the striker's place, the
// non-striker's z and the run's direction.
struct RunStart {
    Vector3 striker;
    float partnerZ;
    int runId;
};
// Only a count of 1 starts from the far end; 0 and 2 both start from the near one. Three runs
// therefore go from z -20 to 22, from 22 to -22 and from -20 to 22 again, with ids 0, 1, 0, and
// the partner's z mirrors the striker's.
RunStart StartOfRun(int completed) {
    if (completed == 1) return {{-3.f, 0.f, kRunEndZ}, -kRunEndZ, 1};
    return {{kRunLineX, 0.f, -20.f}, 20.f, 0};
}

}  // namespace

// Invoke finds its targets by these strings, so the spelling here must match the one at each
// Invoke call, odd spellings such as "ResetPOsition" included. Renaming one side alone breaks the
// delayed call.
void BatsMan::RegisterMethods() {
    using platform::Methods;
    Methods::Register<BatsMan>("ResetLayerWaight", &BatsMan::ResetLayerWaight);
    Methods::Register<BatsMan>("ResetStrokeForce", &BatsMan::ResetStrokeForce);
    Methods::Register<BatsMan>("ResetSpeed", &BatsMan::ResetSpeed);
    Methods::Register<BatsMan>("ResetPOsition", &BatsMan::ResetPOsition);
    Methods::Register<BatsMan>("CheckAndRunRobot", &BatsMan::CheckAndRunRobot);
    Methods::Register<BatsMan>("OnHitShot", &BatsMan::OnHitShot);
    Methods::Register<BatsMan>("OnOutAction", &BatsMan::OnOutAction);
    Methods::Register<BatsMan>("OnTakeStance", &BatsMan::OnTakeStance);
    Methods::Register<BatsMan>("OnSmoodh", &BatsMan::OnSmoodh);
    Methods::Register<BatsMan>("OnCompMovement", &BatsMan::OnCompMovement);
    Methods::Register<BatsMan>("OnMove", &BatsMan::OnMove);
    Methods::Register<BatsMan>("StopMove", &BatsMan::StopMove);
    AnimatorStateHandler::Register();
}

void BatsMan::Awake() {
    _trans = transform();
    iscanRun = false;
    isHitted = false;
    motion = 0.f;
    completedRun = 0;
    reachDt = kReachAtReset;
    iaInterval = static_cast<float>(Random::Range(5, 7));
    myStatus = Status::Ideal;
    // The place he has in the scene becomes his home: Reset, the walk back after footwork and the
    // timing offset in StartHitAction all measure from it, so it must be read before anything
    // moves him.
    defPos = transform()->position();
    endPos = defPos;
    animator = GetComponentInChildren<platform::Animator>(true);
    _pd = GetComponentInChildren<PlayerDress>(true);
    PlayerAnimatorClock::Apply(animator.get());
    // Detached so that the camera does not travel and turn with him; the true presumably matters
    // to where it ends up, and Update aims it by hand once he has won.
    if (WiningCamera) WiningCamera->SetParent(nullptr, true);
}

// The event is static and outlives this object, so each subscription is paired with the removal in
// OnDisable.
void BatsMan::OnEnable() {
    CricketEventManager::OnHitShot.Subscribe(this, &BatsMan::CheckAndHit);
}

void BatsMan::OnDisable() {
    CricketEventManager::OnHitShot.Unsubscribe(this, &BatsMan::CheckAndHit);
}

void BatsMan::Start() {
    if (_pd) _pd->ApplyBattingSideKit();
    SetBatCollider(false);
    SetWDTrigger();
}

void BatsMan::Update() {
    const float dt = Time::deltaTime();
    const MatchData* inning = GS::CurrentInning();
    // The countdown runs only while he waits in Ideal. Later pauses are at least 10 seconds and a
    // gesture lasts at most 5, so the idle layer is lowered again before the next gesture begins.
    if (myStatus == Status::Ideal && inning && !inning->isFinished) {
        iaInterval -= dt;
        if (!(iaInterval > 0.f)) {
            iaInterval = static_cast<float>(Random::Range(10, 15));
            PlayIdealAction();
        }
    }
    if (isCanMakeFootWork) {
        if (footworkTimer < footworkDuration) {
            // The timer runs at double speed, so a duration of 1 is used up in half a second.
            footworkTimer += 2.f * dt;
        } else {
            isCanMakeFootWork = false;
            footworkTimer = 0.f;
        }
        // The blend starts from where he stands now, not from a fixed start, so the fractions
        // compound: 0.25 and then 0.5 leave 0.75 x 0.5 = 0.375 of the way. In the frame that
        // clears the flag the timer is 0 again, and the blend leaves him in place.
        transform()->SetPosition(
            platform::Lerp(transform()->position(), footworkTarget, footworkTimer / footworkDuration));
    }
    if (Ball* ball = Ball::Inst) {
        // Spin is applied only to a hit ball moving faster than 10; before the hit, or once it has
        // slowed to 10 or less, the tail is switched off every frame.
        if (isHitted && ball->body && platform::Magnitude(ball->body->velocity()) > 10.f) {
            ball->ApplyTorque();
        } else {
            ball->SetTail(false);
        }
    }
    shadowPlace_.Place(_shadow.get(), _shadowPointer.get());
    if (NonStriker* partner = NonStriker::Inst) partner->UpdateShadow();
    if (myStatus == Status::Win) {
        // The win state comes first so that a finished match neither asks the robot to run nor
        // checks for a dive.
        if (WiningCamera && _shadowPointer) WiningCamera->LookAt(*_shadowPointer, platform::vec3::up);
    } else if (!iscanRun) {
        // This per-frame question covers the first run only. iscanRun then stays true until Reset,
        // and further robot runs are asked for by the delayed call in CheckAndUpdateRun.
        CheckAndRunRobot();
    } else if (myStatus == Status::Running) {
        CheckDiveAndArrival();
    }
}

// ---- idle actions and stance ----

void BatsMan::PlayIdealAction() {
    const int action = Random::Range(1, 3);
    if (animator) {
        animator->SetLayerWeight(kLayerIdle, 1.f);
        animator->SetInteger("IA", action);
    }
    Invoke("ResetLayerWaight", action == 1 ? 3.f : 5.f);
}

void BatsMan::ResetLayerWaight() {
    if (!animator) return;
    animator->SetLayerWeight(kLayerIdle, 0.f);
    animator->SetInteger("IA", 0);
}

void BatsMan::TakeStance() {
    // Leaving Ideal stops the idle countdown in Update and ends the loop in AdjustRobot. That loop
    // can end here in mid-step, which is why "Move" is zeroed below.
    myStatus = Status::Active;
    ResetLayerWaight();
    if (animator) animator->SetFloat("Move", 0.f);
    Tween::Value(*gameObject(), 1.f, 2.f, 1.f, [this](float v) { OnTakeStance(v); });
}

void BatsMan::OnTakeStance(float val) {
    if (animator) animator->SetFloat("Motion", val);
}

void BatsMan::SetFootWorkInAnimator() {
    if (animator) animator->SetInteger("FootWork", 1);
}

// ---- the stroke ----

void BatsMan::StartHitAction() {
    ++strokeStarts;
    SetBatCollider(true);
    platform::LogInfo(kLog, "StartHitAction-->" + std::to_string(ShotID));
    int stroke = ShotID;
    if (ShotID <= 0) {
        // -1 is a ball deliberately left and plays stroke 55; 0 and any other negative id play the
        // miss, 56. Neither counts as contact later, since CheckAndHit wants an id of at least 1.
        stroke = ShotID == -1 ? kLeaveStroke : kMissStroke;
        ApplySmoodh();
    } else {
        StrockSeletion* selection = StrockSeletion::Inst;
        const MatchData* inning = GS::CurrentInning();
        // A dummy shot keeps its own stroke animation but is slowed like a miss. The flag is
        // consumed here, so it affects one stroke, and it takes precedence over footwork.
        if (selection && selection->isDummyShot) {
            selection->isDummyShot = false;
            ApplySmoodh();
        } else if (inning && inning->FootWorkID > 0) {
            const Vector3 at = transform()->position();
            footworkTarget = {at.x, at.y, kFootworkZ};
            isCanMakeFootWork = true;
            // He meets the ball where he steps to, and his timing is judged from there.
            if (GamePlay* play = GamePlay::Inst) play->PlaceTimingTriggers(std::max(kFootworkZ - defPos.z, 0.f));
            backToCrease_ = StartCoroutine(BackToCrease());
        }
    }
    const NameHash* hashes = GS::Inst ? GS::Inst->nameHash.get() : nullptr;
    // The id indexes the table of trigger hashes, so it is checked against the table's size first;
    // with no table or an id beyond its end, the miss is triggered by its name, "56".
    if (hashes && stroke >= 0 && static_cast<std::size_t>(stroke) < hashes->ShotHas.size()) {
        if (animator) animator->SetTrigger(hashes->ShotHas[static_cast<std::size_t>(stroke)]);
    } else {
        platform::LogWarning(kLog, "no stroke animation for shot " + std::to_string(stroke) + "; the ball is missed");
        if (animator) animator->SetTrigger(std::to_string(kMissStroke));
    }
    if (animator) animator->SetFloat("Motion", 0.f);
}

// Slows the animation to a fifth of its speed late in the stroke. The tween ignores the time scale
// and ends 0.65 + 0.5 = 1.15 seconds after the call; the delayed ResetSpeed then restores normal
// speed.
void BatsMan::ApplySmoodh() {
    Tween::Value(*gameObject(), 1.f, 0.2f, 0.5f, [this](float v) { OnSmoodh(v); })
        .SetDelay(0.65f)
        .SetIgnoreTimeScale(true)
        .SetEase(platform::Ease::InExpo);
    Invoke("ResetSpeed", 2.f);
}

void BatsMan::OnSmoodh(float val) {
    if (animator) animator->speed = val;
}

void BatsMan::ResetSpeed() {
    if (animator) animator->speed = 1.f;
}

// Waits for the stroke to play, raises the step-back layer shortly before its trigger, then reuses
// the footwork blend in Update with home as the target. The layer stays raised until
// SkipBackToCrease or Reset lowers it.
platform::Routine BatsMan::BackToCrease() {
    co_await platform::WaitForSeconds{1.5f};
    if (animator) animator->SetLayerWeight(kLayerStepBack, 1.f);
    co_await platform::WaitForSeconds{0.2f};
    if (animator) animator->SetTrigger("BTC");
    footworkTarget = defPos;
    isCanMakeFootWork = true;
}

// Run needs this: a return still pending would set the footwork target to home and pull him back
// against the running tween.
void BatsMan::SkipBackToCrease() {
    StopCoroutine(backToCrease_);
    backToCrease_ = {};
    if (animator) animator->SetLayerWeight(kLayerStepBack, 0.f);
}

// The event comes back to CheckAndHit through the subscription made in OnEnable; the time argument
// plays no part.
void BatsMan::OnHitShot(float /*time*/) {
    CricketEventManager::HitShot();
}

void BatsMan::CheckAndHit() {
    if (PitchMark* mark = PitchMark::Inst) mark->Hide();
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    const BattingController* batting = BattingController::Inst;
    // A full contact sets isBatTouch, so it can happen once until Reset. A leg bye or leg-before
    // already decided, an unpressed hit button or an id below 1 also rule out contact.
    const bool contact = !isBatTouch && play->runExtraTyp != RunExtraType::legbye && play->WktTyp != WicketType::lbw &&
                         batting && batting->isHitBtnClicked && ShotID >= 1;
    if (!contact) {
        // Perfect is withdrawn before the timing bar is refreshed at the end of this method.
        // CheckAndRunRobot reads the same value.
        if (play->ShotTimimgTyp == BatsmanHitSelType::Perfect) play->ShotTimimgTyp = BatsmanHitSelType::Late;
        // The ball went past a bat that never met it: it took no edge, and the keeper cannot catch it.
        if (Ball* ball = Ball::Inst; ball && ball->isCut) ball->isCut = false;
        // The batting client's relayed decision is replayed here.
        const auto replayRelayedContact = [play] {
            play->SetWideTrigger(false);
            if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(false);
            if (StrockSeletion* selection = StrockSeletion::Inst) selection->Invoke("HitShot", 0.05f);
        };
        if (play->isReceivedLBW) replayRelayedContact();
        if (play->isReceivedLegBye) {
            // A leg bye has no bat contact, yet the flag is set because CheckAndRunRobot refuses
            // to run without it.
            isHitted = true;
            replayRelayedContact();
            if (Ball* ball = Ball::Inst) ball->SetPhysics(false);
        }
    } else {
        if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
        Ball* ball = Ball::Inst;
        if (ball && ball->isCut) {
            // An edge: the ball flies on by itself.
            ball->isGrounded = false;
            DeflectEdge(*ball);
            if (MatchRequests::IsServerMode()) MatchRequests::Relay({{"ev", "CUT"}});
        } else {
            // From here the ball's own physics are off and its flight is handed to the selection's
            // HitShot 0.07 seconds later. An edge takes neither step and leaves isBatTouch and
            // isHitted false, so the robot does not run on it.
            isBatTouch = true;
            play->isCanSwitchCrve = true;
            if (ball) ball->SetPhysics(false);
            isHitted = true;
            if (StrockSeletion* selection = StrockSeletion::Inst) selection->Invoke("HitShot", 0.07f);
            if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(false);
            if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->MoveToStump();
        }
        // Edge and full contact both end the bat's part in this ball; on a miss the collider stays
        // enabled until Reset.
        SetBatCollider(false);
        play->SetWideTrigger(false);
    }
    if (GS::CurrentMode() != GameMode::Training) {
        if (BattingController* controls = BattingController::Inst) controls->UpdateShotTimingBar();
    }
}

void BatsMan::DeflectEdge(Ball& ball) {
    // Most edges lose their pace off the bat and go down into the ground before the keeper; the fine ones carry
    // to his gloves. Against a human opponent both clients fly the ball on as it came, so that they agree.
    constexpr int kCarriesInTen = 2;
    constexpr float kPaceKept = 0.7f;
    constexpr float kDownward = 1.f;
    const MatchData* inning = GS::CurrentInning();
    if (MatchRequests::IsServerMode() && !(inning && inning->isPlayingRobot)) return;
    // Draws of 0 and 1 leave the edge as it flies.
    if (!ball.body || Random::Range(0, 10) < kCarriesInTen) return;
    Vector3 velocity = ball.body->velocity() * kPaceKept;
    // The downward speed equals the horizontal speed, giving a descent of 45 degrees whatever the
    // ball's height motion was. A velocity of (3, 1, 4) is cut to (2.1, 0.7, 2.8), whose
    // horizontal speed is 3.5, and becomes (2.1, -3.5, 2.8).
    velocity.y = -kDownward * std::hypot(velocity.x, velocity.z);
    ball.body->SetVelocity(velocity);
}

// Shares the animator's speed with ApplySmoodh, so the last writer wins; Run puts it back to 1 for
// the running animation.
void BatsMan::ApplyStrokeForce() {
    if (animator) animator->speed = 1.2f;
    Invoke("ResetStrokeForce", 1.f);
}

void BatsMan::ResetStrokeForce() {
    if (animator) animator->speed = 1.f;
}

void BatsMan::SetBatCollider(bool val) {
    if (batRange) batRange->SetEnabled(val);
}

// ---- side-steps and the wide marker ----

void BatsMan::SetX(float x) {
    const Vector3 at = transform()->position();
    transform()->SetPosition({Mathf::Clamp(x, -kSideStepLimit, kSideStepLimit), at.y, at.z});
}

bool BatsMan::IsRightHanded() const {
    return GamePlay::BattingHand() == HandTyp::RIGHTY;
}

void BatsMan::AdjustBatsman(float dir) {
    if (GS::CurrentMode() == GameMode::Training) return;
    ResetLayerWaight();
    // Input and world x run opposite ways: a positive direction lowers x. At 0.02 seconds per
    // frame, one call moves him 0.04. Direction 0 moves nothing and returns "Move" to rest, which
    // is how OnCompMovement ends a tap.
    const float step = dir < 0.f ? 1.f : (dir > 0.f ? -1.f : 0.f);
    if (animator) animator->SetFloat("Move", step);
    SetX(transform()->position().x + step * kSideStepSpeed * Time::deltaTime());
}

void BatsMan::AdjustBatsmanOnTap(int dir) {
    if (GS::CurrentMode() == GameMode::Training) return;
    ResetLayerWaight();
    const float step = dir < 0 ? 1.f : (dir > 0 ? -1.f : 0.f);
    if (animator) animator->SetFloat("Move", step);
    // The target is clamped before the tween starts, because the tween does not pass through SetX.
    // From 1.2, a step of 0.6 would reach 1.8 and is cut to 1.5.
    const float x = Mathf::Clamp(transform()->position().x + kTapStep * step, -kSideStepLimit, kSideStepLimit);
    Tween::MoveAxis(*gameObject(), 0, x, 0.5f).OnComplete([this] { OnCompMovement(); });
}

void BatsMan::OnCompMovement() {
    AdjustBatsman(0.f);
}

platform::Routine BatsMan::AdjustRobot() {
    if (animator) animator->SetFloat("Motion", 0.f);
    while (myStatus != Status::Active) {
        const GamePlay* play = GamePlay::Inst;
        if (!play || !play->swingTarget) co_return;
        const float z = transform()->InverseTransformPoint(play->swingTarget->position()).z;
        // Between -1 and 1.6 the ball is within his swing and he stays put. At z = 2 a
        // right-hander steps towards higher x and a left-hander towards lower x.
        const float e = z > 1.6f ? 1.f : (z < -1.f ? -1.f : 0.f);
        // The step follows the batting hand: a left-hander steps the other way, whichever way he faces.
        const float f = GamePlay::BattingHand() == HandTyp::LEFTY ? -e : e;
        if (animator) animator->SetFloat("Move", f);
        SetX(transform()->position().x + kSideStepSpeed * f * Time::deltaTime());
        // The test comes after "Move" was set, so he leaves the loop with the stepping animation
        // already at 0.
        if (e == 0.f) co_return;
        co_await platform::WaitForSeconds{Time::deltaTime()};
    }
}

void BatsMan::SendPositionLive() {
    const MatchData* inning = GS::CurrentInning();
    // Only the batting device in an online match against a human reports the position; for a robot
    // innings there is no one to inform.
    if (GS::CurrentMode() != GameMode::Online || !inning || inning->isPlayingRobot || !inning->isMyBatting) return;
    MatchRequests::Relay({{"ev", "PP"}, {"p", transform()->position().x}});
}

void BatsMan::OnReceiveBatsmanPosLive(float p) {
    // NaN fails every comparison, so the clamp below cannot be relied on to stop it, and it would
    // end up in his position.
    if (!std::isfinite(p)) {
        platform::LogWarning(kLog, "relayed striker position is not a number; dropped");
        return;
    }
    p = Mathf::Clamp(p, -kSideStepLimit, kSideStepLimit);
    ResetLayerWaight();
    const float x = transform()->position().x;
    // Higher x is the positive step, as in AdjustBatsman, so the animation matches the slide.
    // StopMove ends it after the one-second tween.
    if (animator) animator->SetFloat("Move", x < p ? 1.f : -1.f);
    Tween::Value(*gameObject(), x, p, 1.f, [this](float v) { OnMove(v); })
        .SetEase(platform::Ease::Linear)
        .OnComplete([this] { StopMove(); });
}

void BatsMan::OnMove(float val) {
    const Vector3 at = transform()->position();
    transform()->SetPosition({val, at.y, at.z});
}

void BatsMan::StopMove() {
    if (animator) animator->SetFloat("Move", 0.f);
}

void BatsMan::SetWDTrigger() {
    // A right-hander keeps the markers where the scene has them; only a left-hander needs them
    // moved across.
    if (!IsRightHanded()) SetWDTriggerPos();
}

void BatsMan::SetWDTriggerPos() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    if (play->WDTarget1) {
        const Vector3 at = play->WDTarget1->localPosition();
        play->WDTarget1->SetLocalPosition({4.8f, at.y, at.z});
    }
    if (play->WDTarget2) {
        const Vector3 at = play->WDTarget2->localPosition();
        play->WDTarget2->SetLocalPosition({-6.6f, at.y, at.z});
    }
}

void BatsMan::UpdateWideTrigger() {
    GamePlay* play = GamePlay::Inst;
    if (!play || !play->WDTarget1) return;
    const float strikerX = transform()->position().x;
    const float pointerX = _shadowPointer ? _shadowPointer->position().x : strikerX;
    const Vector3 marker = play->WDTarget1->localPosition();
    float x = 0.f;
    if (IsRightHanded()) {
        // While he stands at negative x the marker follows his pointer within limits: a pointer at
        // -1.2 gives -5.5, while -0.3 gives -4.6 and is held at -4.8.
        x = Mathf::Clamp(strikerX < 0.f ? pointerX - 4.3f : -4.8f, -6.f, -4.8f);
    } else {
        // The left-hander's marker adds its own place, so it walks out towards 6 while he stands off side.
        x = Mathf::Clamp(strikerX > 0.f ? pointerX + marker.x : 4.8f, 4.8f, 6.f);
    }
    play->WDTarget1->SetLocalPosition({x, marker.y, marker.z});
}

// ---- the ball on the body, the leg-before replay, dismissal and end of match ----

void BatsMan::OfferRun() {
    delayBtwnRun = Time::realtimeSinceStartup();
    if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::Run;
        batting->AnimateRunButton(true);
    }
}

void BatsMan::OnInjured(std::string TAG) {
    // Arm and spine share one reaction and shoes have their own. Any other tag counts as no
    // injury, and only then is a run offered; Reset clears the reaction.
    const int injury = TAG == "ARM" || TAG == "SPINE" ? 3 : (TAG == "SHOES" ? 1 : 0);
    if (injury == 0) {
        OfferRun();
        return;
    }
    if (!animator) return;
    animator->SetLayerWeight(kLayerInjury, 1.f);
    animator->SetInteger("Injury", injury);
}

void BatsMan::SetBatMaterials(bool seeThrough) {
    const GS* gs = GS::Inst;
    if (!gs) return;
    if (rendBat) rendBat->SetSharedMaterials({seeThrough ? gs->T_Bat : gs->P_Bat});
    const GS::MaterialRef gloves = seeThrough ? gs->T_Gloves : gs->P_Gloves;
    if (Gloves) Gloves->SetSharedMaterials({gloves});
    if (Shoes) Shoes->SetSharedMaterials({gloves});
}

// The waits use real time, so a slowed match does not stretch the replay. The ball is reset and
// normal speed restored after two seconds, and the camera and mark follow a second later, when the
// kit is solid again.
platform::Routine BatsMan::OnLBW() {
    if (GamePlay* play = GamePlay::Inst) play->SetLBWMark(true);
    if (_pd) _pd->MakeBatsmanTransperent();
    SetBatMaterials(true);
    co_await platform::WaitForSecondsRealtime{2.f};
    if (Umpire* umpire = Umpire::Inst) StartCoroutine(umpire->OnResetCurrentBall("OnLBW", 0.f));
    MatchTimeScale::SetEffect(1.f);
    if (_pd) _pd->ApplyBattingSideKit();
    SetBatMaterials(false);
    co_await platform::WaitForSecondsRealtime{1.f};
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    if (GamePlay* play = GamePlay::Inst) play->SetLBWMark(false);
}

void BatsMan::PlayOutGesture(int id) {
    if (!animator) return;
    animator->SetFloat("Motion", 0.f);
    animator->SetFloat("Move", 0.f);
    // Only triggers "O1" to "O3" are used; other ids fall back to 1, so a dismissal always has a
    // gesture.
    if (id < 1 || id > 3) {
        platform::LogWarning(kLog, "no dismissal gesture " + std::to_string(id) + "; the first is played");
        id = 1;
    }
    animator->SetTrigger("O" + std::to_string(id));
}

void BatsMan::OnOutAction(int /*id*/) {
    if (animator) animator->SetTrigger("Reset");
}

void BatsMan::PlayWinningGestures(std::string typ) {
    if (typ == "tie") return;
    // Otherwise the footwork blend in Update would drag him away from the spot set below.
    isCanMakeFootWork = false;
    CricketEventManager::SetCamera(CameraTAG::WININGCAM);
    transform()->SetPosition({0.f, 0.f, -10.f});
    myStatus = Status::Win;
    if (animator) animator->SetLayerWeight(kLayerEndOfMatch, 1.f);
    if (typ == "win") {
        transform()->SetLocalEulerAngles({0.f, 0.f, 0.f});
        if (animator) animator->SetTrigger(GS::Inst && GS::Inst->winGesterId > 0 ? "WG1" : "WG2");
        // The result is the batting side's, so the other side's gesture gets the opposite one.
        CricketEventManager::DisplayWinGesture("lose");
    } else if (typ == "lose") {
        transform()->SetLocalEulerAngles({0.f, 45.f, 0.f});
        if (animator) animator->SetTrigger("SG1");
        CricketEventManager::DisplayWinGesture("win");
    }
    // The banner speaks for this device's player.
    std::string result = typ;
    if (ThisDeviceBats()) {
        CricketEventManager::SetCamera(CameraTAG::WININGCAM);
    } else {
        // When this device bowls, the batting side's "win" is shown as "lose" and the reverse; a
        // word that is neither passes unchanged.
        result = typ == "win" ? "lose" : (typ == "lose" ? "win" : typ);
        CricketEventManager::SetCamera(CameraTAG::WINCAM1);
    }
    if (HighLightEffect* banner = HighLightEffect::Inst) StartCoroutine(banner->ShowResultHighlight(result));
}

// ---- between balls ----

void BatsMan::Reset() {
    isBallInRange = false;
    isHitted = false;
    isBatTouch = false;
    iscanRun = false;
    isReceivedRO = false;
    curRunID = 0;
    speed = kRunSpeedAtReset;
    completedRun = 0;
    ShotID = 0;
    strokeStarts = 0;
    reachDt = kReachAtReset;
    try {
        // Running tweens are cancelled before he is placed, or they would carry him off home
        // again.
        StopRun();
        myStatus = Status::Ideal;
        iaInterval = static_cast<float>(Random::Range(5, 7));
        transform()->SetRotation(CreaseFacing());
        transform()->SetPosition(defPos);
        endPos = defPos;
        if (NonStriker* partner = NonStriker::Inst) partner->Reset();
        SetBatCollider(false);
        if (animator) {
            animator->SetTrigger("Reset");
            animator->SetInteger("Injury", 0);
            animator->SetInteger("FootWork", 0);
            animator->SetLayerWeight(kLayerInjury, 0.f);
            animator->SetLayerWeight(kLayerRunning, 0.f);
            animator->SetLayerWeight(kLayerStepBack, 0.f);
        }
        // The placement is repeated a moment later, so that a move made after this call in the
        // same frame does not last.
        Invoke("ResetPOsition", 0.01f);
    } catch (const std::exception& e) {
        platform::LogError(kLog, std::string("<Color=red>  Reset Excepyion>>>>>>>>   </Color> ") + e.what());
    }
}

void BatsMan::ResetPOsition() {
    transform()->SetRotation(CreaseFacing());
    transform()->SetPosition(defPos);
}

void BatsMan::ResetAnimator() {
    if (animator) {
        animator->SetFloat("Motion", 0.f);
        animator->SetTrigger("Reset");
        animator->SetInteger("Injury", 0);
        animator->SetLayerWeight(kLayerInjury, 0.f);
    }
    if (NonStriker* partner = NonStriker::Inst) {
        if (partner->anim) partner->anim->SetFloat("Motion", 0.f);
    }
}

// Signed: a ball at z -12 and a striker at -17 give 5, and the value turns negative once the ball
// is past him. Without a ball its z counts as 0.
float BatsMan::GetBallDistanceZ() const {
    const float ballZ = Ball::Inst ? Ball::Inst->transform()->position().z : 0.f;
    return ballZ - transform()->position().z;
}

// ---- running between the wickets ----

void BatsMan::Run() {
    // Counts of 0, 1 and 2 may start a run, so a fourth is refused.
    if (completedRun > 2) return;
    isCanMakeFootWork = false;
    SkipBackToCrease();
    Tween::CancelAll(*gameObject());
    // A run always starts from the crease, whatever the footwork or the last run left.
    const RunStart start = StartOfRun(completedRun);
    transform()->SetPosition(start.striker);
    if (NonStriker* partner = NonStriker::Inst) {
        const Vector3 at = partner->transform()->position();
        partner->transform()->SetPosition({at.x, at.y, start.partnerZ});
    }
    Run(start.runId);
    if (BattingController* batting = BattingController::Inst) batting->SetRunCamera(true);
}

void BatsMan::Run(int id) {
    curRunID = id;
    const Vector3 at = transform()->position();
    endPos.y = at.y;
    // Each run is 3 slower than the one before; after a Reset the third is run at 9 below the
    // reset speed.
    speed -= kRunSpeedDrop;
    if (id == 0 || id == 1) {
        endPos.z = id == 1 ? -kRunEndZ : kRunEndZ;
        // The tween ends on the run line, while endPos keeps his home x. CheckDiveAndArrival
        // measures to endPos, so its distance includes that sideways gap.
        Tween::MoveBySpeed(*gameObject(), {kRunLineX, at.y, endPos.z}, speed)
            .SetEase(platform::Ease::Linear)
            .OnComplete([this] { CheckAndUpdateRun(); });
        Tween::LookTo(*gameObject(), endPos, 0.1f);
    }
    if (animator) animator->speed = 1.f;
    myStatus = Status::Running;
    iscanRun = true;
    motion = 1.f;
    if (animator) {
        animator->SetLayerWeight(kLayerRunning, 1.f);
        animator->SetTrigger("Run");
        animator->SetFloat("Motion", 1.f);
    }
    if (NonStriker* partner = NonStriker::Inst) {
        partner->Run(id);
        if (partner->anim) partner->anim->SetFloat("Motion", 1.f);
    }
}

void BatsMan::CheckDiveAndArrival() {
    const float d = platform::Distance(transform()->position(), endPos);
    // Consuming the flag gives one dive for each throw. The distance is the striker's even when
    // the non-striker dives, since both run at the same time.
    if (d < kDiveDistance && iscanDrag) {
        iscanDrag = false;
        // The batsman heading for the end the fielder throws to dives.
        const bool strikerDives = (throwEnd == 1 && curRunID == 1) || (throwEnd == 0 && curRunID == 0);
        const int dive = GS::Inst ? GS::Inst->BatsmanDiveID : 2;
        platform::Animator* diver =
            strikerDives ? animator.get() : (NonStriker::Inst ? NonStriker::Inst->anim.get() : nullptr);
        if (diver) diver->SetFloat("Motion", static_cast<float>(dive));
        reachDt = dive < 3 ? 9.f : 10.f;
    }
    // Being in is decided before the tween finishes: a dive sets the reach to 9 or 10, and it
    // keeps that value until Reset. The run itself is counted only on completion.
    if (d < reachDt) myStatus = Status::InCrease;
}

void BatsMan::SetDragAndDiveOptions(int end) {
    // A throw that arrives when nobody is running must not arm a dive for the next run.
    if (myStatus != Status::Running) return;
    throwEnd = end;
    iscanDrag = true;
}

void BatsMan::CheckAndUpdateRun() {
    GamePlay* play = GamePlay::Inst;
    // A run-out stops both batsmen before any counting, so the unfinished run adds nothing.
    if (play && play->WktTyp == WicketType::runout) {
        StopRun();
        return;
    }
    motion = 0.f;
    if (animator) animator->SetFloat("Motion", 0.f);
    if (NonStriker* partner = NonStriker::Inst) {
        if (partner->anim) partner->anim->SetFloat("Motion", 0.f);
    }
    myStatus = Status::InCrease;
    const MatchData* inning = GS::CurrentInning();
    bool counted = false;
    if (MatchRequests::IsServerMode()) {
        if (inning && inning->isPlayingRobot) {
            ++completedRun;
            Invoke("CheckAndRunRobot", 0.5f);
        } else {
            // The report carries the count before this run.
            if (inning && inning->isMyBatting) MatchRequests::Relay({{"ev", "RS"}, {"R", completedRun}, {"RC", "RC"}});
            ++completedRun;
        }
        counted = true;
    } else if (GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless) {
        ++completedRun;
        Invoke("CheckAndRunRobot", 0.5f);
        counted = true;
    }
    // A boundary already scored keeps its value.
    if (counted && play && play->ballTyp <= BallType::Three) {
        // The total replaces the old value rather than adding to it, and the cast relies on the
        // run values being numbered 0 to 3. After a second run the ball is worth 2.
        play->ballTyp = static_cast<BallType>(std::min(completedRun, 3));
    }
    // After the third run, or with the ball dead, the button is cleared instead, in step with the
    // limit in Run.
    if (completedRun <= 2 && play && play->ballState != BallState::Dead) {
        OfferRun();
    } else if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::None;
    }
}

// Stops movement and animation only; myStatus and iscanRun keep their values until Reset.
void BatsMan::StopRun() {
    Tween::CancelAll(*gameObject());
    if (NonStriker* partner = NonStriker::Inst) partner->StopRun();
    motion = 0.f;
    if (animator) animator->SetFloat("Motion", 0.f);
    if (NonStriker* partner = NonStriker::Inst) {
        if (partner->anim) partner->anim->SetFloat("Motion", 0.f);
    }
}

void BatsMan::CheckAndRunRobot() {
    const MatchData* inning = GS::CurrentInning();
    const GamePlay* play = GamePlay::Inst;
    const Ball* ball = Ball::Inst;
    if (!inning || !play || !ball || !ball->ballPointer) return;
    const bool far =
        platform::Distance(ball->ballPointer->transform()->position(), platform::vec3::zero) > kRobotRunsBeyond;
    // The robot runs only for a ball hit along the ground, not perfectly timed, still active and
    // more than 50 from the centre. It uses the run button's handler, the same entry as a human
    // player.
    if (inning->isPlayingRobot && !inning->isMyBatting && play->ballState == BallState::Active && far &&
        play->shotTyp != ShotType::Loft && play->ShotTimimgTyp != BatsmanHitSelType::Perfect && isHitted) {
        if (BattingController* batting = BattingController::Inst) batting->OnRunClick();
    }
}

platform::Routine BatsMan::CheckRunningStatus(int run) {
    isReceivedRO = true;
    while (iscanRun) {
        // The test is for equality, so the call must come before the count passes the given run;
        // otherwise polling goes on until Reset clears iscanRun.
        if (completedRun == run) {
            MatchTimeScale::SetEffect(0.5f);
            co_return;
        }
        co_await platform::WaitForSecondsRealtime{0.1f};
    }
}

void BatsMan::CheckAndUpdateRunLive() {
    ++completedRun;
}
