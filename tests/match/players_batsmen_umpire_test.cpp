/*
 * Checks how the umpire closes a ball. Decide writes the result into shared state and calls
 * DisplayUmpireAction, which either starts a signal or, with nothing to show, asks for the next
 * ball at once. A signal keeps him Active until OnFinishAction returns him to Ideal, and the
 * request follows a second later. CheckOneBounce judges short balls beforehand, and
 * OnResetCurrentBall scores the ball and must do so once. Random choices are forced in the order
 * in which the code draws them, so an added or dropped draw shifts the ones after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/CricketEventManager.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/players/Bowler.h"
#include "match/players/LegUmpier.h"
#include "match/players/NonStriker.h"
#include "match/players/Umpire.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using batsmen_test::CameraLog;

namespace {

// The ball as the scoring leaves it for the decision.
struct Decision {
    // The defaults describe a dot ball with nothing to signal, so a case names only what differs
    // from that.
    BallType runs = BallType::Dot;
    BallExtraType extra = BallExtraType::none;
    RunExtraType bye = RunExtraType::none;
    WicketType wicket = WicketType::none;
    bool shortPitched = false;
    // Counts the present short ball too: it is 1 when the first is decided and 2 for the next.
    int warnings = 0;
};

// Writes every input on each call, including those left at their defaults, so nothing from an
// earlier decision remains. The action comes last because it decides from these fields.
void Decide(BatsmenScene& scene, const Decision& d) {
    GamePlay& play = *GamePlay::Inst;
    play.ballTyp = d.runs;
    play.ballExtraTyp = d.extra;
    play.runExtraTyp = d.bye;
    play.WktTyp = d.wicket;
    scene.gs().isOneBounce = d.shortPitched;
    scene.inning().NBWarning = d.warnings;
    Umpire::Inst->DisplayUmpireAction();
}

platform::Animator& UmpireAnimator() {
    return *Umpire::Inst->animator;
}

}  // namespace

TEST(UmpireSignal, EachDecisionSignalsAndItsEndAsksForTheNextBall) {
    struct Case {
        const char* what;
        Decision ball;
        std::vector<int> draws;  // forced random integers: the field-change draw, the six signal
        const char* trigger;
        int run, bye;
    };
    // An extra takes the trigger from a boundary: a four off a wide signals WD and a six off a
    // no-ball NB, with the boundary left in Run as 4 or 6. Bye is 1 only for the wide. A no-ball
    // likewise outranks not out. The forced 0 keeps the field unchanged after a quiet ball, and
    // for the plain six the draw of 2 picks S3.
    const Case cases[] = {
        {"four", {.runs = BallType::Four}, {}, "F1", 0, 0},
        {"four off a wide", {.runs = BallType::Four, .extra = BallExtraType::wd}, {}, "WD", 4, 1},
        {"four off a no-ball", {.runs = BallType::Four, .extra = BallExtraType::nb}, {}, "NB", 4, 0},
        {"six", {.runs = BallType::Six}, {2}, "S3", 0, 0},
        {"six off a no-ball", {.runs = BallType::Six, .extra = BallExtraType::nb}, {}, "NB", 6, 0},
        {"wide", {.extra = BallExtraType::wd}, {0}, "WD", 0, 0},
        {"no-ball", {.runs = BallType::One, .extra = BallExtraType::nb}, {0}, "NB", 0, 0},
        {"not out", {.wicket = WicketType::notout}, {0}, "NO", 0, 0},
        {"not out on a no-ball", {.extra = BallExtraType::nb, .wicket = WicketType::notout}, {0}, "NB", 0, 0},
        {"byes", {.runs = BallType::Two, .bye = RunExtraType::bye}, {0}, "B1", 0, 0},
        {"leg byes", {.runs = BallType::One, .bye = RunExtraType::legbye}, {0}, "B2", 0, 0},
        {"first short ball", {.shortPitched = true, .warnings = 1}, {0}, "NBW", 0, 0},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        CameraLog cameras;
        for (const int draw : c.draws) scene.random().ForceInts({draw});
        // The requests are compared with this count, so what the scene's own setup may have asked
        // for does not matter.
        const int before = scene.newBallRequests();
        Decide(scene, c.ball);
        EXPECT_EQ(Umpire::Inst->_myStatus, Umpire::Status::Active) << c.what;
        EXPECT_TRUE(UmpireAnimator().IsTriggerSet(c.trigger)) << c.what;
        EXPECT_EQ(UmpireAnimator().GetInteger("Run"), c.run) << c.what;
        EXPECT_EQ(UmpireAnimator().GetInteger("Bye"), c.bye) << c.what;
        EXPECT_TRUE(cameras.Saw(CameraTAG::UMPIRE)) << c.what;
        // Nothing may be asked for while the signal is still playing.
        EXPECT_EQ(scene.newBallRequests(), before) << c.what;
        // The signal's clip ends with OnFinishAction; the next ball is asked for one second later.
        ASSERT_TRUE(scene.RunUntil([&] { return Umpire::Inst->_myStatus == Umpire::Status::Ideal; }, 3.0)) << c.what;
        // Run and Bye go back to 0 with the end of the signal, otherwise the next one would start
        // with this ball's values.
        EXPECT_EQ(UmpireAnimator().GetInteger("Run"), 0) << c.what;
        EXPECT_EQ(UmpireAnimator().GetInteger("Bye"), 0) << c.what;
        EXPECT_FALSE(scene.gs().isOneBounce) << c.what;
        // Still unchanged on the frame where he turns Ideal, which shows that the request is
        // delayed and not part of the end event.
        EXPECT_EQ(scene.newBallRequests(), before) << c.what;
        EXPECT_TRUE(scene.RunUntil([&] { return scene.newBallRequests() == before + 1; }, 1.1)) << c.what;
        // Two more seconds give a duplicate request time to turn up.
        scene.world().RunFor(2.0);
        EXPECT_EQ(scene.newBallRequests(), before + 1) << c.what << ": one next ball per signal";
    }
}

TEST(UmpireSignal, WarningIsGivenOnceAnInningsThenShortBallsAreNoBalls) {
    BatsmenScene scene;
    scene.random().ForceInts({0});
    Decide(scene, {.shortPitched = true, .warnings = 1});
    EXPECT_TRUE(UmpireAnimator().IsTriggerSet("NBW"));
    // Giving the warning moves the count from 1 to 2, so it cannot be given again, and the ball
    // itself remains legal.
    EXPECT_EQ(scene.inning().NBWarning, 2);
    EXPECT_EQ(GamePlay::Inst->ballExtraTyp, BallExtraType::none);

    // The first scene is still alive in this scope, but from here on the Inst pointers have to
    // answer for this one.
    BatsmenScene later;
    later.random().ForceInts({0});
    Decide(later, {.shortPitched = true, .warnings = 2});
    EXPECT_TRUE(UmpireAnimator().IsTriggerSet("NB"));
    EXPECT_EQ(GamePlay::Inst->ballExtraTyp, BallExtraType::nb);
}

TEST(UmpireSignal, NothingToSignalAsksForTheNextBallAtOnce) {
    struct Case {
        const char* what;
        Decision ball;
    };
    // Runs off the bat have no signal of their own, and a leg bye is signalled only if the ball
    // brought a run, as the third row keeps the default Dot.
    const Case cases[] = {
        {"dot", {}},
        {"two runs", {.runs = BallType::Two}},
        {"leg bye that brought no run", {.bye = RunExtraType::legbye}},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        scene.random().ForceInts({0});
        Decide(scene, c.ball);
        EXPECT_EQ(Umpire::Inst->_myStatus, Umpire::Status::Ideal) << c.what;
        // No time has advanced, so the request must have been made inside the call, without the
        // second's delay that follows a signal.
        EXPECT_EQ(scene.newBallRequests(), 1) << c.what;
    }
}

TEST(UmpireSignal, FieldIsRethoughtThreeTimesInTenAfterAQuietBallAndAlwaysAfterABoundaryOrAnOut) {
    struct Case {
        const char* what;
        Decision ball;
        std::initializer_list<int> draws;
        // 0 stands for a field that must stay as it was.
        int field;
    };
    // After a single the first draw decides and the second names the field: 7 lets the 4 through,
    // 6 does not. A four skips the deciding draw, so its only value is the field. An out off a dot
    // ball still takes that draw, and the field changes although 0 alone would have kept it.
    const Case cases[] = {
        {"single, draw 7", {.runs = BallType::One}, {7, 4}, 4},
        {"single, draw 6", {.runs = BallType::One}, {6, 4}, 0},
        {"four", {.runs = BallType::Four}, {4}, 4},
        {"out off a dot ball", {.wicket = WicketType::caught}, {0, 4}, 4},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        const int before = GroundView::Inst->fildID;
        scene.random().ForceInts(c.draws);
        Decide(scene, c.ball);
        EXPECT_EQ(GroundView::Inst->fildID, c.field == 0 ? before : c.field) << c.what;
    }
}

TEST(UmpireSignal, BothUmpiresEndEventsMakeOneReaction) {
    BatsmenScene scene;
    Decide(scene, {.runs = BallType::Four});
    LegUmpier* leg = platform::GameObject::Find("LegUmpire")->GetComponent<LegUmpier>();
    // Both end events arrive with no time between them. The first uses the signal up, so the
    // second must not schedule another request.
    Umpire::Inst->OnFinishAction();
    leg->OnFinishAction();
    scene.world().RunFor(1.1);
    EXPECT_EQ(scene.newBallRequests(), 1);
}

TEST(UmpireSignal, EndEventsAreIgnoredDuringTheOpeningCameraAndWithNoSignalPlaying) {
    BatsmenScene scene;
    Umpire::Inst->OnFinishAction();
    // Long enough for the one-second delay, so a count of 0 means that nothing was scheduled.
    scene.world().RunFor(1.1);
    EXPECT_EQ(scene.newBallRequests(), 0);
    Decide(scene, {.runs = BallType::Four});
    // Raised only after the signal has started: the end event is then ignored and the signal stays
    // open, which is why he remains Active.
    CameraMovements::Inst->isStartupAnim = true;
    Umpire::Inst->OnFinishAction();
    EXPECT_EQ(Umpire::Inst->_myStatus, Umpire::Status::Active);
}

TEST(UmpireShortBall, FirstShortBallIsWarnedEveryLaterOneIsANoBall) {
    BatsmenScene scene({.mode = GameMode::Online, .playingRobot = false});
    GamePlay& play = *GamePlay::Inst;
    PitchMark& mark = *PitchMark::Inst;
    // Moves the pitch mark along z only, the coordinate that decides here: -4 is judged short and
    // -10 is not.
    const auto markAt = [&](float z) {
        const platform::Vector3 at = mark.transform()->position();
        mark.transform()->SetPosition({at.x, at.y, z});
    };
    markAt(-4.f);
    Umpire::Inst->CheckOneBounce();
    EXPECT_TRUE(scene.gs().isOneBounce);
    EXPECT_EQ(UmpireAnimator().GetInteger("ONEBNC"), 1);
    EXPECT_EQ(scene.inning().NBWarning, 1);
    EXPECT_EQ(play.ballExtraTyp, BallExtraType::none);
    // The same mark judged again stands for the next short ball: the count rises to 2 and this
    // time the ball becomes a no-ball.
    Umpire::Inst->CheckOneBounce();
    EXPECT_EQ(scene.inning().NBWarning, 2);
    EXPECT_EQ(play.ballExtraTyp, BallExtraType::nb);
    // A ball already a no-ball is not judged again.
    Umpire::Inst->CheckOneBounce();
    EXPECT_EQ(scene.inning().NBWarning, 2);
    // Three calls but two relays: the one that found a no-ball already given sent nothing.
    EXPECT_EQ(scene.Relays("ONBC").size(), 2u);
    markAt(-10.f);
    // The no-ball has to be cleared first, or the check would pass over this ball and leave
    // isOneBounce raised from before.
    play.ballExtraTyp = BallExtraType::none;
    Umpire::Inst->CheckOneBounce();
    EXPECT_FALSE(scene.gs().isOneBounce);
    EXPECT_EQ(UmpireAnimator().GetInteger("ONEBNC"), 0);
}

TEST(UmpireShortBall, RelayedOnlyInLiveModes) {
    BatsmenScene scene;
    const platform::Vector3 at = PitchMark::Inst->transform()->position();
    PitchMark::Inst->transform()->SetPosition({at.x, at.y, -2.f});
    Umpire::Inst->CheckOneBounce();
    // The ball is judged as it is online; only the relay is absent.
    EXPECT_TRUE(scene.gs().isOneBounce);
    EXPECT_TRUE(scene.Relays("ONBC").empty());
}

TEST(UmpireMarks, LegByeRunsAndRunOutOnANoBallAreMarkedForTheSignal) {
    BatsmenScene scene;
    GamePlay& play = *GamePlay::Inst;
    play.runExtraTyp = RunExtraType::legbye;
    // A leg bye without a run leaves Bye at 0; the same call with one run sets it to 2.
    play.ballTyp = BallType::Dot;
    Umpire::Inst->SetBYEPointer();
    EXPECT_EQ(UmpireAnimator().GetInteger("Bye"), 0);
    play.ballTyp = BallType::One;
    Umpire::Inst->SetBYEPointer();
    EXPECT_EQ(UmpireAnimator().GetInteger("Bye"), 2);
    // The ball is not a no-ball yet, so this call must leave RONB alone; the repeat after the
    // change sets it to 1.
    Umpire::Inst->SetRunOutWithNB();
    EXPECT_EQ(UmpireAnimator().GetInteger("RONB"), 0);
    play.ballExtraTyp = BallExtraType::nb;
    Umpire::Inst->SetRunOutWithNB();
    EXPECT_EQ(UmpireAnimator().GetInteger("RONB"), 1);
}

TEST(UmpireIdle, MovesOnTheFirstIdleFrameOfTheBowlerThenEveryTwentyToTwentyFourSeconds) {
    for (const BowlingSide side : {BowlingSide::Left, BowlingSide::Right}) {
        BatsmenScene scene;
        GamePlay::Inst->bowlingSide = side;
        Bowler::Inst->myStatus = Bowler::Status::Running;
        // Makes the movement due at once, so that the bowler's running is all that holds it back.
        Umpire::Inst->iaInterval = 0.f;
        scene.Step();
        EXPECT_EQ(UmpireAnimator().GetInteger("IA"), 0);
        // The wait until the next movement, taken from the 20 to 24 second range; it must be
        // forced before the step that starts the first one.
        scene.random().ForceInts({22});
        Bowler::Inst->myStatus = Bowler::Status::Ideal;
        scene.Step();
        // The side picks the movement: 11 when the bowler comes from the left, 1 from the right.
        EXPECT_EQ(UmpireAnimator().GetInteger("IA"), side == BowlingSide::Left ? 11 : 1);
        EXPECT_FLOAT_EQ(UmpireAnimator().GetLayerWeight(2), 1.f);
        // The movement is over after 3 s, with IA and the weight of layer 2 both back at 0.
        scene.world().RunFor(3.05);
        EXPECT_EQ(UmpireAnimator().GetInteger("IA"), 0);
        EXPECT_FLOAT_EQ(UmpireAnimator().GetLayerWeight(2), 0.f);
        // The 22 s run from the start of the first movement: 3.05 + 18.5 = 21.55 s is still too
        // early, and a further 0.6 s makes 22.15 s.
        scene.world().RunFor(18.5);
        EXPECT_EQ(UmpireAnimator().GetInteger("IA"), 0);
        scene.world().RunFor(0.6);
        EXPECT_NE(UmpireAnimator().GetInteger("IA"), 0);
    }
}

TEST(EndOfBall, RoutineCancelsTheWatchdogWaitsThenScoresTheBallAndTurnsTheDirectionBack) {
    BatsmenScene scene;
    // Arms the timeout, the run camera, the pointer and a 40 degree turn first, so that each has
    // something to undo.
    BowlingController::Inst->SetTUTTimerLocal();
    BattingController::Inst->SetRunCamera(true);
    GroundView::Inst->ShowDirectionPointer(true);
    GroundView::Inst->regionPointer->SetLocalEulerAngles({0.f, 40.f, 0.f});
    GamePlay::Inst->ballTyp = BallType::One;
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("test", 0.5f));
    // Checked before time advances: the routine cancels the timeout and hides the pointer ahead of
    // its first wait.
    EXPECT_FALSE(BowlingController::Inst->IsInvoking("CheckTimeOut"));
    EXPECT_FALSE(GroundView::Inst->isDirectionPointerShown());
    // Just short of the 0.5 s wait, so the run camera is still on; 0.1 s later it must be off.
    scene.world().RunFor(0.45);
    EXPECT_TRUE(BattingController::Inst->RunCam->enabled());
    scene.world().RunFor(0.1);
    EXPECT_FALSE(BattingController::Inst->RunCam->enabled());
    // The engine's reset waits one second of game time before it scores the ball.
    EXPECT_EQ(scene.inning().overBalls, 0);
    // Scoring is due at 0.5 + 1 = 1.5 s and the clock now stands at 1.55 s.
    scene.world().RunFor(1.0);
    EXPECT_EQ(scene.inning().overBalls, 1);
    EXPECT_EQ(scene.inning().score, 1);
    // Still turned when the ball is scored; the direction swings back to 0 during the next second.
    EXPECT_NE(GroundView::Inst->regionPointer->localEulerAngles().y, 0.f);
    scene.world().RunFor(1.1);
    EXPECT_NEAR(GroundView::Inst->regionPointer->localEulerAngles().y, 0.f, 1e-3f);
}

TEST(EndOfBall, SecondEnderOfTheSameBallIsRefusedSoTheBallCountsOnce) {
    BatsmenScene scene;
    GamePlay::Inst->ballTyp = BallType::One;
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("stumps", 1.f));
    // Its wait is shorter, so it would finish first if it were let in. The ball belongs to
    // whichever routine started first, not to the quickest.
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("keeper", 0.f));
    scene.world().RunFor(4.0);
    EXPECT_EQ(scene.inning().overBalls, 1);
    EXPECT_EQ(scene.inning().score, 1);
}

TEST(EndOfBall, FinishedInningsIsNotScoredAgain) {
    BatsmenScene scene;
    scene.inning().isFinished = true;
    GamePlay::Inst->ballTyp = BallType::One;
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("test", 0.f));
    scene.world().RunFor(3.5);
    EXPECT_EQ(scene.inning().overBalls, 0);
    // A finished innings must not ask for another ball either.
    EXPECT_EQ(scene.newBallRequests(), 0);
}

// Seen from behind the bowler the umpire must not stand in front of the bowler's end of the pitch: he stands off
// the pitch strip on the non-striker's side, away from the bowler's run-up, and changes side with the bowler.
TEST(UmpireStand, OffThePitchOnTheNonStrikersSideOfEachBowlingSide) {
    // One scene serves both sides, so the second pass also checks that he crosses over when the
    // bowler does.
    BatsmenScene scene;
    constexpr float kPitchHalfWidth = 1.525f;
    for (const BowlingSide side : {BowlingSide::Right, BowlingSide::Left}) {
        // Has to be set before the two placing calls, whose outcome depends on the side.
        GamePlay::Inst->bowlingSide = side;
        CricketEventManager::SetBowlerPosition();
        NonStriker::Inst->ResetPos();
        const float umpire = Umpire::Inst->transform()->position().x;
        const float bowler = Bowler::Inst->transform()->position().x;
        const float partner = NonStriker::Inst->transform()->position().x;
        EXPECT_GT(std::abs(umpire), kPitchHalfWidth) << "side " << static_cast<int>(side);
        // A positive product means that both stand on the same side of the middle line, a negative
        // one on opposite sides; a zero would fail either check.
        EXPECT_GT(umpire * partner, 0.f) << "side " << static_cast<int>(side);
        EXPECT_LT(umpire * bowler, 0.f) << "side " << static_cast<int>(side);
    }
}
