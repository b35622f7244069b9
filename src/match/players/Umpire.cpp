/*
 * Takes a ball from its end to the request for the next one. OnResetCurrentBall lets one caller
 * through and starts GamePlay's reset; DisplayUmpireAction reads the scored result and either asks
 * for the next ball at once or plays a signal; OnFinishAction closes that signal and moves the
 * match on. Three members link these steps: isBallEnding shuts out later enders until
 * OnFieldReset, _myStatus says whether a signal is awaiting its end, and isCanShowBatsman makes
 * that end lead to the walk-off. Update separately watches for a ball lying still and times the
 * idle movements.
 */
#include "match/players/Umpire.h"

#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/BoundaryTrigger.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/FieldingCommon.h"
#include "match/players/PlayerAnimatorClock.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "Umpire";
constexpr int kIdleLayer = 2;

bool KeeperOnTheBall() {
    const WicketKeeper* keeper = WicketKeeper::Inst;
    return keeper && (keeper->myStatus == WicketKeeper::Status::Move || keeper->myStatus == WicketKeeper::Status::Pick);
}

void AskForNewField() {
    if (GroundView* map = GroundView::Inst) map->UpdateFieldID();
}

}  // namespace

void Umpire::RegisterMethods() {
    // These strings are the names the Invoke calls below use, so the two must stay equal;
    // "ReadyForNewBall" leads to RequestNewBall.
    platform::Methods::Register<Umpire>("OnFinishAction", &Umpire::OnFinishAction);
    platform::Methods::Register<Umpire>("ResetLayerWaight", &Umpire::ResetLayerWaight);
    platform::Methods::Register<Umpire>("ReadyForNewBall", &Umpire::RequestNewBall);
}

void Umpire::Awake() {
    animator = GetComponent<platform::Animator>();
    PlayerAnimatorClock::Apply(animator.get());
    _myStatus = Status::Ideal;
    // Zero lets the first idle movement start as soon as Update finds the bowler idle.
    iaInterval = 0.f;
}

void Umpire::OnEnable() {
    FieldingCommon::Listen(CricketEventManager::OnSetBowlerPos, this, &Umpire::StandForBowlingSide, true);
}

void Umpire::OnDisable() {
    // Must name the same event and handler as OnEnable, or the subscription would outlast the
    // enabled state.
    FieldingCommon::Listen(CricketEventManager::OnSetBowlerPos, this, &Umpire::StandForBowlingSide, false);
}

void Umpire::StandForBowlingSide() {
    // The bowler runs in at x 2 from the left side and at x -2 from the right; the non-striker stands opposite.
    const bool bowlerOnRight = GamePlay::Inst && GamePlay::Inst->bowlingSide == BowlingSide::Right;
    platform::Transform& self = *transform();
    const platform::Vector3 at = self.position();
    // The same sign as the non-striker's x: bowling from the right puts the umpire at 1.6 and the
    // non-striker at 3.5.
    self.SetPosition({bowlerOnRight ? kStandX : -kStandX, at.y, at.z});
}

void Umpire::Update() {
    // Runs before the bowler check, because a ball can come to rest while the bowler is missing or
    // busy.
    WatchBallAtRest(platform::Time::deltaTime());
    const Bowler* bowler = Bowler::Inst;
    if (!bowler || bowler->myStatus != Bowler::Status::Ideal) return;
    // Counts down only while the bowler is idle, so the wait pauses during a delivery instead of
    // running out in it.
    iaInterval -= platform::Time::deltaTime();
    if (iaInterval > 0.f) return;
    iaInterval = static_cast<float>(platform::Random::Range(20, 25));
    if (animator) {
        animator->SetLayerWeight(kIdleLayer, 1.f);
        const bool left = GamePlay::Inst && GamePlay::Inst->bowlingSide == BowlingSide::Left;
        animator->SetInteger("IA", left ? 11 : 1);
    }
    // The layer is lowered 3 seconds later, well inside the wait of at least 20 just drawn, so one
    // movement is over before the next begins.
    Invoke("ResetLayerWaight", 3.f);
}

void Umpire::WatchBallAtRest(float dt) {
    GamePlay* play = GamePlay::Inst;
    const Ball* ball = Ball::Inst;
    const BatsMan* striker = BatsMan::Inst;
    // All of this must hold on every frame of the wait. After 1.9 seconds of rest, a single frame
    // at speed 0.3 or with a fielder on the ball starts the count again from zero.
    const bool still = play && ball && ball->body && striker && striker->isHitted && ball->isGrounded &&
                       play->ballState == BallState::Active && !play->isThrowBack && !isBallEnding &&
                       platform::Magnitude(ball->body->velocity()) < kBallAtRestSpeed && !Fielder::AnyOnTheBall() &&
                       !KeeperOnTheBall();
    if (!still) {
        ballAtRestFor = 0.f;
        return;
    }
    ballAtRestFor += dt;
    if (ballAtRestFor < kBallAtRestWait) return;
    // Cleared before acting, so if the ball is still lying there after a fielder was sent, another
    // full wait passes before the next attempt.
    ballAtRestFor = 0.f;
    const platform::Vector3 at = FieldingCommon::PointerPosition();
    if (platform::Magnitude(at) > Fielder::kBoundaryRule) {
        platform::LogInfo(kLog, "ball at rest past the four line");
        BoundaryTrigger::CountBoundary(*this, "ball at rest");
        return;
    }
    if (Fielder* fielder = Fielder::NearestOnTheField(at)) {
        platform::LogInfo(kLog, "ball at rest; " + fielder->name() + " goes for it");
        fielder->ChaseBallAtRest();
        return;
    }
    platform::LogInfo(kLog, "ball at rest with no fielder; it ends there");
    // Together with isBallEnding, this keeps the watch from firing again on the same ball.
    play->ballState = BallState::Dead;
    StartCoroutine(OnResetCurrentBall("ball at rest", 1.f));
}

void Umpire::ResetLayerWaight() {
    if (!animator) return;
    animator->SetLayerWeight(kIdleLayer, 0.f);
    animator->SetInteger("IA", 0);
}

platform::Routine Umpire::OnResetCurrentBall(std::string sender, float wait) {
    if (isBallEnding) {
        // Two enders of one ball (say the stumps and the keeper): the first one decides.
        platform::LogInfo(kLog, "ball already ending; " + sender + " ignored");
        co_return;
    }
    // Like the check above, this returns before the flag is set; otherwise a late call would mark
    // the coming ball as ending and its real end would be refused.
    if (const BowlingController* bowling = BowlingController::Inst; bowling && bowling->isInitialized) {
        // The next ball is set up but not bowled yet: whatever ends "a ball" now belongs to the one already ended.
        platform::LogInfo(kLog, "no ball in play; " + sender + " ignored");
        co_return;
    }
    // Set before the first wait, so a second ender arriving during that wait already finds it.
    isBallEnding = true;
    platform::LogInfo(kLog, std::to_string(platform::Time::realtimeSinceStartup()) + " OnResetCurrentBall-->" + sender);
    if (BowlingController* bowling = BowlingController::Inst) bowling->ResetTUTTimerLocal();
    if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(false);
    // Real time, so slow motion does not stretch the pause.
    co_await platform::WaitForSecondsRealtime{wait};
    if (BattingController* batting = BattingController::Inst) batting->SetRunCamera(false);
    const MatchData* inning = GS::CurrentInning();
    if (inning && !inning->isFinished) {
        // Started on GamePlay and not awaited: the reset belongs to that object rather than to
        // whoever ended the ball, and the 2 seconds below run alongside it. A finished innings
        // starts no reset here.
        if (GamePlay* play = GamePlay::Inst) play->StartCoroutine(play->ResetBeforeThrowNewBall(1.f, false));
    }
    co_await platform::WaitForSecondsRealtime{2.f};
    if (BattingController* batting = BattingController::Inst) batting->ResetDirectionController();
}

void Umpire::DisplayUmpireAction() {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    MatchData* inning = GS::CurrentInning();
    if (!play || !gs || !inning) return;
    const bool wide = play->ballExtraTyp == BallExtraType::wd;
    const bool noBall = play->ballExtraTyp == BallExtraType::nb;
    const bool byesWithRuns = play->runExtraTyp != RunExtraType::none && play->ballTyp > BallType::Dot;
    const bool boundary = play->ballTyp > BallType::Three;
    const bool wicket = play->WktTyp != WicketType::none;
    // Whether there is anything to signal. A plain two gives false and the next ball is requested
    // at once; a leg bye that brought no run also gives false, unless another condition holds.
    const bool acts =
        play->ballExtraTyp != BallExtraType::none || byesWithRuns || boundary || wicket || gs->isOneBounce;
    // Must be set before a signal starts, since OnFinishAction ignores any call that finds the
    // status not active.
    _myStatus = acts ? Status::Active : Status::Ideal;
    if (gs->gameMode == GameMode::Training) {
        if (GroundView* map = GroundView::Inst) map->SetAreaHighlighter("");
    }
    if (play->ballTyp <= BallType::Two && platform::Random::Range(0, 10) >= 7) AskForNewField();
    if (!acts) {
        MatchRequests::ReadyForNewBall();
        return;
    }
    CricketEventManager::SetCamera(CameraTAG::UMPIRE);
    // Boundaries are decided first, so a four off a wide becomes the wide signal with Run 4 and
    // Bye 1, not a plain four. The integers are set before the trigger that uses them.
    if (boundary) {
        if (play->ballTyp == BallType::Four) {
            if (wide) {
                SetInt("Bye", 1);
                SetInt("Run", 4);
                Signal("WD");
            } else if (noBall) {
                SetInt("Run", 4);
                Signal("NB");
            } else {
                Signal("F1");
            }
        } else if (noBall) {
            SetInt("Run", 6);
            Signal("NB");
        } else {
            Signal("S" + std::to_string(platform::Random::Range(0, 3) + 1));
        }
        AskForNewField();
        return;
    }
    const WicketType wkt = play->WktTyp;
    if (wkt == WicketType::w || wkt == WicketType::caught || wkt == WicketType::lbw || wkt == WicketType::runout) {
        // Read when the signal ends: it turns the request for the next ball into the dismissed
        // batsman's walk-off.
        isCanShowBatsman = true;
        Signal("O1");
        AskForNewField();
        return;
    }
    // A not-out off a no-ball falls through to the no-ball signal. Here the end comes from a
    // timer; if the clip's event arrives as well, the later of the two finds the status already
    // reset and does nothing.
    if (wkt == WicketType::notout && !noBall) {
        Signal("NO");
        Invoke("OnFinishAction", 1.5f);
        return;
    }
    if (wide) {
        Signal("WD");
        return;
    }
    if (noBall) {
        Signal("NB");
        return;
    }
    if (byesWithRuns) {
        Signal(play->runExtraTyp == RunExtraType::legbye ? "B2" : "B1");
        return;
    }
    // What is left is the short-pitched ball: warned once an innings, then a no-ball.
    if (inning->NBWarning <= 1) {
        Signal("NBW");
        inning->NBWarning = 2;
    } else {
        play->ballExtraTyp = BallExtraType::nb;
        Signal("NB");
    }
}

void Umpire::Signal(std::string_view trigger) {
    platform::LogInfo(kLog, "signal " + std::string(trigger));
    if (animator) animator->SetTrigger(trigger);
}

void Umpire::SetInt(std::string_view name, int value) {
    if (animator) animator->SetInteger(name, value);
}

void Umpire::CheckOneBounce() {
    GS* gs = GS::Inst;
    GamePlay* play = GamePlay::Inst;
    const PitchMark* mark = PitchMark::Inst;
    MatchData* inning = GS::CurrentInning();
    if (!gs || !play || !mark || !inning) return;
    // Short means strictly beyond the limit: z -4 counts, z -5 does not. A delivery that is
    // already a no-ball is not counted as short as well.
    if (mark->transform()->position().z > -5.f && play->ballExtraTyp != BallExtraType::nb) {
        gs->isOneBounce = true;
        SetInt("ONEBNC", 1);
        inning->NBWarning += 1;
        // Called at release, so the no-ball is in place before the ball is scored and signalled.
        if (inning->NBWarning >= 2) play->ballExtraTyp = BallExtraType::nb;
        if (MatchRequests::IsServerMode()) MatchRequests::Relay({{"ev", "ONBC"}});
    } else {
        gs->isOneBounce = false;
        SetInt("ONEBNC", 0);
    }
}

void Umpire::SetRunOutWithNB() {
    if (GamePlay::Inst && GamePlay::Inst->ballExtraTyp == BallExtraType::nb) SetInt("RONB", 1);
}

void Umpire::SetBYEPointer() {
    const GamePlay* play = GamePlay::Inst;
    if (!play || play->ballExtraTyp == BallExtraType::nb) return;
    // The animator gets the numeric value of the extra's type; with no runs the integer stays as
    // it was.
    if (play->ballTyp > BallType::Dot) SetInt("Bye", static_cast<int>(play->runExtraTyp));
}

void Umpire::OnFinishAction() {
    // Both umpires' clips end with this event; the first call resets the status, so they make one reaction.
    if (CameraMovements::Inst && CameraMovements::Inst->isStartupAnim) return;
    if (_myStatus != Status::Active) return;
    platform::LogInfo(kLog, "OnFinishAction-->" + std::to_string(platform::Time::realtimeSinceStartup()));
    GS* gs = GS::Inst;
    if (isCanShowBatsman) {
        isCanShowBatsman = false;
        const MatchData* inning = GS::CurrentInning();
        // After a wicket on the last ball of the second innings there is no walk-off, and only
        // practice asks for another ball.
        const bool lastBallOfMatch = inning && inning->isSecondInning && gs && gs->isLastBallOfING;
        if (!lastBallOfMatch) {
            CricketEventManager::ResetPlayer();
            if (BatsmanOut) {
                platform::Instantiate(BatsmanOut);
            } else {
                platform::LogWarning(kLog, "no walk-off scene; the next ball follows");
                // The walk-off would normally carry the match on; without its template the next
                // ball has to be requested here, or play would stop.
                MatchRequests::ReadyForNewBall();
            }
        } else if (gs && gs->gameMode == GameMode::Practice) {
            MatchRequests::ReadyForNewBall();
        }
    } else {
        Invoke("ReadyForNewBall", 1.f);
    }
    // Cleared so the next signal does not inherit this one's values, such as Run 4 from a boundary
    // off a no-ball.
    SetInt("Run", 0);
    SetInt("Bye", 0);
    SetInt("RONB", 0);
    SetInt("ONEBNC", 0);
    if (animator) animator->SetTrigger("Reset");
    if (gs) gs->isOneBounce = false;
    _myStatus = Status::Ideal;
    // Starts the idle wait afresh, so no idle movement follows directly on a signal.
    iaInterval = static_cast<float>(platform::Random::Range(20, 25));
}

void Umpire::BatsmanEntryAction() {
    if (BatsmanEntry) {
        platform::Instantiate(BatsmanEntry);
    } else {
        platform::LogWarning(kLog, "no walk-in scene; the next ball follows");
        MatchRequests::ReadyForNewBall();
    }
}

// A member without arguments, so that the delayed call in OnFinishAction can reach the request by
// name.
void Umpire::RequestNewBall() {
    MatchRequests::ReadyForNewBall();
}
