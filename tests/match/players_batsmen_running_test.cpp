/*
 * Tests the running between the ends: how the two batsmen swap places, when a run is counted, and
 * how wickets, throws, training, the robot and a live opponent change that. Most tests mark the
 * ball as struck and in play, call the striker's Run, and advance simulated time until a condition
 * holds or a limit passes. The striker is reported in his crease before his movement ends, and the
 * run is counted after that; several checks rest on this gap. Live tests also read the messages
 * relayed to the opponent.
 */
#include <gtest/gtest.h>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/WicketKeeper.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/BattingController.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using platform::Vector3;

namespace {

using ButtonState = BattingController::ControlButtonState;

Vector3 StrikerAt() {
    return BatsMan::Inst->transform()->position();
}
float PartnerZ() {
    return NonStriker::Inst->transform()->position().z;
}

// A struck ball still in play.
void BallInPlay() {
    // Sets the state directly, without a delivery or a stroke, and does not move the ball. A test
    // that cares about the ball's distance has to place it itself.
    GamePlay::Inst->ballState = BallState::Active;
    BatsMan::Inst->isHitted = true;
}

bool RunCompleted(BatsmenScene& scene, int runs) {
    // Tests for equality, so a count that jumped past the wanted number would wait out the 4
    // simulated seconds and return false.
    return scene.RunUntil([&] { return BatsMan::Inst->completedRun == runs; }, 4.0);
}

}  // namespace

TEST(Running, ThreeRunsAreCountedWithTheBatsmenSwappingEndsAndSlowingDown) {
    BatsmenScene scene;
    BallInPlay();
    BatsMan& striker = *BatsMan::Inst;
    struct Leg {
        Vector3 strikerStart;
        float partnerStart;
        float strikerEnd, partnerEnd, speed;
        ButtonState after;
    };
    // The striker covers 42 units on runs 1 and 3, from z -20 to 22, and 44 on run 2, from 22 to
    // -22, with the partner mirrored. Run 3 starts at -20 although run 2 ended at -22, so Run must
    // place both men before they set off. The speed falls by 3 a run, from 21 to 15, and after the
    // third run the button is no longer offered.
    const Leg legs[] = {
        {{-1.6f, 0.f, -20.f}, 20.f, 22.f, -22.f, 21.f, ButtonState::Run},
        {{-3.f, 0.f, 22.f}, -22.f, -22.f, 22.f, 18.f, ButtonState::Run},
        {{-1.6f, 0.f, -20.f}, 20.f, 22.f, -22.f, 15.f, ButtonState::None},
    };
    int runs = 0;
    for (const Leg& leg : legs) {
        striker.Run();
        // Read before time moves on, so the placing has to happen inside Run itself.
        EXPECT_NEAR(platform::Distance(StrikerAt(), leg.strikerStart), 0.f, 1e-4f) << "run " << runs + 1;
        EXPECT_FLOAT_EQ(PartnerZ(), leg.partnerStart) << "run " << runs + 1;
        EXPECT_FLOAT_EQ(striker.speed, leg.speed);
        EXPECT_EQ(striker.myStatus, BatsMan::Status::Running);
        ++runs;
        // The end positions mean nothing if the run did not finish, so the test stops here in that
        // case.
        ASSERT_TRUE(RunCompleted(scene, runs));
        EXPECT_NEAR(StrikerAt().z, leg.strikerEnd, 1e-3f);
        EXPECT_NEAR(PartnerZ(), leg.partnerEnd, 1e-3f);
        EXPECT_EQ(striker.myStatus, BatsMan::Status::InCrease);
        // The comparison works because the ball types for one, two and three runs have those same
        // integer values.
        EXPECT_EQ(static_cast<int>(GamePlay::Inst->ballTyp), runs);
        EXPECT_EQ(BattingController::Inst->cbState, leg.after) << "run " << runs;
    }
    // A fourth press on the same ball does nothing.
    striker.Run();
    scene.world().RunFor(2.5);
    EXPECT_EQ(striker.completedRun, 3);
    EXPECT_EQ(striker.myStatus, BatsMan::Status::InCrease);
}

// The run is counted, since the wait for a completed run of 1 succeeds, but it must not turn the
// four into a single.
TEST(Running, BoundaryAlreadyScoredKeepsItsValue) {
    BatsmenScene scene;
    BallInPlay();
    GamePlay::Inst->ballTyp = BallType::Four;
    BatsMan::Inst->Run();
    ASSERT_TRUE(RunCompleted(scene, 1));
    EXPECT_EQ(GamePlay::Inst->ballTyp, BallType::Four);
}

// The count stays at 0 here, so it cannot tell when a run has ended; the return of the Run button
// is waited for instead. Four presses go one past the usual limit of three, which a count of 0
// never reaches.
TEST(Running, TrainingNeverCountsARunAndOffersTheButtonAgain) {
    BatsmenScene scene({.mode = GameMode::Training});
    BallInPlay();
    for (int press = 0; press < 4; ++press) {
        BatsMan::Inst->Run();
        ASSERT_TRUE(scene.RunUntil([] { return BattingController::Inst->cbState == ButtonState::Run; }, 4.0));
        // Takes the button away again, or the next wait would be satisfied by the state left from
        // this run.
        BattingController::Inst->cbState = ButtonState::None;
        EXPECT_EQ(BatsMan::Inst->completedRun, 0);
    }
    EXPECT_EQ(GamePlay::Inst->ballTyp, BallType::Dot);
}

TEST(Running, BatsmanWithinReachOfTheEndIsHomeBeforeHisRunEnds) {
    BatsmenScene scene;
    BallInPlay();
    BatsMan::Inst->Run();
    ASSERT_TRUE(scene.RunUntil([] { return BatsMan::Inst->myStatus == BatsMan::Status::InCrease; }, 4.0));
    // Less than 5 units from an end at z 22 means that he is past z 17. He is still moving and the
    // run is not yet counted, so code that needs the finished run must not rely on InCrease.
    EXPECT_LT(platform::Distance(StrikerAt(), BatsMan::Inst->endPos), 5.f);
    EXPECT_TRUE(platform::Tween::IsTweening(*BatsMan::Inst->gameObject()));
    EXPECT_EQ(BatsMan::Inst->completedRun, 0);
}

TEST(Running, RunOutDuringARunLeavesItUncountedAndStopsBothBatsmen) {
    BatsmenScene scene;
    BallInPlay();
    BatsMan& striker = *BatsMan::Inst;
    striker.Run();
    scene.world().RunFor(0.5);
    // The wicket is set by hand in the middle of the run, without any stumps being broken.
    GamePlay::Inst->WktTyp = WicketType::runout;
    // Time goes on after the wicket so that a run counted late would still be seen.
    scene.world().RunFor(2.5);
    EXPECT_EQ(striker.completedRun, 0);
    EXPECT_EQ(GamePlay::Inst->ballTyp, BallType::Dot);
    EXPECT_NE(BattingController::Inst->cbState, ButtonState::Run);
    EXPECT_FALSE(platform::Tween::IsTweening(*NonStriker::Inst->gameObject()));
    EXPECT_FLOAT_EQ(striker.animator->GetFloat("Motion"), 0.f);
    EXPECT_FLOAT_EQ(NonStriker::Inst->anim->GetFloat("Motion"), 0.f);
}

TEST(Running, ThrowLetsTheBatsmanHeadingForThatEndDiveAndWidensTheReach) {
    struct Case {
        int completedBefore;  // 0: the run goes to the bowling end, 1: back to the batting end
        int throwEnd;
        int diveId;
        bool strikerDives;
        float reach;
    };
    // A throw to end 0 on the first run, or to end 1 on the second, is aimed at the end the
    // striker is heading for, so he dives; otherwise his partner does. In these rows dive 2 gives
    // a reach of 9 and dive 3 a reach of 10.
    const Case cases[] = {
        {0, 0, 2, true, 9.f},
        {0, 1, 3, false, 10.f},
        {1, 1, 2, true, 9.f},
        {1, 0, 3, false, 10.f},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        BallInPlay();
        scene.gs().BatsmanDiveID = c.diveId;
        BatsMan& striker = *BatsMan::Inst;
        // A throw before any run is not a dive.
        striker.SetDragAndDiveOptions(c.throwEnd);
        EXPECT_FALSE(striker.iscanDrag);
        striker.completedRun = c.completedBefore;
        striker.Run();
        striker.SetDragAndDiveOptions(c.throwEnd);
        // The flag raised by the throw drops when the dive begins, so its fall marks the moment at
        // which to read both animators.
        ASSERT_TRUE(scene.RunUntil([&] { return !striker.iscanDrag; }, 3.0));
        const float striking = striker.animator->GetFloat("Motion");
        const float backing = NonStriker::Inst->anim->GetFloat("Motion");
        // The diver's Motion takes the dive's number, while the other man keeps 1.
        EXPECT_FLOAT_EQ(c.strikerDives ? striking : backing, static_cast<float>(c.diveId));
        EXPECT_FLOAT_EQ(c.strikerDives ? backing : striking, 1.f);
        EXPECT_FLOAT_EQ(striker.reachDt, c.reach);
        EXPECT_LT(platform::Distance(StrikerAt(), striker.endPos), 15.f);
    }
}

TEST(Running, RobotRunsOnlyAfterAFarGroundStrokeThatWasNotPerfectlyTimed) {
    struct Case {
        const char* why;
        bool robotBats;
        float ballDistance;
        ShotType shot;
        BatsmanHitSelType timing;
        bool hitted;
        bool runs;
    };
    // The first row meets all the conditions. Each later row changes exactly one of them, so a
    // failure names the condition that was lost.
    const Case cases[] = {
        {"far ground stroke", true, 60.f, ShotType::Stroke, BatsmanHitSelType::EGood, true, true},
        {"the user bats", false, 60.f, ShotType::Stroke, BatsmanHitSelType::EGood, true, false},
        {"within 50 of the centre", true, 45.f, ShotType::Stroke, BatsmanHitSelType::EGood, true, false},
        {"lofted", true, 60.f, ShotType::Loft, BatsmanHitSelType::EGood, true, false},
        {"perfectly timed", true, 60.f, ShotType::Stroke, BatsmanHitSelType::Perfect, true, false},
        {"not struck", true, 60.f, ShotType::Stroke, BatsmanHitSelType::EGood, false, false},
    };
    for (const Case& c : cases) {
        // The robot bats when the user does not, hence the negation.
        BatsmenScene scene({.myBatting = !c.robotBats});
        GamePlay& play = *GamePlay::Inst;
        // The ball lies on the x axis, so its x is its distance from the centre: 60 is beyond the
        // limit of 50 and 45 is inside it.
        scene.PlaceBall({c.ballDistance, 0.5f, 0.f});
        play.ballState = BallState::Active;
        play.shotTyp = c.shot;
        play.ShotTimimgTyp = c.timing;
        BatsMan::Inst->isHitted = c.hitted;
        scene.Step(2);
        EXPECT_EQ(BatsMan::Inst->iscanRun, c.runs) << c.why;
        if (c.runs) {
            // He goes on running while the ball stays far, up to three.
            EXPECT_TRUE(scene.RunUntil([] { return BatsMan::Inst->completedRun == 3; }, 10.0)) << c.why;
        }
    }
}

TEST(Running, LiveRunsAgainstAHumanAreReportedWithTheCountBeforeTheRun) {
    struct Case {
        bool robot;
        bool myBatting;
        std::size_t reports;
    };
    // Reports are sent when the user bats against a human, one for each of the two runs. The other
    // two cases send none.
    for (const Case c : {Case{false, true, 2}, Case{false, false, 0}, Case{true, false, 0}}) {
        BatsmenScene scene({.mode = GameMode::Online, .myBatting = c.myBatting, .playingRobot = c.robot});
        BallInPlay();
        // Keep the robot's own decision out of it: the ball stays in the middle.
        BatsMan::Inst->Run();
        ASSERT_TRUE(RunCompleted(scene, 1));
        BatsMan::Inst->Run();
        ASSERT_TRUE(RunCompleted(scene, 2));
        const auto reports = scene.Relays("RS");
        ASSERT_EQ(reports.size(), c.reports);
        for (std::size_t i = 0; i < reports.size(); ++i) {
            // The first report carries 0 and the second 1, which is the count as each run began,
            // not as it ended.
            EXPECT_EQ(reports[i]["R"], static_cast<int>(i));
            EXPECT_EQ(reports[i]["RC"], "RC");
        }
    }
}

// The routine is given run 1 while that run is still under way. It notes the message at once but
// keeps normal speed at 0.5 seconds, and halves the time scale after the local count has reached
// 1.
TEST(Running, OpponentsRunOutSlowsTheGameOnceThisClientReachesThatRun) {
    BatsmenScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    BallInPlay();
    BatsMan& striker = *BatsMan::Inst;
    striker.Run();
    striker.StartCoroutine(striker.CheckRunningStatus(1));
    EXPECT_TRUE(striker.isReceivedRO);
    scene.world().RunFor(0.5);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    ASSERT_TRUE(RunCompleted(scene, 1));
    // Gives the routine a moment to notice the new count before the time scale is read.
    scene.world().RunFor(0.15);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
}

TEST(Running, OpponentsRunOutWithNoRunStartedEndsAtOnce) {
    BatsmenScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    BatsMan& striker = *BatsMan::Inst;
    const platform::RoutineHandle follower = striker.StartCoroutine(striker.CheckRunningStatus(0));
    EXPECT_TRUE(striker.isReceivedRO);
    // No run is under way and the number passed is 0, so there is nothing to wait for: the routine
    // finishes inside StartCoroutine and the game is never slowed.
    EXPECT_FALSE(follower.running());
    scene.world().RunFor(0.2);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

TEST(Running, KeeperBreakingTheStumpsRunsOutOnlyABatsmanShortOfHisGround) {
    for (const bool home : {false, true}) {
        BatsmenScene scene;
        BallInPlay();
        BatsMan& striker = *BatsMan::Inst;
        striker.completedRun = 1;  // the second run heads for the keeper's end
        striker.Run();
        // For the case short of his ground this holds as soon as he is running; for the home case
        // it waits until he is in his crease. The second may happen while he is still moving.
        scene.RunUntil([&] { return (striker.myStatus == BatsMan::Status::InCrease) == home; }, 3.0);
        WicketKeeper& keeper = *WicketKeeper::Inst;
        keeper.StartCoroutine(keeper.CheckForRunOut(0.f, false));
        scene.Step();
        EXPECT_EQ(GamePlay::Inst->WktTyp, home ? WicketType::none : WicketType::runout) << home;
        // The movement runs to its end in both cases, so the count below is final: 2 when he was
        // home, still 1 when he was run out.
        ASSERT_TRUE(scene.RunUntil([] { return !platform::Tween::IsTweening(*BatsMan::Inst->gameObject()); }, 3.0));
        EXPECT_EQ(striker.completedRun, home ? 2 : 1) << home;
    }
}
