/*
 * Takes the bowler through one ball: waiting at his mark, run-up, release, then fielding, catching
 * or running to the bowling stumps for a run-out. Update dispatches on myStatus each frame and
 * then moves him along his own forward axis by MaxSpeed times speedDelta, so the handlers steer by
 * turning him and setting those two values. StartBowling opens the sequence, methods registered by
 * name carry it through the delivery, and Reset puts him back at his mark. Reset also advances
 * ballSerial_, by which a catch routine left from the previous ball knows it must stop.
 */
#include "match/players/Bowler.h"

#include <algorithm>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/FieldingCommon.h"
#include "match/players/NonStriker.h"
#include "match/players/PlayerDress.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Random;
using platform::Time;
using platform::Vector3;

using FieldingCommon::BallGrounded;
using FieldingCommon::BallPosition;
using FieldingCommon::CurrentBallState;
using FieldingCommon::PointerPosition;
using FieldingCommon::RunOn;
using FieldingCommon::SetBallState;

namespace {

constexpr float kFastRunUp = 1.f;   // of MaxSpeed: 8 m/s
constexpr float kSpinRunUp = 0.5f;  // 4 m/s
constexpr float kIdleEvery = 12.f;
// Two stages of a catch: inside kCatchNear he commits to the attempt and its animation, inside
// kCatchTake the ball is taken.
constexpr float kCatchNear = 5.f;
constexpr float kCatchTake = 3.f;
// How close OnGoingToField brings him to the ball pointer before he changes to Fielding.
constexpr float kLegByeReach = 3.f;
// Arrival tolerance at the crease point. At 8 m/s a 20 ms frame moves him 0.16, well under this,
// so he does not step over the point.
constexpr float kAtCrease = 0.5f;
// Shared by OnGoToStump and OnStumping, so a throw that the first accepts also passes the distance
// test of the second in the same frame.
constexpr float kThrowInReach = 5.f;
// The bowling hand at the release, in the bowler's frame: high over the bowling shoulder, a little ahead.
constexpr float kReleaseHeight = 4.2f;
constexpr float kReleaseSide = 0.35f;
constexpr float kReleaseAhead = 0.5f;

// Hides and freezes the ball: it is in a player's hand from here.
void GatherBall() {
    if (Ball* ball = Ball::Inst) {
        ball->isReceivedFromFielder = true;
        ball->SetPhysics(false);
        ball->HideBall(true);
    }
}

}  // namespace

void Bowler::RegisterMethods() {
    // The strings are the keys that Invoke uses further down, for example "ReseLayerWaight". A
    // renamed method must keep its string, odd spelling included, or the callers must change with
    // it.
    platform::Methods::Register<Bowler>("SetRotation", &Bowler::SetRotation);
    platform::Methods::Register<Bowler>("ReseLayerWaight", &Bowler::ReseLayerWaight);
    platform::Methods::Register<Bowler>("OnBowlingAction", &Bowler::OnBowlingAction);
    platform::Methods::Register<Bowler>("OnThrow", &Bowler::OnThrow);
    platform::Methods::Register<Bowler>("OnThrowedBall", &Bowler::OnThrowedBall);
    platform::Methods::Register<Bowler>("OnResetFilder", &Bowler::OnResetFilder);
    platform::Methods::Register<Bowler>("ShowBallInHand", &Bowler::ShowBallInHand);
}

bool Bowler::IsSpinner() {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->bowlingType == BowlingType::Spiner;
}

HandTyp Bowler::BowlingHand() {
    const GS* gs = GS::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!gs || !inning) return HandTyp::RIGHTY;
    // While the user bats, the man bowling belongs to the opponent, so the opponent's hand counts;
    // otherwise it is the user's own. Missing data falls back to right-handed.
    if (inning->isMyBatting) return inning->OppHandTyp;
    return gs->userInfo ? gs->userInfo->handTyp : HandTyp::RIGHTY;
}

// ---- lifecycle ----

void Bowler::Awake() {
    _trans = transform();
    myStatus = Status::Ideal;
    if (!animator) animator = GetComponent<platform::Animator>();
    _col = GetComponent<platform::BoxCollider>();
    _pd = GetComponent<PlayerDress>();
    SetFieldingRegion(false);
    if (animator) {
        FieldingCommon::SetAnimatorTimeBase(*animator);
        animator->SetInteger("HT", static_cast<int>(BowlingHand()));
    }
    SetBallInHand(true);
}

void Bowler::Start() {
    if (_pd) _pd->ApplyFieldingSideKit();
    // The pitch mark exists whatever the order the scene made them in; no ball is bowled before this.
    if (PitchMark* mark = PitchMark::Inst) mark->MaxClapZ = IsSpinner() ? -5.f : -3.f;
    SetBowlerPos();
}

void Bowler::OnEnable() {
    Listen(true);
}

void Bowler::OnDisable() {
    Listen(false);
}

void Bowler::Listen(bool on) {
    using FieldingCommon::Listen;
    // One list serves both directions: whatever OnEnable hooks, OnDisable unhooks with the same
    // call. Add a new event here rather than in either caller.
    Listen(CricketEventManager::OnStartBowling, this, &Bowler::StartBowling, on);
    Listen(CricketEventManager::OnSetBowlerPos, this, &Bowler::SetBowlerPos, on);
    Listen(CricketEventManager::OnResetPlayer, this, &Bowler::Reset, on);
    Listen(CricketEventManager::OnSetCamera, this, &Bowler::SetCamera, on);
    Listen(CricketEventManager::OnDisplayWinGesture, this, &Bowler::PlayWinningGestures, on);
    Listen(CricketEventManager::OnCheckForDive, this, &Bowler::CheckForSlideAndDive, on);
}

// ---- every frame ----

void Bowler::Update() {
    const float dt = Time::deltaTime();
    switch (myStatus) {
        case Status::Ideal:
            speedDelta = 0.f;
            break;
        case Status::Active:
            OnStartBowling();
            break;
        case Status::Running:
            OnRunning();
            break;
        case Status::Throwd:
            OnThrowedBall();
            break;
        case Status::GoToStump:
            OnGoToStump();
            break;
        case Status::Stumping:
            OnStumping();
            break;
        case Status::Fielding:
            // The routine's first statement leaves this state. Without that, each further frame
            // spent in Fielding would start another copy; Catching below relies on the same step.
            StartCoroutine(OnFieldNormal());
            break;
        case Status::GoingToField:
            OnGoingToField();
            break;
        case Status::GoingToCatch:
            PrepareForCatching();
            break;
        case Status::Catching:
            StartCoroutine(CatchNormal());
            break;
        case Status::Apeal:
            OnApeal();
            break;
        case Status::LBWApeal:
            OnLBWApeal();
            break;
        case Status::None:
            speedDelta = 0.f;
            break;
        // Nothing here writes speedDelta, so in Action he keeps the run-up speed he had and goes
        // on moving through the delivery stride until OnThrow.
        case Status::Action:
        case Status::Cheers:
            break;
    }
    if (myStatus == Status::Ideal) {
        const MatchData* inning = GS::CurrentInning();
        // A missing innings counts as unfinished, so the idle actions still play.
        if (!(inning && inning->isFinished)) {
            iaInterval -= dt;
            if (iaInterval <= 0.f) {
                iaInterval = kIdleEvery;
                PlayIdealAction();
            }
        }
    }
    // Comes after the dispatch so that a turn or speed set by a handler takes effect in the same
    // frame. A spinner in a 20 ms frame moves 8 x 0.5 x 0.02 = 0.08.
    _trans->Translate(platform::vec3::forward * (MaxSpeed * speedDelta * dt), platform::Space::Self);
    // The animator receives the fraction, not the speed: a fast run-up at 8 and a chase at 20 both
    // send 1.
    if (animator) animator->SetFloat("Move", speedDelta);
    shadowPlace_.Place(_shadow.get(), _shadowPointer.get());
}

// ---- run-up and delivery ----

void Bowler::SetBowlerPos() {
    const bool right = GamePlay::Inst && GamePlay::Inst->bowlingSide == BowlingSide::Right;
    const Vector3 at = _trans->position();
    // He faces 180 degrees about y, so his own right lies toward negative x, hence -2 for the
    // right side. Without a GamePlay he bowls from the left. Height is kept as it was.
    _trans->SetPosition({right ? -2.f : 2.f, at.y, IsSpinner() ? kRunUpSpin : kRunUpFast});
    _trans->SetRotation(platform::Euler(0.f, 180.f, 0.f));
    myStatus = Status::Ideal;
    // The heading is set a second time shortly after, so a turn made in between does not last into
    // the run-up.
    Invoke("SetRotation", 0.1f);
}

void Bowler::SetRotation() {
    _trans->SetRotation(platform::Euler(0.f, 180.f, 0.f));
}

void Bowler::StartBowling() {
    if (BatsMan* striker = BatsMan::Inst) striker->TakeStance();
    CricketEventManager::PlayerTakePos("Stance");
    // This just arms the state; the run-up is set off by OnStartBowling in the next Update, after
    // the striker has been told to take his stance.
    myStatus = Status::Active;
}

void Bowler::OnStartBowling() {
    if (HUDManager* hud = HUDManager::Inst) hud->StopTimer();
    // Clears the idle and hand-call layers before the run-up trigger, so that a gesture still
    // playing does not lie over the run.
    ReseLayerWaight();
    if (InteractiveHelp* help = InteractiveHelp::Inst) help->SetHelp(HelpType::None);
    const MatchData* inning = GS::CurrentInning();
    // The user is bowling to the robot: its batting choice is started now, while the run-up gives
    // it time before the release.
    if (inning && !inning->isMyBatting && inning->isPlayingRobot) {
        if (TargetRegion* region = TargetRegion::Inst) StartCoroutine(region->CalculateRobotBattingConfig());
    }
    if (Umpire* umpire = Umpire::Inst) umpire->ResetLayerWaight();
    SetFieldingRegion(false);
    if (animator) animator->SetTrigger(IsSpinner() ? "Spin" : "Run");
    if (GS::CurrentMode() != GameMode::Training) {
        if (BattingController* batting = BattingController::Inst) {
            batting->cbState = BattingController::ControlButtonState::Hit;
            batting->AnimateHitButton(true);
        }
        if (platform::Prefs::GetString("TUT", "ON") == "ON") {
            if (InteractiveHelp* help = InteractiveHelp::Inst) help->Move(false);
        }
    }
    // Leaving Active here is what makes this setup run for a single frame; the speed follows from
    // OnRunning in the next one.
    myStatus = Status::Running;
}

void Bowler::OnRunning() {
    speedDelta = IsSpinner() ? kSpinRunUp : kFastRunUp;
}

void Bowler::OnBowlingAction() {
    if (NonStriker* partner = NonStriker::Inst) partner->OnAction(1);
    RaiseBowlingArm(true);
    myStatus = Status::Action;
}

// The delivery stride brings the bowling hand over the top, where the ball leaves it; it comes back down by
// the side at the reset. (The hand is the bone the release reads; the model has no skeleton to carry it.)
void Bowler::RaiseBowlingArm(bool up) {
    const bool left = BowlingHand() == HandTyp::LEFTY;
    const platform::Handle<platform::MeshRenderer>& ball = left ? LeftHandBall : RightHandBall;
    // The hand is whatever the ball's renderer hangs from. Without a parent nothing is moved and
    // the release uses the ball's own place.
    if (!ball || !ball->transform()->parent()) return;
    platform::Transform& hand = *ball->transform()->parent();
    // Stored on the first call, before the hand is moved, so lowering the arm returns to the rest
    // pose and not to a raised one.
    if (!armRest_) armRest_ = hand.localPosition();
    // A left-hander mirrors the sideways part alone: (-0.35, 4.2, 0.5) against (0.35, 4.2, 0.5).
    hand.SetLocalPosition(up ? Vector3((left ? -1.f : 1.f) * kReleaseSide, kReleaseHeight, kReleaseAhead) : *armRest_);
}

void Bowler::OnThrow() {
    GamePlay* play = GamePlay::Inst;
    Ball* ball = Ball::Inst;
    if (!play || !ball) {
        platform::LogWarning("Bowler", "release without a ball in play");
        return;
    }
    play->SetWideTrigger(true);
    if (BatsMan* striker = BatsMan::Inst) striker->UpdateWideTrigger();
    // The ball leaves from the hand that shows it.
    const bool leftShown = LeftHandBall && LeftHandBall->enabled();
    const platform::Handle<platform::MeshRenderer>& handBall = leftShown ? LeftHandBall : RightHandBall;
    // The hidden match ball is brought to the hand before Throw, so that the flight starts where
    // the player saw the ball.
    if (handBall) ball->transform()->SetPosition(handBall->transform()->position());
    SetBallInHand(false);
    if (BowlingController* bowling = BowlingController::Inst) bowling->Reset();
    if (PitchMark* mark = PitchMark::Inst) mark->isCanAnimate(false);
    const MatchData* inning = GS::CurrentInning();
    if (inning && !inning->isMyBatting && inning->isPlayingRobot) {
        // The robot has no button to press, so its hit is marked as clicked at the release.
        if (BattingController* batting = BattingController::Inst) batting->isHitBtnClicked = true;
    }
    ball->Throw();
    // PrepareForCatching and CatchNormal accept a ball in this state and no other.
    play->ballState = BallState::Active;
    switch (GS::CurrentMode()) {
        case GameMode::Online:
        case GameMode::TBChallenge:
            if (ScoreBoard* board = ScoreBoard::Inst) board->DisplayBowlSpeed();
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            if (ScoreBoard* board = ScoreBoard::Inst) board->DisplayBowlSpeed();
            if (BowlingController* bowling = BowlingController::Inst) bowling->SetTUTTimerLocal();
            break;
        case GameMode::RTChallenge:
            if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) board->DisplayBowlSpeed();
            break;
        default:
            break;
    }
    myStatus = Status::Throwd;
}

void Bowler::OnThrowedBall() {
    // Loses 1 per second and stops at 0. A fast bowler needs a second and about 4 m to stop (8 x 1
    // / 2), a spinner half a second and about 1 m.
    if (speedDelta > 0.f) speedDelta = std::max(0.f, speedDelta - Time::deltaTime());
}

void Bowler::OnResetFilder(const std::string& /*clip*/) {
    SetBallInHand(true);
    if (GamePlay::Inst && GamePlay::Inst->ballExtraTyp == BallExtraType::none) {
        CricketEventManager::SetCamera(CameraTAG::SCORECAM);
    }
}

void Bowler::ShowBallInHand() {
    if (Ball* ball = Ball::Inst) {
        // Unlike GatherBall this stops the ball without switching its physics off or marking it as
        // received.
        ball->HideBall(true);
        if (ball->body) ball->body->SetVelocity(platform::vec3::zero);
    }
    SetBallInHand(true);
}

void Bowler::Reset() {
    // CatchNormal keeps a copy of this number and gives up when the two differ after a wait.
    ++ballSerial_;
    RaiseBowlingArm(false);
    // OnField raises this to 20; left there, the next run-up would be two and a half times too
    // fast.
    MaxSpeed = 8.f;
    // A direct hit belongs to the ball it was thrown on.
    isDirectHit = false;
    if (animator) animator->SetTrigger("Reset");
    SetBowlerPos();
    iaInterval = static_cast<float>(Random::Range(3, 5));
    SetBallInHand(true);
    if (animator) {
        // Undoes ReseLayerWaight for layers 2 and 3. Layer 1 stays at 0 until PlayIdealAction
        // needs it.
        animator->SetLayerWeight(2, 1.f);
        animator->SetLayerWeight(3, 1.f);
        animator->SetInteger("TH", 0);
    }
}

void Bowler::SetCamera(CameraTAG TAG) {
    FieldingCommon::SwitchCamera(targetCam.get(), TAG);
}

void Bowler::PlayWinningGestures(const std::string& typ) {
    FieldingCommon::PlayEndOfMatchGesture(animator.get(), typ, 1);
}

void Bowler::SetBallInHand(bool val) {
    const bool left = BowlingHand() == HandTyp::LEFTY;
    // Both renderers are written on each call, so a change of bowling hand cannot leave a ball
    // showing in each.
    if (LeftHandBall) LeftHandBall->SetEnabled(val && left);
    if (RightHandBall) RightHandBall->SetEnabled(val && !left);
}

void Bowler::SetFieldingRegion(bool val) {
    if (_col) _col->SetEnabled(val);
}

void Bowler::ReseLayerWaight() {
    if (!animator) return;
    animator->SetInteger("IA", 0);
    animator->SetInteger("HandAction", 0);
    for (int layer = 1; layer <= 3; ++layer) animator->SetLayerWeight(layer, 0.f);
}

void Bowler::PlayIdealAction() {
    const int action = Random::Range(1, 5);
    // 1 and 2 are passed on as the "IA" value on layer 1, 3 is the left-hand call and anything
    // higher the right-hand call.
    if (action <= 2) {
        if (animator) {
            animator->SetLayerWeight(1, 1.f);
            animator->SetInteger("IA", action);
        }
        // The layers drop back after 3 seconds, well before the next idle action is due at 12.
        Invoke("ReseLayerWaight", 3.f);
    } else {
        StartCoroutine(action == 3 ? LeftHandCall() : RightHandCall());
    }
}

platform::Routine Bowler::LeftHandCall() {
    return FieldingCommon::HandCall(animator, 21);
}

platform::Routine Bowler::RightHandCall() {
    return FieldingCommon::HandCall(animator, 31);
}

// ---- fielding, catching and run-outs ----

void Bowler::CheckForSlideAndDive(const std::string& nm) {
    // The event names who is to act. The test is for a substring, so he also answers to a longer
    // text that contains his name.
    if (nm.find(name()) == std::string::npos) return;
    const GamePlay* play = GamePlay::Inst;
    if (!play || play->shotTyp != ShotType::Stroke) return;
    const BatsmanHitSelType timing = play->ShotTimimgTyp;
    if (timing != BatsmanHitSelType::EGood && timing != BatsmanHitSelType::Early && timing != BatsmanHitSelType::Late) {
        return;
    }
    _trans->LookAt(PointerPosition());
    // A ball on the ground is gathered in the next Update; one in the air makes him wait in
    // GoingToCatch until it is near enough.
    myStatus = BallGrounded() ? Status::Fielding : Status::GoingToCatch;
}

platform::Routine Bowler::OnFieldNormal() {
    myStatus = Status::None;
    if (animator) animator->SetTrigger("F1");
    GatherBall();
    SetBallInHand(true);
    SetBallState(BallState::InHand);
    // With a run on, the ball stays live in his hand, which ThrowBallToStump requires, and he
    // turns to the batting end. Otherwise the ball is over.
    if (RunOn()) {
        if (animator) animator->SetInteger("TH", 1);
        StartCoroutine(LookAtStump("bat"));
    } else {
        FieldingCommon::EndBall(*this, "OnFieldNormal->" + name(), 0.f);
    }
    // Makes the function a coroutine: with no co_await in it, it would be a plain function that
    // returns no Routine.
    co_await platform::WaitForSeconds{0.f};
}

void Bowler::OnField() {
    myStatus = Status::GoingToField;
    if (animator) animator->SetTrigger("Field");
    MaxSpeed = 20.f;
    speedDelta = 1.f;
}

void Bowler::OnGoingToField() {
    const Vector3 pointer = PointerPosition();
    // Aimed afresh each frame, so he follows the pointer if it moves.
    _trans->LookAt(pointer);
    if (platform::Distance(_trans->position(), pointer) < kLegByeReach) myStatus = Status::Fielding;
}

void Bowler::PrepareForCatching() {
    // A ball that has bounced or is no longer live fails this test, and he stays in this state
    // until something else, such as Reset, changes it.
    if (platform::Distance(BallPosition(), _trans->position()) < kCatchNear && !BallGrounded() &&
        CurrentBallState() == BallState::Active) {
        myStatus = Status::Catching;
    }
}

platform::Routine Bowler::CatchNormal() {
    myStatus = Status::None;
    const std::uint32_t serial = ballSerial_;
    // The gap between the ball and its pointer at this moment picks the catch animation: 4.2 gives
    // 0, 3.2 gives 2, 2.7 gives 3, and 2.5 or less keeps 5. Id 4 is not used.
    const float h = platform::Distance(BallPosition(), PointerPosition());
    int id = 5;
    if (h > 4.f) {
        id = 0;
    } else if (h > 3.5f) {
        id = 1;
    } else if (h > 3.f) {
        id = 2;
    } else if (h > 2.5f) {
        id = 3;
    }
    if (GamePlay* play = GamePlay::Inst) {
        play->CatchID = id;
        play->FielderToBActive = name();
    }
    FieldingCommon::FireNumbered(animator.get(), "C", id, 0, 5);
    CricketEventManager::SwitchFielder();
    // The attempt belongs to this ball: it ends when the ball is no longer live or the next ball begins.
    while (platform::Distance(BallPosition(), _trans->position()) >= kCatchTake) {
        co_await platform::WaitForSeconds{0.f};
        if (serial != ballSerial_ || CurrentBallState() != BallState::Active) co_return;
    }
    GatherBall();
    SetBallInHand(true);
    if (FieldingCommon::NoBallOrFreeHit()) {
        // A no-ball or a free hit: nobody is caught.
        if (RunOn()) {
            if (animator) animator->SetInteger("TH", 1);
            StartCoroutine(LookAtStump("bat"));
            SetBallState(BallState::InHand);
        } else {
            FieldingCommon::EndBall(*this, "CatchNormal 3-" + name(), 1.f);
        }
        co_return;
    }
    co_await platform::WaitForSeconds{0.75f};
    // The next ball may have begun during the pause; going on would record a wicket against it.
    if (serial != ballSerial_) co_return;
    // The ball counts as fielded, not caught, if it is grounded or the catch cannot be given, and
    // play goes on as after a normal pick-up.
    if (BallGrounded() || !FieldingCommon::CatchCanBeGiven(1)) {
        SetBallState(BallState::InHand);
        if (RunOn()) {
            if (animator) animator->SetInteger("TH", 1);
            StartCoroutine(LookAtStump("bat"));
        } else {
            FieldingCommon::EndBall(*this, "CatchNormal 2-" + name(), 1.f);
        }
        co_return;
    }
    FieldingCommon::FireNumbered(animator.get(), "G", GS::Inst ? GS::Inst->CatchGestureID : 0, 1, 5);
    CricketEventManager::PlayGestures("", "G2");
    // Dead, not InHand, so a ThrowBallToStump that still arrives after the catch does nothing.
    SetBallState(BallState::Dead);
    if (GamePlay* play = GamePlay::Inst) play->WktTyp = WicketType::caught;
    FieldingCommon::CheerUnlessUserBats();
    MatchRequests::SendOutEventToServer(WicketType::caught);
    FieldingCommon::EndBall(*this, "CatchNormal 1-" + name(), 2.f);
}

platform::Routine Bowler::LookAtStump(std::string end) {
    return FieldingCommon::FaceStumps(_trans, end == "bat", 1.f);
}

void Bowler::ThrowBallToStump() {
    // Only a ball in his hand can be thrown.
    if (CurrentBallState() != BallState::InHand) return;
    // Swaps the ball drawn in the hand for the real one before it is thrown.
    SetBallInHand(false);
    if (Ball* ball = Ball::Inst) ball->HideBall(false);
    FieldingCommon::ThrowAtBattingEnd(*this, "ThrowBallToStump-" + name());
}

void Bowler::MoveToStump() {
    myStatus = Status::GoToStump;
    MaxSpeed = 8.f;
    speedDelta = 1.f;
    if (animator) animator->SetTrigger("Field");
    const GamePlay* play = GamePlay::Inst;
    // Without a bowling end the target keeps its earlier value; if that is empty, OnGoToStump
    // gives up and parks him in None.
    if (play && play->BowlingEnd) target = FieldingCommon::RunToCreasePoint(*_trans, *play->BowlingEnd, false);
}

void Bowler::OnGoToStump() {
    if (!target) {
        myStatus = Status::None;
        return;
    }
    if (FieldingCommon::ThrowComingIn() && platform::Distance(BallPosition(), _trans->position()) < kThrowInReach) {
        // The throw reaches him on his way to the stumps: he takes it there rather than let it run on past.
        speedDelta = 0.f;
        myStatus = Status::Stumping;
        OnStumping();
        return;
    }
    if (platform::Distance(_trans->position(), target->position()) > kAtCrease) {
        MaxSpeed = 8.f;
        speedDelta = 1.f;
        _trans->LookAt(target->position());
        return;
    }
    speedDelta = 0.f;
    // Snaps him over the last half metre, so he waits exactly on the crease point, and then turns
    // him toward the landing target.
    _trans->SetPosition(target->position());
    if (TargetRegion* region = TargetRegion::Inst; region && region->LandingTarget) {
        _trans->LookAt(region->LandingTarget->position());
    }
    myStatus = Status::Stumping;
}

void Bowler::OnStumping() {
    // Until the throw is this close he stays in Stumping and tests again next frame.
    if (platform::Distance(BallPosition(), _trans->position()) >= kThrowInReach) return;
    if (Ball* ball = Ball::Inst) ball->HideBall(true);
    SetBallState(BallState::Dead);
    SetBallInHand(true);
    // Set before the run-out check starts, because that check may move him to Apeal, which has to
    // stand.
    myStatus = Status::None;
    if (RunOn()) {
        platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.7f, [this](float val) { OnRotate(val); });
        StartCoroutine(CheckForRunOut(0.f, false));
    } else {
        if (animator) animator->SetTrigger("S1");
        myStatus = Status::Ideal;
        // With no run on he is idle again at once, and half a second later plays an idle action.
        iaInterval = 0.5f;
    }
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->myStatus = WicketKeeper::Status::Active;
    FieldingCommon::EndBall(*this, "OnStumping " + name(), 1.f);
}

platform::Routine Bowler::CheckForRunOut(float wait, bool isdh) {
    // Recorded before the wait, so others can read it while the decision is pending. Reset clears
    // it.
    isDirectHit = isdh;
    co_await platform::WaitForSeconds{wait};
    if (Ball* ball = Ball::Inst) ball->HideBall(true);
    // The callback is what makes the run-out this bowler's: it declares it at the bowling end and
    // starts his appeal.
    FieldingCommon::DecideRunOut(animator.get(), isdh, [this](bool direct) { CheckWhenBatsmanNotInCrease(direct); });
}

void Bowler::CheckWhenBatsmanNotInCrease(bool isDirect) {
    GamePlay* play = GamePlay::Inst;
    FieldingCommon::DeclareRunOut(animator.get(), CameraTAG::BOWLER, play ? play->BowlingEnd.get() : nullptr, isDirect);
    myStatus = Status::Apeal;
}

void Bowler::OnApeal() {
    // A normalized time of 1 is the end of the clip, so he holds the appeal until the stumping
    // animation has practically finished.
    if (animator && animator->IsInState("Stumping") && animator->GetCurrentNormalizedTime() > 0.99f) {
        myStatus = Status::None;
    }
}

void Bowler::OnLBWApeal() {
    myStatus = Status::None;
    // Identity is the opposite heading to the 180 degrees of the run-up, so he turns right round
    // to appeal.
    _trans->SetRotation(platform::quat::identity);
    FieldingCommon::FireNumbered(animator.get(), "A", GS::Inst ? GS::Inst->LBWApealID : 0, 3, 4);
}

void Bowler::OnRotate(float /*val*/) {
    // The tween serves as a 0.7 second clock; its value is not used, and each call turns him a
    // step further toward the target's rotation.
    FieldingCommon::TurnTowardRotation(*_trans, target.get());
}
