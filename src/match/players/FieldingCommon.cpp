/*
 * Answers questions about the current ball and innings, and carries out the steps that several
 * fielding players share, from animation triggers to run-outs. It keeps no state of its own: the
 * helpers read the global match objects when they are called, so an answer holds only for that
 * moment. The longest path is the run-out. DecideRunOut asks JudgeRunOut for a ruling, lets the
 * caller's callback declare the wicket, then passes the same ruling to ReportRunOut.
 * ThrowAtBattingEnd starts such a check through the keeper, alongside the throw and the end of the
 * ball.
 */
#include "match/players/FieldingCommon.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

namespace FieldingCommon {

// Without an innings the answer is false, so callers act as if the local user were fielding;
// CheerUnlessUserBats, for one, then cheers.
bool UserBats() {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->isMyBatting;
}

platform::Vector3 BallPosition() {
    return Ball::Inst ? Ball::Inst->transform()->position() : platform::vec3::zero;
}

// The pointer held by the ball comes first, then the global one. The last resort is the ball
// itself, whose height need not be 0.
platform::Vector3 PointerPosition() {
    Ball* ball = Ball::Inst;
    if (ball && ball->ballPointer) return ball->ballPointer->transform()->position();
    return BallPointer::Inst ? BallPointer::Inst->transform()->position() : BallPosition();
}

bool BallGrounded() {
    return Ball::Inst && Ball::Inst->isGrounded;
}

BallState CurrentBallState() {
    return GamePlay::Inst ? GamePlay::Inst->ballState : BallState::Dead;
}

void SetBallState(BallState state) {
    if (GamePlay* play = GamePlay::Inst) play->ballState = state;
}

bool RunOn() {
    return BatsMan::Inst && BatsMan::Inst->iscanRun;
}

// The ball state is still InHand during a throw, so isThrowBack is what tells a ball in flight
// from a held one.
bool ThrowComingIn() {
    const GamePlay* play = GamePlay::Inst;
    return play && play->isThrowBack && play->ballState == BallState::InHand;
}

bool NoBallOrFreeHit() {
    const MatchData* inning = GS::CurrentInning();
    const GamePlay* play = GamePlay::Inst;
    return (inning && inning->isFreeHit) || (play && play->ballExtraTyp == BallExtraType::nb);
}

// The limit itself still allows a catch: with `maxWarnings` 2, a count of 2 passes and 3 refuses.
bool CatchCanBeGiven(int maxWarnings) {
    const MatchData* inning = GS::CurrentInning();
    return !NoBallOrFreeHit() && !(inning && inning->NBWarning > maxWarnings);
}

void SetAnimatorTimeBase(platform::Animator& animator) {
    switch (GS::CurrentMode()) {
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            animator.updateMode = platform::AnimatorUpdateMode::UnscaledTime;
            break;
        case GameMode::Practice:
        case GameMode::Endless:
        case GameMode::Training:
            animator.updateMode = platform::AnimatorUpdateMode::Normal;
            break;
        case GameMode::None:
            break;
    }
}

// The result speaks for the number only: an in-range number returns true even when the animator is
// null and nothing plays.
bool FireNumbered(platform::Animator* animator, std::string_view prefix, int number, int first, int last) {
    const std::string trigger = std::string(prefix) + std::to_string(number);
    if (number < first || number > last) {
        platform::LogWarning("Fielding", "no animation " + trigger + "; the value is out of range");
        return false;
    }
    if (animator) animator->SetTrigger(trigger);
    return true;
}

void EndBall(platform::Behaviour& host, const std::string& sender, float wait) {
    if (Umpire* umpire = Umpire::Inst) host.StartCoroutine(umpire->OnResetCurrentBall(sender, wait));
}

void CheerUnlessUserBats() {
    if (UserBats()) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlayCroudChears();
}

void SwitchCamera(platform::Camera* camera, CameraTAG tag) {
    if (camera) camera->SetEnabled(camera->gameObject()->name() == EnumName(tag));
}

void PlayEndOfMatchGesture(platform::Animator* animator, const std::string& typ, int firstWin) {
    if (!animator) return;
    if (typ == "win") {
        // The upper bound of Range is exclusive, so `firstWin` 3 draws 3, 4 or 5, which fits the
        // last number 5 given to FireNumbered.
        FireNumbered(animator, "G", platform::Random::Range(firstWin, 6), firstWin, 5);
    } else if (typ == "lose") {
        animator->SetTrigger(platform::Random::Range(0, 10) < 6 ? "SG2" : "SG1");
    }
}

platform::Routine HandCall(platform::Handle<platform::Animator> animator, int action) {
    co_await platform::WaitForSeconds{1.f};
    if (animator) animator->SetInteger("HandAction", action);
    co_await platform::WaitForSeconds{1.5f};
    // The handle is tested again after each wait, because the animator may have been destroyed in
    // the meantime.
    if (animator) animator->SetInteger("HandAction", 0);
}

platform::Routine FaceStumps(platform::Handle<platform::Transform> who, bool battingEnd, float delay) {
    co_await platform::WaitForSeconds{delay};
    // Looked up after the wait, not before, so he faces the stumps where they stand now, and a
    // match or player gone by then ends the routine quietly.
    const GamePlay* play = GamePlay::Inst;
    if (!play || !who) co_return;
    const platform::Handle<StumpControler>& stumps = battingEnd ? play->BattingEnd : play->BowlingEnd;
    if (stumps) who->LookAt(stumps->transform()->position());
}

platform::Transform* RunToCreasePoint(platform::Transform& runner, StumpControler& end, bool whenBallLeftTakeLeft) {
    const bool ballToHisLeft = runner.InverseTransformPoint(PointerPosition()).x < -1.f;
    // The equality covers both mirror cases. With the flag true, a pointer at local x -1.5 gives
    // LeftPoint and one at -0.5 RightPoint; with the flag false the two swap. The side is measured
    // before LookAt, which changes the runner's local axes.
    platform::Transform* point = ballToHisLeft == whenBallLeftTakeLeft ? end.LeftPoint.get() : end.RightPoint.get();
    if (point) runner.LookAt(point->position());
    return point;
}

void TurnTowardRotation(platform::Transform& who, const platform::Transform* target) {
    if (!target) return;
    // Each call covers a share of the angle still left, a tenth at a 0.02 s frame, so the turn
    // eases out and has to be repeated every frame.
    who.SetRotation(platform::Slerp(who.rotation(), target->rotation(), platform::Time::deltaTime() * 5.f));
}

bool StrikerStrandedDownTheTrack() {
    // Beyond this, down the pitch from where he takes guard, his feet are past the popping crease.
    constexpr float kOutOfGround = 1.f;
    const BatsMan* striker = BatsMan::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!striker || !inning || inning->FootWorkID <= 0) return false;
    if (striker->isHitted || striker->isBatTouch || striker->iscanRun || NoBallOrFreeHit()) return false;
    // With a guard at z 9, standing at 10.5 counts as stranded, while 10 exactly does not.
    return striker->transform()->position().z > striker->defPos.z + kOutOfGround;
}

RunOutRuling JudgeRunOut() {
    RunOutRuling ruling;
    const GameMode mode = GS::CurrentMode();
    if (mode == GameMode::Training) {
        ruling.judged = false;
        return ruling;
    }
    const BatsMan* striker = BatsMan::Inst;
    ruling.strikerShort = (striker && striker->iscanRun && striker->myStatus != BatsMan::Status::InCrease) ||
                          StrikerStrandedDownTheTrack();
    // Both ways of being short require a striker, so below this line the pointer is known to be
    // set.
    if (!ruling.strikerShort) return ruling;
    if (!MatchRequests::IsServerMode()) {
        ruling.declare = true;
        return ruling;
    }
    const MatchData* inning = GS::CurrentInning();
    // A missing innings counts as a robot opponent: the run-out is declared and reported, but not
    // relayed.
    const bool human = inning && !inning->isPlayingRobot;
    if (human && !UserBats()) {
        // The batting client decides; this client follows its report.
        ruling.declare = striker->isReceivedRO;
        return ruling;
    }
    // Reached in server mode against a robot, or when the local user bats against a human; this
    // client then decides by itself.
    ruling.declare = true;
    ruling.reportOut = true;
    ruling.relayRunOut = human;
    return ruling;
}

// Both flags are set only along with `declare`, so a ruling that declares nothing sends nothing.
// Against a human both messages go out, against a robot only the first.
void ReportRunOut(const RunOutRuling& ruling) {
    if (ruling.reportOut) MatchRequests::SendOutEventToServer(WicketType::runout);
    if (ruling.relayRunOut) {
        platform::Json data = platform::Json::object();
        data["ev"] = "RS";
        data["R"] = BatsMan::Inst ? BatsMan::Inst->completedRun : 0;
        data["RC"] = "RO";
        MatchRequests::Relay(std::move(data));
    }
}

void DecideRunOut(platform::Animator* animator, bool isDirectHit, const std::function<void(bool)>& declare) {
    // Judged once, before `declare` changes the match, so the reports match the decision.
    // `declare` must hold a callable, since calling an empty std::function throws.
    const RunOutRuling ruling = JudgeRunOut();
    if (!ruling.judged) return;
    if (ruling.declare) {
        declare(isDirectHit);
        ReportRunOut(ruling);
    } else if (!isDirectHit && animator) {
        animator->SetTrigger("S1");
    }
}

void DeclareRunOut(platform::Animator* animator, CameraTAG tag, StumpControler* end, bool isDirectHit) {
    CricketEventManager::PlayGestures("", "G2");
    CricketEventManager::SetCamera(tag);
    CheerUnlessUserBats();
    if (!isDirectHit && animator) animator->SetTrigger("S2");
    // A null `end` skips only the bails; the wicket is still recorded.
    if (end) end->OnStumping();
    if (GamePlay* play = GamePlay::Inst) play->WktTyp = WicketType::runout;
    if (Umpire* umpire = Umpire::Inst) umpire->SetRunOutWithNB();
}

void ThrowAtBattingEnd(platform::Behaviour& thrower, const std::string& sender) {
    GamePlay* play = GamePlay::Inst;
    if (!play || !play->BattingEnd) return;
    constexpr float kAngle = 8.f;
    constexpr float kStrength = 1.5f;
    constexpr float kRunOutCheckDelay = 0.2f;
    const platform::Vector3 stumps = play->BattingEnd->transform()->position();
    // Aimed at height 1 above the stumps' ground position, whatever the height of their own
    // transform.
    thrower.StartCoroutine(play->SimulateBallPathToCreaseEnd({stumps.x, 1.f, stumps.z}, kAngle, kStrength, {}, false));
    EndBall(thrower, sender, 1.f);
    // The ball flies at the batting end, so the run-out is judged there, whoever threw it.
    if (WicketKeeper* keeper = WicketKeeper::Inst)
        thrower.StartCoroutine(keeper->CheckForRunOut(kRunOutCheckDelay, true));
}

}  // namespace FieldingCommon
