/*
 * Checks what happens between two balls: a helper leaves the field as a finished ball would, a
 * next-ball entry point is called, and the engine and UI singletons are read back. Two predicates
 * split the outcome into field and striker, so that a test can demand one without the other. Local
 * modes reset and rearm at once; live modes send a request and leave the field alone until one of
 * the server-driven resets is called; a finished innings shows a result instead. The state lives
 * in the Inst singletons, so a scene has to exist before the helper or the predicates are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "net/SocketEventManager.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using batsmen_test::CameraLog;
using platform::Vector3;

namespace {

// What a finished ball leaves on the field.
void LeaveTheFieldAsABallEnds() {
    // What the two predicates below read is set to values they reject, so that a reset which skips
    // one of them shows up. The exception is the striker's status, which stays as the scene set
    // it. The scene must be built first, because nothing here checks Inst for null.
    GamePlay& play = *GamePlay::Inst;
    play.ballState = BallState::Active;
    play.FielderToBActive = "Fielder_3";
    play.isIdealTime = false;
    play.BattingEnd->isStumpHitted = true;
    Ball::Inst->transform()->SetPosition({40.f, 0.1f, 30.f});
    Ball::Inst->HideBall(false);
    Ball::Inst->isCut = true;
    BatsMan::Inst->transform()->SetPosition({1.f, 0.f, -20.f});
    BatsMan::Inst->completedRun = 2;
    GroundView::Inst->regionPointer->SetLocalEulerAngles({0.f, 70.f, 0.f});
    // The z of 99 is a marker. FieldWasReset looks for its absence, so a new value here has to be
    // changed there too.
    GroundView::Inst->_tranPlayers[0]->SetPosition({0.f, 0.f, 99.f});
    ScoreBoard::Inst->SixDistTxt->SetText("SIX: 91m");
    BattingController::Inst->isHitBtnClicked = true;
    BowlingController::Inst->isInitialized = false;
}

// The ball must be back at its own pos within 1e-4, but the fielder merely has to have left the
// marker z. A true result therefore proves that he was moved, not that he stands in the right
// place.
bool FieldWasReset() {
    const GamePlay& play = *GamePlay::Inst;
    return play.ballState == BallState::Dead && play.FielderToBActive.empty() && play.isIdealTime &&
           !play.BattingEnd->isStumpHitted &&
           platform::Distance(Ball::Inst->transform()->position(), Ball::Inst->pos) < 1e-4f &&
           !Ball::Inst->_rend->enabled() && GroundView::Inst->_tranPlayers[0]->position().z != 99.f;
}

// The x and the pointer's yaw are compared exactly, so a reset that reaches them through rounding
// arithmetic would fail here. The striker's z is not looked at.
bool StrikerWasReset() {
    return BatsMan::Inst->completedRun == 0 && BatsMan::Inst->myStatus == BatsMan::Status::Ideal &&
           BatsMan::Inst->transform()->position().x == BatsMan::Inst->defPos.x &&
           GroundView::Inst->regionPointer->localEulerAngles().y == 0.f;
}

}  // namespace

TEST(NextBall, LocalMatchResetsTheFieldAndArmsTheNextBallForWhoeverBowls) {
    struct Case {
        GameMode mode;
        bool myBatting;
    };
    // Both local modes run with the user batting and with the user bowling. The scene is built
    // anew inside the loop, so what one case leaves behind cannot satisfy the next.
    for (const Case c : {Case{GameMode::Practice, true}, Case{GameMode::Practice, false}, Case{GameMode::Endless, true},
                         Case{GameMode::Endless, false}}) {
        BatsmenScene scene({.mode = c.mode, .myBatting = c.myBatting, .overs = 3});
        CameraLog cameras;
        LeaveTheFieldAsABallEnds();
        // No frame is stepped after this call, so the expectations below hold only if the reset
        // happens inside it and not in a later update.
        SocketEventManager::ReadyForNewBall();
        const std::string what = std::to_string(static_cast<int>(c.mode)) + (c.myBatting ? " bats" : " bowls");
        EXPECT_TRUE(FieldWasReset()) << what;
        EXPECT_TRUE(StrikerWasReset()) << what;
        // This ball's presentation values are drawn here.
        EXPECT_FALSE(Ball::Inst->isCut) << what;
        EXPECT_TRUE(ScoreBoard::Inst->SixDistTxt->text().empty()) << what;
        // The last tag is what counts; the reset may pass through other cameras on the way.
        EXPECT_EQ(cameras.tags.back(), CameraTAG::PITCHCAM) << what;
        BowlingController& bowling = *BowlingController::Inst;
        // Who bowls decides how the ball is armed. With the user batting, the robot's delivery is
        // already at Pitch when the call returns; with the user bowling, the controls wait at Init
        // for his input.
        if (c.myBatting) {
            EXPECT_FALSE(BattingController::Inst->isHitBtnClicked) << what;
            EXPECT_EQ(bowling.curState, BowlingControllerStatus::Pitch) << what << ": the robot pitches at once";
        } else {
            EXPECT_EQ(bowling.curState, BowlingControllerStatus::Init) << what;
            EXPECT_TRUE(BattingController::Inst->TimingWord().empty()) << what;
        }
        // A local match has no server to ask, so a request for the next ball must not go out.
        EXPECT_TRUE(scene.game().SentWithCode("RFNB").empty()) << what;
    }
}

TEST(NextBall, BowlingControlsRestartFromTheirFirstStepEveryBallWhileTheUserBowls) {
    BatsmenScene scene({.myBatting = false, .overs = 3});
    for (int ball = 0; ball < 3; ++ball) {
        // Puts the controls at the end of their sequence again before the next reset. Without this
        // the second and third passes would find the Init left by the pass before and prove
        // nothing.
        BowlingController::Inst->curState = BowlingControllerStatus::AllSet;
        SocketEventManager::ReadyForNewBall();
        EXPECT_EQ(BowlingController::Inst->curState, BowlingControllerStatus::Init);
    }
}

// Covers both ends of a practice innings. After the first, 17 runs become the target text and no
// report is sent; after the second, 17 is compared with the earlier 12, which gives "win" and one
// report.
TEST(NextBall, PracticeInningsThatEndedShowsItsCardWithoutResettingTheField) {
    for (const bool second : {false, true}) {
        BatsmenScene scene({.overs = 1});
        scene.inning().isFinished = true;
        scene.inning().isSecondInning = second;
        scene.inning().score = 17;
        // The previous innings is held by pointer, so it needs an object before its score can be
        // written.
        scene.gs().prevInningInfo = std::make_shared<MatchData>();
        scene.gs().prevInningInfo->score = 12;
        LeaveTheFieldAsABallEnds();
        SocketEventManager::ReadyForNewBall();
        // The ball state is still the one the helper set, which is the sign that the field reset
        // was skipped.
        EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active) << second;
        EXPECT_EQ(GameResult::Inst->Result, second ? "win" : "") << second;
        const auto reports = scene.game().SentWithCode("TRACKREPO");
        if (second) {
            // Stops the test when the count is wrong, because the next lines index the first
            // report.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0]["data"]["comp"], 1);
            EXPECT_EQ(reports[0]["data"]["res"], "win");
        } else {
            EXPECT_EQ(GameResult::Inst->Windetail->text(), GameResult::TargetText(17, 1));
            EXPECT_TRUE(reports.empty());
        }
    }
}

// An endless match is over after its single innings, so its report is sent here, where practice
// sends none after the first innings. The field stays as the ball left it.
TEST(NextBall, EndlessInningsThatEndedShowsTheEndlessResult) {
    BatsmenScene scene({.mode = GameMode::Endless});
    scene.inning().isFinished = true;
    LeaveTheFieldAsABallEnds();
    SocketEventManager::ReadyForNewBall();
    EXPECT_TRUE(EndlessResult::Inst->isShown);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
    EXPECT_EQ(scene.game().SentWithCode("TRACKREPO").size(), 1u);
}

// Ball 1 is checked without a reset, balls 2 and 3 after one. The third reset still clears the
// field but starts no lesson: the counter stays at 2 and the closing message appears.
TEST(NextBall, TrainingStartsTwoNetPracticeBallsThenSaysItIsDone) {
    BatsmenScene scene({.mode = GameMode::Training});
    // The other shot type is preset, so that only the asked-for button can be pressed: loft first, then stroke.
    const ShotType preset[] = {ShotType::Stroke, ShotType::Loft};
    // The match's set-up starts the first lesson ball, each ball's end the next one.
    for (int ball = 1; ball <= 3; ++ball) {
        if (ball > 1) {
            LeaveTheFieldAsABallEnds();
            SocketEventManager::ReadyForNewBall();
            EXPECT_TRUE(FieldWasReset()) << ball;
        }
        scene.Step();
        if (ball <= 2) {
            EXPECT_EQ(InteractiveHelp::Inst->balls, ball);
            EXPECT_EQ(BowlingController::Inst->curState, BowlingControllerStatus::Pitch);
            // The preset type is still selected once the lesson has begun: Stroke on ball 1, which
            // asks for a loft, and Loft on ball 2, which asks for a stroke.
            EXPECT_EQ(GamePlay::Inst->shotTyp, preset[ball - 1]);
            EXPECT_FALSE(HUDManager::Inst->isYouAreDoneShown);
        } else {
            EXPECT_EQ(InteractiveHelp::Inst->balls, 2);
            EXPECT_TRUE(HUDManager::Inst->isYouAreDoneShown);
        }
    }
}

// Three modes times two innings states give six scenes. While the innings goes on one request is
// sent, after its last ball none, and in both cases the client leaves the field untouched.
TEST(NextBall, LiveAndChallengeMatchesAskTheServerUnlessTheInningsIsOver) {
    for (const GameMode mode : {GameMode::Online, GameMode::TBChallenge, GameMode::RTChallenge}) {
        for (const bool lastBall : {false, true}) {
            BatsmenScene scene({.mode = mode, .playingRobot = false});
            scene.gs().isLastBallOfING = lastBall;
            LeaveTheFieldAsABallEnds();
            SocketEventManager::ReadyForNewBall();
            const auto asked = scene.game().SentWithCode("RFNB");
            ASSERT_EQ(asked.size(), lastBall ? 0u : 1u) << static_cast<int>(mode);
            if (!lastBall) {
                // The whole message is compared, so an extra field fails as well. The data has to
                // be an empty object, not null.
                EXPECT_EQ(asked[0], (platform::Json{{"en", "RFNB"}, {"data", platform::Json::object()}}));
            }
            // The field waits for the server's next ball.
            EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
        }
    }
}

// The two server-driven resets share the field part. They differ in the striker, whom a time-out
// leaves with his two runs and his moved position.
TEST(NextBall, ServersNextBallResetsStrikerAndFieldATimeOutOnlyTheField) {
    for (const bool timeOut : {false, true}) {
        BatsmenScene scene({.mode = GameMode::Online, .playingRobot = false});
        CameraLog cameras;
        LeaveTheFieldAsABallEnds();
        // A state other than None is set first, so that the None expected below must come from the
        // reset. The local path goes to Init or Pitch instead.
        BowlingController::Inst->curState = BowlingControllerStatus::AllSet;
        if (timeOut) {
            SocketEventManager::ResetAllTimeOut();
        } else {
            SocketEventManager::ResetAllNewBall();
        }
        EXPECT_TRUE(FieldWasReset()) << timeOut;
        // Demands false after a time-out, so a time-out that also reset the striker would fail
        // here.
        EXPECT_EQ(StrikerWasReset(), !timeOut);
        EXPECT_FALSE(BattingController::Inst->isHitBtnClicked);
        EXPECT_EQ(BowlingController::Inst->curState, BowlingControllerStatus::None);
        EXPECT_EQ(cameras.tags.back(), CameraTAG::PITCHCAM);
        // The server sends this ball's presentation values; the labels stay.
        EXPECT_TRUE(Ball::Inst->isCut);
        EXPECT_EQ(ScoreBoard::Inst->SixDistTxt->text(), "SIX: 91m");
    }
}

TEST(NextBall, FieldResetLetsTheNextBallEndAgain) {
    BatsmenScene scene({.overs = 3});
    // The flag is read on the next line without a frame in between, so the routine has to set it
    // in the part that runs inside StartCoroutine.
    Umpire::Inst->StartCoroutine(Umpire::Inst->OnResetCurrentBall("first", 0.f));
    EXPECT_TRUE(Umpire::Inst->isBallEnding);
    SocketEventManager::ReadyForNewBall();
    // If the reset left the flag set, the next ball would still count as ending.
    EXPECT_FALSE(Umpire::Inst->isBallEnding);
}

// Starts from a booted game without the match scene and enters through the engine's own request
// function. One RFNB message shows that this function is connected to the socket side.
TEST(NextBall, TheMatchEnginesHandOverReachesTheDriver) {
    testing_support::GameWorld game;
    game.Boot();
    game.gs().StartNewMatch(GameMode::Online, 1);
    MatchRequests::ReadyForNewBall();
    EXPECT_EQ(game.SentWithCode("RFNB").size(), 1u);
}
