/*
 * Takes dismissals from the wicket to the next ball and checks the walk-off, the walk-in, the
 * score and the cameras on the way. A test either moves the ball or the batsmen so that the engine
 * declares the wicket, or writes the kind of wicket into GamePlay and starts the umpire's end of
 * the ball. The engine is reached through its Inst pointers, so the scene is built first, and each
 * case in a loop gets a new one. Time moves only when a test steps or runs the world, so checks
 * can sit just before and just after a timed event.
 */
#include <gtest/gtest.h>

#include <memory>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsmanEntryOut.h"
#include "match/players/PlayerDress.h"
#include "match/players/WicketKeeper.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/ScoreBoard.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using batsmen_test::CameraLog;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr const char* kWalkOff = "BatsmanOut(Clone)";
constexpr const char* kWalkOn = "BatsmanEntry(Clone)";

GameObject* Scene(const char* name) {
    return GameObject::Find(name);
}

// A walk scene just made, before its start: it plays the built-in walk clips.
platform::Animator& WithKnownWalks(GameObject& walk, BatsmenWorld::Controller kind) {
    platform::Animator& animator = *walk.GetComponent<platform::Animator>();
    animator.SetController(BatsmenWorld::LeastController(kind));
    return animator;
}

// The ball ends through the umpire as a wicket of this kind.
void EndBallOut(WicketType wicket) {
    // OnResetCurrentBall is given only a text and a delay, so the kind of wicket has to be in
    // GamePlay before the coroutine starts.
    GamePlay::Inst->WktTyp = wicket;
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("test", 0.f));
}

// From the out signal to the next ball: the walk-off with its gesture, the walk-in, then the next ball.
void ExpectWalkOffWalkInThenNextBall(BatsmenScene& scene, const CameraLog& cameras) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(scene.RunUntil([] { return Scene(kWalkOff) != nullptr; }, 6.0));
    GameObject& walkOff = *Scene(kWalkOff);
    platform::Animator& walker = WithKnownWalks(walkOff, BatsmenWorld::Controller::WalkOff);
    // States are named by gesture number, so OutGestureID 2 is looked for as "O2". Callers need an
    // id within the range: 9 would play O1 and not match.
    const std::string gesture = "O" + std::to_string(scene.gs().OutGestureID);
    // The dismissed batsman's gesture starts half a second after the scene appears.
    scene.world().RunFor(0.4);
    // 0.4 s is short of the half second and 0.4 + 0.2 = 0.6 s is past it, so the two checks
    // enclose the start of the gesture.
    EXPECT_NE(walker.GetCurrentStateName(), gesture);
    scene.world().RunFor(0.2);
    EXPECT_EQ(walker.GetCurrentStateName(), gesture);
    EXPECT_TRUE(walkOff.GetComponentInChildren<platform::Camera>()->enabled());
    EXPECT_EQ(cameras.tags.back(), CameraTAG::NONE);
    EXPECT_EQ(scene.newBallRequests(), 0);
    ASSERT_TRUE(scene.RunUntil([] { return Scene(kWalkOn) != nullptr; }, 5.0));
    // The next batsman's gesture starts at once.
    EXPECT_TRUE(Scene(kWalkOn)->GetComponent<platform::Animator>()->IsTriggerSet(
        "E" + std::to_string(scene.gs().EntryGestureID)));
    EXPECT_EQ(scene.newBallRequests(), 0);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.newBallRequests() == 1; }, 5.0));
    EXPECT_EQ(cameras.tags.back(), CameraTAG::PITCHCAM);
    // The walks may outlast the request for a moment. After 1.1 s both must be gone, and the count
    // still at 1 shows that their removal asked for no second ball.
    scene.world().RunFor(1.1);
    EXPECT_EQ(Scene(kWalkOff), nullptr);
    EXPECT_EQ(Scene(kWalkOn), nullptr);
    EXPECT_EQ(scene.newBallRequests(), 1);
}

}  // namespace

TEST(Dismissal, BowledBatsmanWalksOffTheNextWalksInAndTheNextBallFollows) {
    BatsmenScene scene({.overs = 3});
    CameraLog cameras;
    scene.gs().OutGestureID = 2;
    scene.gs().EntryGestureID = 4;
    // The ball is set down at z -20 before play is Active, so the move to -21 is the one made in
    // live play. The wicket is already set when PlaceBall returns.
    scene.PlaceBall({0.f, 0.5f, -20.f});
    GamePlay::Inst->ballState = BallState::Active;
    scene.PlaceBall({0.f, 0.5f, -21.f});
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::w);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.inning().wicket == 1; }, 4.0));
    EXPECT_EQ(ScoreBoard::Inst->overStrip.back(), "w");
    // An animator clears a trigger once a transition takes it, so the signal shows either as the
    // trigger still set or as the state already entered.
    EXPECT_TRUE(Umpire::Inst->animator->IsTriggerSet("O1") || Umpire::Inst->animator->IsInState("O1"));
    ExpectWalkOffWalkInThenNextBall(scene, cameras);
}

TEST(Dismissal, CaughtBatsmanWalksOffWithTheBallsGesture) {
    for (const int gesture : {1, 3}) {
        BatsmenScene scene({.overs = 3});
        CameraLog cameras;
        scene.gs().OutGestureID = gesture;
        EndBallOut(WicketType::caught);
        ExpectWalkOffWalkInThenNextBall(scene, cameras);
        EXPECT_EQ(scene.inning().wicket, 1);
    }
}

TEST(Dismissal, GestureIdsFromOutsideTheirRangePlayTheFirstGesture) {
    BatsmenScene scene({.overs = 3});
    // One id lies above the range and one below it; both must fall back to 1, giving O1 and E1.
    scene.gs().OutGestureID = 9;
    scene.gs().EntryGestureID = -1;
    EndBallOut(WicketType::w);
    ASSERT_TRUE(scene.RunUntil([] { return Scene(kWalkOff) != nullptr; }, 6.0));
    platform::Animator& walker = WithKnownWalks(*Scene(kWalkOff), BatsmenWorld::Controller::WalkOff);
    scene.world().RunFor(0.6);
    EXPECT_EQ(walker.GetCurrentStateName(), "O1");
    ASSERT_TRUE(scene.RunUntil([] { return Scene(kWalkOn) != nullptr; }, 5.0));
    EXPECT_TRUE(Scene(kWalkOn)->GetComponent<platform::Animator>()->IsTriggerSet("E1"));
}

TEST(Dismissal, OutThatEndsTheFirstInningsPlaysTheWalkOffOnlyAndGoesStraightToTheNextBallStep) {
    BatsmenScene scene({.overs = 1});
    // Five balls of the only over are gone, so this one makes 5 + 1 = 6 and closes the innings,
    // which is why nobody walks in.
    scene.inning().overBalls = 5;
    EndBallOut(WicketType::w);
    ASSERT_TRUE(scene.RunUntil([] { return Scene(kWalkOff) != nullptr; }, 6.0));
    EXPECT_TRUE(scene.inning().isFinished);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.newBallRequests() == 1; }, 6.0));
    EXPECT_EQ(Scene(kWalkOn), nullptr);
    scene.world().RunFor(3.5);
    EXPECT_EQ(Scene(kWalkOn), nullptr);
}

TEST(Dismissal, OutOnTheLastBallOfTheMatchPlaysNoWalkOff) {
    struct Case {
        GameMode mode;
        int nextBalls;
    };
    // Both modes skip the walk-off, but only Practice goes on to ask for the next ball; Online
    // leaves the count at 0.
    for (const Case c : {Case{GameMode::Practice, 1}, Case{GameMode::Online, 0}}) {
        BatsmenScene scene({.mode = c.mode, .overs = 1});
        scene.inning().isSecondInning = true;
        scene.gs().prevInningInfo = std::make_shared<MatchData>();
        scene.gs().prevInningInfo->score = 50;
        scene.gs().isLastBallOfING = true;
        GamePlay::Inst->WktTyp = WicketType::caught;
        // The signal is called directly, without OnResetCurrentBall, so the test waits for the
        // umpire's status to be Ideal. The further 1.5 s would let a walk-off appear if one had
        // been started.
        Umpire::Inst->DisplayUmpireAction();
        ASSERT_TRUE(scene.RunUntil([] { return Umpire::Inst->_myStatus == Umpire::Status::Ideal; }, 3.0));
        scene.world().RunFor(1.5);
        EXPECT_EQ(Scene(kWalkOff), nullptr) << static_cast<int>(c.mode);
        EXPECT_EQ(scene.newBallRequests(), c.nextBalls) << static_cast<int>(c.mode);
    }
}

TEST(Dismissal, RunOutAtEitherEndWhileRunningEndsInTheWalkOff) {
    for (const bool battingEnd : {false, true}) {
        BatsmenScene scene({.overs = 3});
        CameraLog cameras;
        GamePlay::Inst->ballState = BallState::Active;
        BatsMan& striker = *BatsMan::Inst;
        striker.isHitted = true;
        if (battingEnd) {
            // One run already made: the second heads for the keeper's end.
            striker.completedRun = 1;
            // Set to agree with completedRun. The score checked below is then 1, while the case at
            // the bowler's end, with no run completed, gives 0.
            GamePlay::Inst->ballTyp = BallType::One;
        }
        striker.Run();
        scene.world().RunFor(0.5);
        ASSERT_EQ(striker.myStatus, BatsMan::Status::Running);
        if (battingEnd) {
            // The keeper takes the throw and breaks the stumps with the batsmen short.
            WicketKeeper::Inst->StartCoroutine(WicketKeeper::Inst->CheckForRunOut(0.f, false));
            // The keeper's check is a coroutine even with a delay of 0; this step gives it a frame
            // to reach its verdict.
            scene.Step();
        } else {
            // The bowler's run-out at his end is declared the same way.
            GamePlay::Inst->WktTyp = WicketType::runout;
        }
        ASSERT_EQ(GamePlay::Inst->WktTyp, WicketType::runout) << battingEnd;
        Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("run out", 1.f));
        ASSERT_TRUE(scene.RunUntil([&] { return scene.inning().wicket == 1; }, 4.0)) << battingEnd;
        // The run under way when the stumps were broken does not count.
        EXPECT_EQ(scene.inning().score, battingEnd ? 1 : 0) << battingEnd;
        ExpectWalkOffWalkInThenNextBall(scene, cameras);
    }
}

TEST(Dismissal, KeeperStumpingOutsOnlyAStrikerWhoSetOffForARun) {
    for (const bool setOff : {false, true}) {
        BatsmenScene scene;
        GamePlay::Inst->ballState = BallState::Active;
        BatsMan& striker = *BatsMan::Inst;
        // Out of his ground after footwork, whether or not a run was started.
        striker.myStatus = BatsMan::Status::Active;
        striker.transform()->SetPosition({0.f, 0.f, -15.f});
        if (setOff) {
            striker.isHitted = true;
            striker.Run();
            scene.world().RunFor(0.3);
        }
        WicketKeeper::Inst->StartCoroutine(WicketKeeper::Inst->CheckForRunOut(0.f, false));
        scene.Step();
        EXPECT_EQ(GamePlay::Inst->WktTyp, setOff ? WicketType::runout : WicketType::none) << setOff;
        // The stumps are broken in both cases, so a result of none means the striker was not given
        // out, not that the keeper failed to act.
        EXPECT_TRUE(GamePlay::Inst->BattingEnd->isStumpHitted || GamePlay::Inst->BattingEnd->bailsDown > 0);
    }
}

TEST(Dismissal, LegBeforeReplaysSeeThroughInSlowMotionThenEndsTheBall) {
    BatsmenScene scene({.overs = 3});
    CameraLog cameras;
    GS& gs = scene.gs();
    BatsMan& striker = *BatsMan::Inst;
    PlayerDress& dress = *striker._pd;
    scene.PlaceBall({0.05f, 0.9f, -17.8f});
    GamePlay::Inst->ballState = BallState::Active;
    scene.PlaceBall({0.05f, 0.9f, -19.65f});
    scene.world().RunFor(0.1);
    ASSERT_EQ(GamePlay::Inst->WktTyp, WicketType::lbw);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    EXPECT_TRUE(GamePlay::Inst->LBWMarkObj->enabled());
    EXPECT_TRUE(dress.rend_dress->usesOwnCopies());
    // The dress wears copies of the see-through materials, marked by the ending of their names,
    // while the bat and shoes take the shared see-through materials themselves.
    EXPECT_EQ(dress.rend_dress->sharedMaterials()[0]->name(), gs.T_dressPattern->name() + " (Instance)");
    EXPECT_EQ(striker.rendBat->sharedMaterial(), gs.T_Bat);
    EXPECT_EQ(striker.Shoes->sharedMaterial(), gs.T_Gloves);
    // Two seconds of real time in slow motion, then the end of the ball and the kit back.
    scene.world().RunFor(1.8);
    // 0.1 + 1.8 = 1.9 s after the wicket the replay is still on; another 0.2 s makes 2.1 and
    // passes the two seconds. At a scale of 0.2 those 1.9 s are only 0.38 s of game time.
    EXPECT_FALSE(Umpire::Inst->isBallEnding);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
    scene.world().RunFor(0.2);
    EXPECT_TRUE(Umpire::Inst->isBallEnding);
    scene.Step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_FALSE(dress.rend_dress->usesOwnCopies());
    EXPECT_EQ(dress.rend_dress->sharedMaterials(), gs.P_rend_dress);
    EXPECT_EQ(striker.rendBat->sharedMaterial(), gs.P_Bat);
    EXPECT_EQ(striker.Gloves->sharedMaterial(), gs.P_Gloves);
    EXPECT_TRUE(GamePlay::Inst->LBWMarkObj->enabled());
    // Drops the tags logged so far, so the PITCHCAM found below must come from the end of this
    // ball.
    cameras.tags.clear();
    scene.world().RunFor(1.05);
    EXPECT_FALSE(GamePlay::Inst->LBWMarkObj->enabled());
    EXPECT_TRUE(cameras.Saw(CameraTAG::PITCHCAM));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.inning().wicket == 1; }, 3.0));
}

TEST(Dismissal, CaughtBehindGestureEndsBackInTheNeutralPose) {
    BatsmenScene scene;
    BatsMan& striker = *BatsMan::Inst;
    // Move starts at 1 so that the 0 read afterwards is a real reset. The floats change within
    // PlayOutGesture itself, but the state is checked only after a step of the world.
    striker.animator->SetFloat("Move", 1.f);
    striker.PlayOutGesture(1);
    EXPECT_FLOAT_EQ(striker.animator->GetFloat("Motion"), 0.f);
    EXPECT_FLOAT_EQ(striker.animator->GetFloat("Move"), 0.f);
    scene.Step();
    EXPECT_EQ(striker.animator->GetCurrentStateName(), "O1");
    // The gesture's clip ends with OnOutAction, which resets the pose.
    ASSERT_TRUE(scene.RunUntil([&] { return striker.animator->GetCurrentStateName() == "Stand"; }, 3.0));
}
