/*
 * Runs the keeper as a state machine that Update steps once a frame, with myStatus choosing the
 * handler and move and speed deciding how he travels. A delivery goes from TakeStance through
 * Active, Move and Pick to Take, which ends in an appeal. After a hit, MoveToStump leads through
 * GoToStump to Stumping, and OnAction starts the leg-bye path instead. Timed work runs beside this
 * in coroutines, tweens and calls made by name. Reset brings status, movement, hand balls and
 * position back before the next ball.
 */
#include "match/players/WicketKeeper.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/FieldingCommon.h"
#include "match/players/PlayerDress.h"
#include "match/players/Umpire.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Random;
using platform::Time;
using platform::Vector3;

using FieldingCommon::BallPosition;
using FieldingCommon::CurrentBallState;
using FieldingCommon::PointerPosition;
using FieldingCommon::RunOn;
using FieldingCommon::SetBallState;

namespace {

constexpr float kIdleEvery = 12.f;
constexpr float kRunFactor = 3.5f;  // forward speed per unit of `speed` while running
constexpr float kLegByeRun = 8.f;   // m/s on top of the movement rule while fielding a leg bye
constexpr float kLinedUp = 0.1f;
constexpr float kTakeAhead = 6.f;  // the ball's ground follower this far ahead in z is taken
constexpr float kAtCrease = 0.5f;
// OnGoToStump and OnStumping must share this reach: the first calls the second at once when the
// ball is inside it, and a smaller value there would make that call return without taking the
// ball.
constexpr float kThrowInReach = 3.f;
constexpr float kLegByeReach = 1.f;

// The take animation by the ball's side (x in the keeper's frame) and height.
const char* TakeAnimation(float x, float h) {
    // A low ball this wide has no animation, but Take still completes. At x = -5 a height of 1.5
    // gives D1 and a height of 0.8 gives null. Exactly -4 or 4 falls through to the rows below.
    if (x < -4.f) return h > 1.f ? "D1" : nullptr;
    if (x > 4.f) return h > 1.f ? "D2" : nullptr;
    // Within 4 m either side there is a take for each height. At x = 0.1 and h = 3 the ball is
    // central and high, so C6; at x = 1 and h = 1 it is C2.
    const bool high = h > 2.5f;
    if (x < -0.25f) return high ? "C4" : "C1";
    if (x > 0.25f) return high ? "C5" : "C2";
    return high ? "C6" : "C3";
}

// One step of a stance sequence: the crouch, an action started alongside, or an action waited for.
struct StanceStep {
    // End comes first and is the default kind, so the slots a shorter row of kStances leaves
    // unfilled become End steps, which TakeStance passes over.
    enum class Kind { End, Pose, With, Then };
    Kind kind = Kind::End;
    WicketKeeper::Action action = WicketKeeper::Action::LeftHandCall;
};

using A = WicketKeeper::Action;
using K = StanceStep::Kind;
// A pose step never reads its action; LeftHandCall only fills the field.
constexpr StanceStep kPose{K::Pose, A::LeftHandCall};
constexpr StanceStep With(A action) {
    return {K::With, action};
}
constexpr StanceStep Then(A action) {
    return {K::Then, action};
}

// The sixteen stance sequences.
constexpr std::array<std::array<StanceStep, 3>, 16> kStances{{
    {kPose},
    {With(A::HeadMoveLR), kPose},
    {With(A::HeadMoveCross), kPose},
    {kPose, With(A::LeftHandCall)},
    {kPose, With(A::RightHandCall)},
    {kPose, With(A::LeftHandCall), With(A::HeadMoveLR)},
    {kPose, With(A::RightHandCall), With(A::HeadMoveLR)},
    {With(A::GlovesDashing), kPose},
    {Then(A::GlovesDashing), kPose, With(A::LeftHandCall)},
    {Then(A::GlovesDashing), kPose, With(A::RightHandCall)},
    {With(A::HeadMoveLR), kPose, With(A::LeftHandCall)},
    {With(A::HeadMoveLR), kPose, With(A::RightHandCall)},
    {Then(A::HeadMoveCross), kPose, With(A::LeftHandCall)},
    {Then(A::HeadMoveCross), kPose, With(A::RightHandCall)},
    {Then(A::HeadMoveCross), Then(A::GlovesDashing), kPose},
    {Then(A::HeadMoveLR), Then(A::GlovesDashing), kPose},
}};

}  // namespace

// The strings must match those given to Invoke letter for letter, odd capitals included, because
// Take and Reset look the methods up by these names.
void WicketKeeper::RegisterMethods() {
    platform::Methods::Register<WicketKeeper>("ShowBallInHand", &WicketKeeper::ShowBallInHand);
    platform::Methods::Register<WicketKeeper>("resetPOsition", &WicketKeeper::resetPOsition);
    platform::Methods::Register<WicketKeeper>("ThrowUpBall", &WicketKeeper::ThrowUpBall);
}

// Falls back to right-handed whenever the game state, the innings or the user's own data is
// missing, so Awake can call it early.
HandTyp WicketKeeper::StrikerHand() {
    const GS* gs = GS::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!gs || !inning) return HandTyp::RIGHTY;
    if (inning->isMyBatting) return gs->userInfo ? gs->userInfo->handTyp : HandTyp::RIGHTY;
    return inning->OppHandTyp;
}

// ---- lifecycle ----

void WicketKeeper::Awake() {
    if (!animator) animator = GetComponent<platform::Animator>();
    if (HandLeft && !rendLeftBall) rendLeftBall = HandLeft->GetComponentInChildren<platform::MeshRenderer>(true);
    if (HandRight && !rendRightBall) rendRightBall = HandRight->GetComponentInChildren<platform::MeshRenderer>(true);
    _pd = GetComponent<PlayerDress>();
    myStatus = Status::Ideal;
    move = 0.f;
    _trans = transform();
    defPos = _trans->position();
    // The side he stands on follows the striker's hand: x = -1 for a left-hander, 1 for a
    // right-hander. Reset later rewrites only z, so the side chosen here carries over.
    defPos.x = StrikerHand() == HandTyp::LEFTY ? -1.f : 1.f;
    _trans->SetPosition(defPos);
    if (animator) FieldingCommon::SetAnimatorTimeBase(*animator);
}

void WicketKeeper::Start() {
    if (_pd) _pd->ApplyFieldingSideKit();
}

void WicketKeeper::OnEnable() {
    Listen(true);
}

void WicketKeeper::OnDisable() {
    Listen(false);
}

// One list serves both directions, so what OnEnable subscribes OnDisable also removes. The using
// declaration is needed because this member would otherwise hide the free function of the same
// name.
void WicketKeeper::Listen(bool on) {
    using FieldingCommon::Listen;
    Listen(CricketEventManager::OnResetPlayer, this, &WicketKeeper::Reset, on);
    Listen(CricketEventManager::OnSetCamera, this, &WicketKeeper::SetCamera, on);
    Listen(CricketEventManager::OnPlayGestures, this, &WicketKeeper::PlayGesture, on);
    Listen(CricketEventManager::OnDisplayWinGesture, this, &WicketKeeper::PlayWinningGestures, on);
}

// ---- every frame ----

void WicketKeeper::Update() {
    const float dt = Time::deltaTime();
    if (animator) animator->SetFloat("Move", move);
    // move is both an animator parameter and the choice of gait. Below 2 he sidesteps along his
    // own right axis, the sign giving the direction; from 2 up he runs forward at speed * 3.5,
    // which is 10.5 m/s at speed 3. A move of -2 would also slide him sideways, so the code that
    // sets it also sets speed to 0.
    if (move < 2.f) {
        _trans->Translate(platform::vec3::right * (move * speed * dt), platform::Space::Self);
    } else {
        _trans->Translate(platform::vec3::forward * (speed * kRunFactor * dt), platform::Space::Self);
    }
    // The idle countdown runs only in Ideal and resumes from where it stopped when he returns to
    // that state.
    if (myStatus == Status::Ideal) {
        iaInterval -= dt;
        if (iaInterval <= 0.f) {
            iaInterval = kIdleEvery;
            PlayIdealAction();
        }
    }
    // The handlers run after the translation above, so a move or speed set here takes effect in
    // the next frame.
    switch (myStatus) {
        case Status::Active:
            OnActive();
            break;
        case Status::Move:
            OnMove();
            break;
        case Status::Pick:
            OnPick();
            break;
        case Status::Apeal:
            OnApeal();
            break;
        case Status::LBWApeal:
            OnLBWApeal();
            break;
        case Status::GoToStump:
            OnGoToStump();
            break;
        case Status::Stumping:
            OnStumping();
            break;
        case Status::Fielding:
            OnFieldNormal();
            break;
        case Status::None:
            move = 0.f;
            break;
        case Status::Ideal:
        case Status::Cheers:
            break;
    }
    // Pick is the one state that changes the playback rate. Checking after the switch brings the
    // rate back to 1 in the very frame the ball is taken.
    if (animator && myStatus != Status::Pick) animator->speed = 1.f;
}

// ---- taking the delivery ----

void WicketKeeper::OnActive() {
    // z falls as the ball comes towards him, since he waits at z = -24 or -30. He keeps his stance
    // until the ball has crossed z = 0.
    if (BallPosition().z >= 0.f) return;
    if (animator) animator->SetTrigger("Reset");
    myStatus = Status::Move;
}

// Sidesteps towards the mark and, once within 0.1 m, snaps onto it and goes to Pick. With the mark
// at 0.8 and the keeper at 1, the gap of 0.2 gives move = -1, and Update carries him left.
void WicketKeeper::OnMove() {
    const float markX = PitchMark::Inst ? PitchMark::Inst->transform()->position().x : 0.f;
    Vector3 at = _trans->position();
    if (std::abs(at.x - markX) > kLinedUp) {
        move = at.x < markX ? 1.f : -1.f;
    } else {
        at.x = markX;
        move = -2.f;
        // Speed must drop to 0 together with move = -2, or Update would keep sliding him sideways.
        // MoveToStump and Reset set it back to 3.
        speed = 0.f;
        myStatus = Status::Pick;
    }
    at.x = std::clamp(at.x, -kLineUpLimit, kLineUpLimit);
    _trans->SetPosition(at);
}

// Waits each frame for an unstruck ball to come within reach. From z = -30 he takes it once its
// ground follower is below z = -24; from -24, once it is below -18. A struck ball is left to the
// other states.
void WicketKeeper::OnPick() {
    if (animator) animator->speed = Bowler::IsSpinner() ? 2.f : 1.f;
    const bool struck = BatsMan::Inst && BatsMan::Inst->isHitted;
    if (struck || PointerPosition().z - _trans->position().z >= kTakeAhead) return;
    // Standing up to a spinner he would reach 6 m ahead of himself, in front of a batsman in his crease:
    // he takes nothing that has not passed the batsman.
    if (BatsMan::Inst && PointerPosition().z > BatsMan::Inst->transform()->position().z) return;
    Take();
}

// Ends the delivery in his gloves, called once because it moves the status on from Pick. An edge
// is settled first and returns; only a clean miss goes on to the miss message and the stumping
// check.
void WicketKeeper::Take() {
    const float x = _trans->InverseTransformPoint(BallPosition()).x;
    // The gap between the ball and its ground follower serves as its height.
    const float h = platform::Distance(BallPosition(), PointerPosition());
    if (const char* take = TakeAnimation(x, h); take && animator) animator->SetTrigger(take);
    SetBallState(BallState::Dead);
    if (animator) animator->SetFloat("stance", 0.f);
    myStatus = Status::Apeal;
    Ball* ball = Ball::Inst;
    // BattingController::Update reads this flag and takes the hit and run buttons away.
    if (ball) ball->isReceivedFromFielder = true;
    // The match ball stays visible for the first half second of the take, then is swapped for the
    // one in his glove.
    Invoke("ShowBallInHand", 0.5f);
    if (ball && ball->isCut) {
        // An edge that has touched the ground, or one for which no catch can be given, skips the
        // dismissal but still ends the ball below.
        if (!ball->isGrounded && FieldingCommon::CatchCanBeGiven(1)) {
            // Caught behind.
            FieldingCommon::CheerUnlessUserBats();
            if (animator) animator->SetInteger("CId", 1);
            if (BatsMan* striker = BatsMan::Inst) striker->PlayOutGesture(1);
            if (GamePlay* play = GamePlay::Inst) play->WktTyp = WicketType::caught;
            MatchRequests::SendOutEventToServer(WicketType::caught);
            // He receives this event too; PlayGesture skips the player whose name it carries, so
            // the others join in and he does not repeat it.
            CricketEventManager::PlayGestures(name(), "G2");
        }
        FieldingCommon::EndBall(*this, "OnPick 3 ->" + name(), 2.f);
        return;
    }
    const MatchData* inning = GS::CurrentInning();
    // Sent only when this user bats online against a person. Against a robot no one needs telling.
    if (GS::CurrentMode() == GameMode::Online && inning && !inning->isPlayingRobot && inning->isMyBatting) {
        // The bowling client learns that the striker missed.
        platform::Json data = platform::Json::object();
        data["ev"] = "HitMiss";
        MatchRequests::Relay(std::move(data));
    }
    // A striker who went down the track and missed is stumped if he is still out of his ground.
    if (FieldingCommon::StrikerStrandedDownTheTrack()) StartCoroutine(CheckForRunOut(0.f, false));
    FieldingCommon::EndBall(*this, "OnPick 2 ->" + name(), 1.f);
}

// Swaps the match ball for the one in his left glove and stops it, so the hidden ball does not
// travel on. Runs half a second after a take, or directly from OnStumping.
void WicketKeeper::ShowBallInHand() {
    if (Ball* ball = Ball::Inst) {
        ball->HideBall(true);
        if (ball->body) ball->body->SetVelocity(platform::vec3::zero);
    }
    ShowHandBalls(true, false);
}

// These are separate renderers on his hands, not the match ball, so whoever shows one must hide
// the ball itself too.
void WicketKeeper::ShowHandBalls(bool left, bool right) {
    if (rendLeftBall) rendLeftBall->SetEnabled(left);
    if (rendRightBall) rendRightBall->SetEnabled(right);
}

// ---- to the stumps after a hit ----

void WicketKeeper::MoveToStump() {
    // Needed because OnMove left speed at 0 when he lined up; without it he would run on the spot.
    speed = 3.f;
    myStatus = Status::GoToStump;
    const GamePlay* play = GamePlay::Inst;
    // When no batting end is available, target keeps its earlier value, and an empty one sends
    // OnGoToStump straight to None.
    if (play && play->BattingEnd) target = FieldingCommon::RunToCreasePoint(*_trans, *play->BattingEnd, true);
}

// Runs at the crease point until within 0.5 m, then snaps onto it and waits in Stumping. A throw
// that comes within 3 m on the way cuts the run short.
void WicketKeeper::OnGoToStump() {
    if (!target) {
        myStatus = Status::None;
        return;
    }
    if (FieldingCommon::ThrowComingIn() && platform::Distance(BallPosition(), _trans->position()) < kThrowInReach) {
        // The throw reaches him on his way to the stumps: he takes it there rather than let it run on past.
        move = 0.f;
        speed = 0.f;
        myStatus = Status::Stumping;
        OnStumping();
        return;
    }
    if (platform::Distance(_trans->position(), target->position()) > kAtCrease) {
        move = 3.f;
        // Running goes along his own forward axis, so he is turned to the target again every
        // frame.
        _trans->LookAt(target->position());
        return;
    }
    move = -2.f;
    speed = 0.f;
    _trans->SetPosition(target->position());
    // Turned to the ball's ground follower so that he faces the throw while he waits.
    _trans->LookAt(PointerPosition());
    myStatus = Status::Stumping;
}

// Does nothing until the ball is within 3 m, then gathers it once. With a run on he breaks the
// stumps and the run-out is judged; otherwise he only plays the gather and goes idle.
void WicketKeeper::OnStumping() {
    if (platform::Distance(BallPosition(), _trans->position()) >= kThrowInReach) return;
    if (Ball* ball = Ball::Inst) ball->HideBall(true);
    ShowHandBalls(true, false);
    SetBallState(BallState::Dead);
    // Set before the branches because the one without a run overrides it with Ideal; with a run
    // on, None stops this handler from firing again.
    myStatus = Status::None;
    ShowBallInHand();
    if (RunOn()) {
        // The tween serves as a clock: for 0.7 s OnRotate is called to turn him while the run-out
        // is being judged.
        platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.7f, [this](float val) { OnRotate(val); });
        StartCoroutine(CheckForRunOut(0.f, false));
    } else {
        if (animator) animator->SetTrigger("S1");
        myStatus = Status::Ideal;
        // A short countdown, so the next idle action follows after half a second instead of
        // whatever time was left.
        iaInterval = 0.5f;
    }
    if (Bowler* bowler = Bowler::Inst) bowler->myStatus = Bowler::Status::None;
    FieldingCommon::EndBall(*this, "OnStumping->" + name(), 1.f);
    if (animator) animator->SetFloat("stance", 0.f);
}

// Stores the direct-hit flag before the wait, so code that reads it meanwhile already sees the
// right value. The stumps then break, the ball is hidden, and the decision comes last; its
// callback declares the wicket.
platform::Routine WicketKeeper::CheckForRunOut(float wait, bool isdh) {
    isDirectHit = isdh;
    co_await platform::WaitForSeconds{wait};
    // The stumps are broken whatever the outcome.
    GamePlay* play = GamePlay::Inst;
    if (play && play->BattingEnd) play->BattingEnd->OnStumping();
    if (Ball* ball = Ball::Inst) ball->HideBall(true);
    FieldingCommon::DecideRunOut(animator.get(), isdh, [this](bool direct) { CheckWhenBatsmanNotInCrease(direct); });
}

// Reached through the callback from CheckForRunOut. Setting Apeal lets OnApeal follow the stumping
// animation with an appeal.
void WicketKeeper::CheckWhenBatsmanNotInCrease(bool isdh) {
    GamePlay* play = GamePlay::Inst;
    FieldingCommon::DeclareRunOut(animator.get(), CameraTAG::KEEPER, play ? play->BattingEnd.get() : nullptr, isdh);
    myStatus = Status::Apeal;
}

// ---- appeals ----

void WicketKeeper::OnApeal() {
    // While the stumping animation plays he waits, returning at 0.5 of its length for example, and
    // triggers A1 once past 0.99. In other animator states no trigger is set and he goes straight
    // to None.
    if (animator && animator->IsInState("Stumping")) {
        if (animator->GetCurrentNormalizedTime() <= 0.99f) return;
        animator->SetTrigger("A1");
    }
    myStatus = Status::None;
}

// Fires once: the status leaves LBWApeal in the same call, so the trigger is not set again next
// frame.
void WicketKeeper::OnLBWApeal() {
    myStatus = Status::None;
    move = 0.f;
    if (animator) animator->SetTrigger("A3");
}

// ---- leg byes ----

platform::Routine WicketKeeper::OnAction(std::string command) {
    // The command is taken by value because it is read after this wait, when a caller's string
    // could already be gone.
    co_await platform::WaitForSeconds{1.f};
    if (command == "keeper") {
        myStatus = Status::Fielding;
        move = 3.f;
    } else {
        if (Bowler* bowler = Bowler::Inst) bowler->OnField();
        move = 0.f;
        myStatus = Status::None;
    }
    if (animator) animator->SetTrigger("Reset");
}

// Chases the ball's ground follower and adds 8 m/s to the run Update has already made this frame.
// At speed 3 that gives 18.5 m/s together; after OnMove has zeroed speed, only the 8 remain.
void WicketKeeper::OnFieldNormal() {
    const Vector3 pointer = PointerPosition();
    _trans->LookAt(pointer);
    _trans->Translate(platform::vec3::forward * (kLegByeRun * Time::deltaTime()), platform::Space::Self);
    if (platform::Distance(_trans->position(), pointer) >= kLegByeReach) return;
    Ball* ball = Ball::Inst;
    if (ball) ball->isReceivedFromFielder = true;
    move = 0.f;
    speed = 0.f;
    if (animator) {
        animator->SetTrigger("F1");
        animator->SetFloat("stance", 0.f);
    }
    myStatus = Status::None;
    if (ball) {
        ball->HideBall(true);
        ball->SetPhysics(false);
    }
    // ThrowBallToStump returns unless the ball is InHand, so this state is what makes the throw
    // possible.
    SetBallState(BallState::InHand);
    // With a run on he turns to the batting end and the ball stays live; without one he faces the
    // other way and the ball ends here.
    if (RunOn()) {
        if (animator) animator->SetInteger("TH", 1);
        StartCoroutine(LookAtStump("bat"));
    } else {
        StartCoroutine(LookAtStump("ball"));
        FieldingCommon::EndBall(*this, "OnFieldNormal->" + name(), 0.f);
    }
}

// Puts the match ball at his right hand before showing it, so it does not flash up where it was
// hidden, then clears both hand balls and throws.
void WicketKeeper::ThrowBallToStump() {
    // Only a ball in his hand can be thrown.
    if (CurrentBallState() != BallState::InHand) return;
    if (Ball* ball = Ball::Inst) {
        if (HandRight) ball->transform()->SetPosition(HandRight->position());
        ball->HideBall(false);
    }
    ShowHandBalls(false, false);
    FieldingCommon::ThrowAtBattingEnd(*this, "ThrowBallToStump ->" + name());
}

// Hands back the shared routine without waiting itself. Only "bat" picks the batting end; another
// word picks the other.
platform::Routine WicketKeeper::LookAtStump(std::string end) {
    return FieldingCommon::FaceStumps(_trans, end == "bat", 1.f);
}

// ---- resets, gestures, camera ----

void WicketKeeper::Reset() {
    move = 0.f;
    speed = 3.f;
    myStatus = Status::Ideal;
    // A direct hit belongs to the ball it was thrown on.
    isDirectHit = false;
    ShowHandBalls(false, false);
    // He stands 6 m closer to a spinner. Only z is rewritten here; x keeps the side Awake chose.
    defPos.z = Bowler::IsSpinner() ? -24.f : -30.f;
    _trans->SetPositionAndRotation(defPos, platform::quat::identity);
    if (animator) {
        animator->SetTrigger("Reset");
        animator->SetInteger("CId", 0);
        animator->SetInteger("TH", 0);
    }
    // He is placed a second time a moment later, which undoes movement that happens right after
    // the reset.
    Invoke("resetPOsition", 0.01f);
}

void WicketKeeper::resetPOsition() {
    _trans->SetPositionAndRotation(defPos, platform::quat::identity);
}

// Lighter than Reset: status, speed, rotation and the direct-hit flag stay as they are, and the
// next idle action is 6 s away.
void WicketKeeper::TakePosition() {
    _trans->SetPosition(defPos);
    move = 0.f;
    iaInterval = 6.f;
    if (animator) animator->SetTrigger("Reset");
}

void WicketKeeper::SetCamera(CameraTAG CamTag) {
    FieldingCommon::SwitchCamera(cam.get(), CamTag);
}

// The named player is already performing the gesture, so everyone else joins in, one second later.
void WicketKeeper::PlayGesture(const std::string& nm, const std::string& gesture) {
    if (nm != name()) StartCoroutine(PlayComomGesture(gesture));
}

// Only "G2" has a response; another gesture waits its second and then does nothing. The name is a
// copy because it is read after the wait.
platform::Routine WicketKeeper::PlayComomGesture(std::string gesture) {
    co_await platform::WaitForSeconds{1.f};
    if (gesture == "G2" && animator) animator->SetTrigger("G2");
}

void WicketKeeper::PlayWinningGestures(const std::string& typ) {
    FieldingCommon::PlayEndOfMatchGesture(animator.get(), typ, 2);
}

// Uses a new object, so the match ball is untouched. Without a rigid body it gets no push but is
// still removed.
void WicketKeeper::ThrowUpBall() {
    // The cheer ball flies up from the middle of the ground and is gone after 5 s.
    platform::GameObject* cheer = platform::Instantiate("CheerBall");
    if (!cheer) return;
    cheer->transform()->SetLocalPositionAndRotation(platform::vec3::zero, platform::quat::identity);
    if (auto* body = cheer->GetComponent<platform::Rigidbody>()) {
        body->AddForce(platform::vec3::up * 10.f, platform::ForceMode::Impulse);
    }
    platform::Destroy(cheer, 5.f);
}

// The tween value is ignored; each call is one more step of the turn towards target.
void WicketKeeper::OnRotate(float /*val*/) {
    FieldingCommon::TurnTowardRotation(*_trans, target.get());
}

// ---- stances and idle actions ----

platform::Routine WicketKeeper::TakeStance(int id) {
    // An id outside 0 to 15 plays no sequence, but he still becomes Active and will go for the
    // ball.
    if (id >= 0 && id < static_cast<int>(kStances.size())) {
        for (const StanceStep& step : kStances[static_cast<std::size_t>(id)]) {
            if (step.kind == K::Pose) {
                TakePose();
            } else if (step.kind == K::With) {
                StartCoroutine(PlayAction(step.action));
            } else if (step.kind == K::Then) {
                // Waiting here holds back the later steps. Stance 8 dashes the gloves for 1.5 s
                // before the crouch; stance 15 spends 2 s and then 1.5 s, so its crouch starts
                // after 3.5 s.
                co_await PlayAction(step.action);
            }
        }
    }
    // Does not wait for the crouch tween or for the actions started alongside, which may still be
    // running.
    myStatus = Status::Active;
}

// Blends the stance parameter from 0 to 1, finishing 1.7 s after the call with the delay included.
// The OutBack ease goes slightly past 1 before it settles.
void WicketKeeper::TakePose() {
    move = 0.f;
    if (animator) animator->SetTrigger("TakePos");
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 1.5f, [this](float val) { OnTakePos(val); })
        .SetDelay(0.2f)
        .SetEase(platform::Ease::OutBack);
}

void WicketKeeper::OnTakePos(float val) {
    if (animator) animator->SetFloat("stance", val);
}

// The drawn number is cast straight to Action, so the range must follow the enum: an action added
// there is not drawn until the 6 is raised.
void WicketKeeper::PlayIdealAction() {
    StartCoroutine(PlayAction(static_cast<Action>(Random::Range(0, 6))));
}

platform::Routine WicketKeeper::PlayAction(Action action) {
    switch (action) {
        case Action::LeftHandCall:
            return LeftHandCall();
        case Action::RightHandCall:
            return RightHandCall();
        case Action::BothHandCall:
            return BothHandCall();
        case Action::GlovesDashing:
            return GlovesDashing();
        case Action::HeadMoveLR:
            return HeadMoveLR();
        case Action::HeadMoveCross:
            return HeadMoveCross();
    }
    // Reached only by a value outside the enum, which the cast in PlayIdealAction could produce if
    // the two drifted apart.
    return LeftHandCall();
}

platform::Routine WicketKeeper::LeftHandCall() {
    return FieldingCommon::HandCall(animator, 21);
}

platform::Routine WicketKeeper::RightHandCall() {
    return FieldingCommon::HandCall(animator, 31);
}

platform::Routine WicketKeeper::BothHandCall() {
    return FieldingCommon::HandCall(animator, 1);
}

// The dash has its own start and end values; 42 must follow 41 to tell the animator that the dash
// is over.
platform::Routine WicketKeeper::GlovesDashing() {
    if (animator) animator->SetInteger("HandAction", 41);
    co_await platform::WaitForSeconds{1.5f};
    if (animator) animator->SetInteger("HandAction", 42);
}

// Shares the Head parameter with HeadMoveCross, and each puts it back to 0 when its time is up.
platform::Routine WicketKeeper::HeadMoveLR() {
    if (animator) animator->SetInteger("Head", 1);
    co_await platform::WaitForSeconds{2.f};
    if (animator) animator->SetInteger("Head", 0);
}

platform::Routine WicketKeeper::HeadMoveCross() {
    if (animator) animator->SetInteger("Head", 2);
    co_await platform::WaitForSeconds{1.f};
    if (animator) animator->SetInteger("Head", 0);
}
