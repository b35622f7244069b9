/*
 * Follows a delivery from the top of the bowler's mark to just past the release, and covers the
 * idle actions he plays while waiting. StartBowling takes him through Running and Action to
 * Throwd, and the release is recognised by GamePlay's ball state turning Active. What depends on
 * the match, such as mode, side and bowling type, is set before he is positioned or started. Other
 * tests use the release as the moment to look at the batting and bowling controllers, or
 * ResetPlayer to bring him back to his mark.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/NonStriker.h"
#include "match/players_fielding_rig.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

// One delivery, in which start and speed have to match the bowling type: 40 and 8 for pace, 30 and
// 4 for spin.
struct RunUpCase {
    BowlingType type;
    BowlingSide side;
    HandTyp hand;
    float startZ;
    float runSpeed;
    float releaseSeconds;  // of the run-up clip
};

}  // namespace

TEST(BowlerRunUp, ReleasesTheBallFromHisHandAtTheDeliveryStrideForPaceAndSpinFromBothSides) {
    const RunUpCase cases[] = {
        {BowlingType::Faster, BowlingSide::Left, HandTyp::RIGHTY, 40.f, 8.f,
         fielding_test::kRunUpFast * fielding_test::kReleaseFast},
        {BowlingType::Faster, BowlingSide::Right, HandTyp::LEFTY, 40.f, 8.f,
         fielding_test::kRunUpFast * fielding_test::kReleaseFast},
        {BowlingType::Spiner, BowlingSide::Left, HandTyp::LEFTY, 30.f, 4.f,
         fielding_test::kRunUpSpin * fielding_test::kReleaseSpin},
        {BowlingType::Spiner, BowlingSide::Right, HandTyp::RIGHTY, 30.f, 4.f,
         fielding_test::kRunUpSpin * fielding_test::kReleaseSpin},
    };
    // Over the four rows, pace and spin are each bowled from both sides and with either hand.
    for (const RunUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.type) << " " << EnumName(c.side) << " " << EnumName(c.hand));
        FieldingRig rig({.mode = GameMode::Practice, .myBatting = true, .hand = c.hand});
        rig.scene().inning().bowlingType = c.type;
        GamePlay::Inst->bowlingSide = c.side;
        // A wide line keeps the delivery clear of the striker's pads.
        PitchMark::Inst->transform()->SetPosition({2.f, 0.08f, -10.f});
        CricketEventManager::SetBowlerPosition();
        Bowler& bowler = rig.bowler();
        // He is turned 180 degrees to run towards negative z, so his right lies on negative x.
        const float startX = c.side == BowlingSide::Right ? -2.f : 2.f;
        EXPECT_NEAR(bowler.transform()->position().x, startX, 1e-4f);
        EXPECT_NEAR(bowler.transform()->position().z, c.startZ, 1e-4f);
        EXPECT_NEAR(platform::EulerAngles(bowler.transform()->rotation()).y, 180.f, 1e-3f);
        // The ball shows in the bowling hand only.
        const bool left = c.hand == HandTyp::LEFTY;
        EXPECT_EQ(bowler.LeftHandBall->enabled(), left);
        EXPECT_EQ(bowler.RightHandBall->enabled(), !left);

        CricketEventManager::StartBowling();
        EXPECT_EQ(bowler.myStatus, Bowler::Status::Active);
        ASSERT_TRUE(rig.RunUntil([&] { return bowler.myStatus == Bowler::Status::Action; }, 5.0));
        // The stride comes before the release: the non-striker backs up, the ball is still in hand.
        EXPECT_EQ(NonStriker::Inst->anim->GetInteger("Action"), 1);
        EXPECT_NE(GamePlay::Inst->ballState, BallState::Active);

        const platform::MeshRenderer& handBall = left ? *bowler.LeftHandBall : *bowler.RightHandBall;
        Vector3 handAtRelease{0.f};
        ASSERT_TRUE(rig.RunUntil(
            [&] {
                // The hand is sampled in each check until the ball goes live, so the value kept
                // comes from just before the release; by the time the wait ends the hand may have
                // moved on.
                if (GamePlay::Inst->ballState != BallState::Active) handAtRelease = handBall.transform()->position();
                return GamePlay::Inst->ballState == BallState::Active;
            },
            5.0));
        EXPECT_EQ(bowler.myStatus, Bowler::Status::Throwd);
        // He ran in at his speed for as long as the clip takes to reach the release.
        const float releaseZ = c.startZ - c.runSpeed * c.releaseSeconds;
        // The distance run is speed times time to release. If a pace clip released after 2 s, he
        // would be at 40 - 8 * 2 = 24, and the tolerance of 0.5 would be a sixteenth of a second
        // of running.
        EXPECT_NEAR(bowler.transform()->position().z, releaseZ, 0.5f);
        // The ball left from the hand that showed it, and the delivery flight has it: visible, frozen, moving on.
        EXPECT_FALSE(bowler.LeftHandBall->enabled());
        EXPECT_FALSE(bowler.RightHandBall->enabled());
        Ball& ball = *Ball::Inst;
        EXPECT_TRUE(ball._rend->enabled());
        EXPECT_LT(platform::Distance(ball.transform()->position(), handAtRelease), 1.f);
        const float zAtRelease = ball.transform()->position().z;
        rig.Step(10);
        EXPECT_LT(ball.transform()->position().z, zAtRelease - 2.f);
        // He pulls up after the release.
        rig.scene().world().RunFor(c.runSpeed > 5.f ? 1.05 : 0.55);
        // A pace bowler is given 1.05 s to come to rest and a spinner 0.55 s, chosen by whether
        // the run speed is above 5.
        EXPECT_FLOAT_EQ(bowler.speedDelta, 0.f);
    }
}

TEST(BowlerRunUp, AResetInTheMiddleOfTheRunUpPutsHimBackAtTheTopOfHisMark) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    CricketEventManager::StartBowling();
    rig.scene().world().RunFor(1.0);
    ASSERT_EQ(bowler.myStatus, Bowler::Status::Running);
    // A second at 8 from z 40 brings him to about 32, so being below 36 shows that he has left his
    // mark and the reset has something to undo.
    ASSERT_LT(bowler.transform()->position().z, 36.f);
    CricketEventManager::ResetPlayer();
    rig.Step();
    EXPECT_EQ(bowler.myStatus, Bowler::Status::Ideal);
    EXPECT_NEAR(bowler.transform()->position().z, 40.f, 1e-4f);
    EXPECT_TRUE(bowler.RightHandBall->enabled());
}

TEST(BowlerRunUp, TheLocalTimeOutStartsAtReleaseOnlyInLocalMatches) {
    struct Case {
        GameMode mode;
        bool watchdog;
    };
    for (const Case c :
         {Case{GameMode::Practice, true}, Case{GameMode::Endless, true}, Case{GameMode::Online, false}}) {
        SCOPED_TRACE(EnumName(c.mode));
        FieldingRig rig({.mode = c.mode});
        PitchMark::Inst->transform()->SetPosition({2.f, 0.08f, -10.f});
        CricketEventManager::StartBowling();
        ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->ballState == BallState::Active; }, 5.0));
        // The time-out is looked for as a scheduled call at the release, without waiting for it to
        // fire.
        EXPECT_EQ(BowlingController::Inst->IsInvoking("CheckTimeOut"), c.watchdog);
    }
}

TEST(BowlerRunUp, AgainstTheRobotBatsmanTheHitCountsAsPressedFromTheRelease) {
    for (const bool robotBats : {true, false}) {
        SCOPED_TRACE(robotBats);
        FieldingRig rig({.myBatting = !robotBats});
        PitchMark::Inst->transform()->SetPosition({2.f, 0.08f, -10.f});
        BattingController& batting = *BattingController::Inst;
        // Cleared first, so a true value after the release must have been set during the delivery.
        // With a human batting it has to stay false.
        batting.isHitBtnClicked = false;
        CricketEventManager::StartBowling();
        ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->ballState == BallState::Active; }, 5.0));
        EXPECT_EQ(batting.isHitBtnClicked, robotBats);
    }
}

TEST(BowlerRunUp, IdleActionsPlayOnlyAtTheTopOfHisMarkWhileTheInningsGoesOn) {
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        FieldingRig rig;
        rig.scene().inning().isFinished = finished;
        // The forced numbers have to be queued before ResetPlayer, which starts the idle wait that
        // draws on them.
        rig.random().ForceInts({3, 1});  // first idle action 3 s after the reset; action 1
        CricketEventManager::ResetPlayer();
        Bowler& bowler = rig.bowler();
        rig.scene().world().RunFor(2.9);
        EXPECT_EQ(bowler.animator->GetInteger("IA"), 0);
        // The two waits bracket the forced 3 s: nothing at 2.9, the action at 3.1. With the
        // innings finished, the same moment passes with no action and no layer weight.
        rig.scene().world().RunFor(0.2);
        EXPECT_EQ(bowler.animator->GetInteger("IA"), finished ? 0 : 1);
        EXPECT_FLOAT_EQ(bowler.animator->GetLayerWeight(1), finished ? 0.f : 1.f);
        // The action ends 3 s later.
        rig.scene().world().RunFor(3.1);
        EXPECT_EQ(bowler.animator->GetInteger("IA"), 0);
    }
}
