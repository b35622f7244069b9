/*
 * Puts the bowler through the fielding he does after his delivery: waking for a ball hit back to
 * him, gathering, catching, breaking his stumps and appealing. Each case builds its own
 * FieldingRig, because the ball and the match state are reached through shared singletons such as
 * GamePlay::Inst and Ball::Inst. A test arranges that state first, and only then steps frames or
 * sends the event that makes him react. Outcomes are read from his status, the animator's integers
 * and triggers, and the wicket and ball state in GamePlay.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players_fielding_rig.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

// Three timings of a ground stroke wake him and two do not, so EGood and LGood fall on opposite
// sides. The lofted row uses Early, which does wake him off a stroke, so there the shot type alone
// keeps him in Throwd.
TEST(BowlerFielding, OnlyAMistimedGroundStrokeBackToHimWakesHimAsAFielder) {
    struct Case {
        ShotType shot;
        BatsmanHitSelType timing;
        bool wakes;
    };
    const Case cases[] = {
        {ShotType::Stroke, BatsmanHitSelType::EGood, true},  {ShotType::Stroke, BatsmanHitSelType::Early, true},
        {ShotType::Stroke, BatsmanHitSelType::Late, true},   {ShotType::Stroke, BatsmanHitSelType::Perfect, false},
        {ShotType::Stroke, BatsmanHitSelType::LGood, false}, {ShotType::Loft, BatsmanHitSelType::Early, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.shot) << " " << EnumName(c.timing));
        FieldingRig rig;
        Bowler& bowler = rig.bowler();
        bowler.myStatus = Bowler::Status::Throwd;
        GamePlay::Inst->shotTyp = c.shot;
        GamePlay::Inst->ShotTimimgTyp = c.timing;
        // The ball lies still 1 m to his side and 4 m down the pitch, about 4.1 m away. Shot and
        // timing are already set, since the expected result of the check depends on them.
        rig.StrikeBall(bowler.transform()->position() + Vector3{1.f, 0.08f, -4.f}, platform::vec3::zero, true);
        CricketEventManager::CheckForDive("Bowler");
        EXPECT_EQ(bowler.myStatus, c.wakes ? Bowler::Status::Fielding : Bowler::Status::Throwd);
    }
}

TEST(BowlerFielding, AGroundBallGatheredWithNoRunOnEndsTheBall) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    const int requestsBefore = rig.scene().newBallRequests();
    rig.StrikeBall(bowler.transform()->position() + Vector3{1.f, 0.08f, -3.f}, platform::vec3::zero, true);
    bowler.myStatus = Bowler::Status::Fielding;
    rig.Step();
    EXPECT_EQ(bowler.myStatus, Bowler::Status::None);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::InHand);
    EXPECT_TRUE(Ball::Inst->isReceivedFromFielder);
    EXPECT_FALSE(Ball::Inst->_rend->enabled());
    EXPECT_TRUE(bowler.RightHandBall->enabled());
    EXPECT_EQ(bowler.animator->GetInteger("TH"), 0);
    EXPECT_TRUE(rig.RunUntil([&] { return rig.scene().newBallRequests() > requestsBefore; }, 6.0));
}

namespace {

// A ball in the air close to the bowler, dropping to him.
void ChanceToTheBowler(FieldingRig& rig) {
    Bowler& bowler = rig.bowler();
    bowler.myStatus = Bowler::Status::GoingToCatch;
    rig.StrikeBall(bowler.transform()->position() + Vector3{0.f, 3.2f, -3.5f}, {0.f, 0.f, 4.f}, false);
}

}  // namespace

TEST(BowlerFielding, HeCatchesABallInTheAirByItsHeight) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    ChanceToTheBowler(rig);
    // Two frames are enough for him to commit to the catch. Receiving the ball may come later, so
    // it is waited for separately.
    rig.Step(2);
    EXPECT_EQ(bowler.myStatus, Bowler::Status::None);
    // Taken at a little over 3 m: the catch animation for that height.
    EXPECT_EQ(GamePlay::Inst->CatchID, 2);
    EXPECT_EQ(GamePlay::Inst->FielderToBActive, "Bowler");
    ASSERT_TRUE(rig.RunUntil([] { return Ball::Inst->isReceivedFromFielder; }, 2.0));
    rig.scene().world().RunFor(0.8);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::caught);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Dead);
}

TEST(BowlerFielding, NoCatchOffANoBallOrAFreeHitAndWithARunOnHeThrowsAtTheStumps) {
    struct Case {
        bool noBall;
        bool runOn;
    };
    // The rows separate the two results: with no run on TH stays 0 and with a run it is 1, whether
    // a no-ball or a free hit ruled out the catch.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "no-ball " << c.noBall << " run " << c.runOn);
        FieldingRig rig;
        if (c.noBall) {
            GamePlay::Inst->ballExtraTyp = BallExtraType::nb;
        } else {
            rig.scene().inning().isFreeHit = true;
        }
        BatsMan::Inst->iscanRun = c.runOn;
        ChanceToTheBowler(rig);
        ASSERT_TRUE(rig.RunUntil([] { return Ball::Inst->isReceivedFromFielder; }, 2.0));
        // The same 0.8 s in which a fair chance becomes caught has to pass here too, or the
        // absence of a wicket would prove nothing.
        rig.scene().world().RunFor(0.8);
        EXPECT_NE(GamePlay::Inst->WktTyp, WicketType::caught);
        EXPECT_EQ(rig.bowler().animator->GetInteger("TH"), c.runOn ? 1 : 0);
    }
}

TEST(BowlerFielding, AtHisStumpsHeRunsOutAStrikerShortOfTheBowlingEnd) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    const int bowlingBails = GamePlay::Inst->BowlingEnd->bailsDown;
    // The ball starts in hand far from the stumps, so he gets there and waits in Stumping before
    // it is brought to him.
    rig.BallInHand({30.f, 1.f, 40.f}, false);
    bowler.MoveToStump();
    ASSERT_TRUE(rig.RunUntil([&] { return bowler.myStatus == Bowler::Status::Stumping; }, 5.0));
    ASSERT_TRUE(bowler.target);
    EXPECT_LT(platform::Distance(bowler.transform()->position(), bowler.target->position()), 1e-3f);
    // The striker has to be running before the ball arrives: the next test makes the same approach
    // without this call and gets a dead ball and no wicket.
    rig.StrikerRunning(true);
    rig.scene().PlaceBall(bowler.transform()->position() + Vector3{0.f, 1.f, 3.f});
    rig.Step();
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::runout);
    EXPECT_GT(GamePlay::Inst->BowlingEnd->bailsDown, bowlingBails);
    EXPECT_TRUE(rig.CameraRaised(CameraTAG::BOWLER));
    EXPECT_EQ(bowler.myStatus, Bowler::Status::Apeal);
    EXPECT_EQ(rig.keeper().myStatus, WicketKeeper::Status::Active);
    // He stays in his appeal until his stumping has played through.
    ASSERT_TRUE(rig.RunUntil([&] { return bowler.myStatus == Bowler::Status::None; }, 3.0));
}

TEST(BowlerFielding, ReachingHisStumpsWithNoRunOnHeIsIdleAgainHalfASecondBeforeAnIdleAction) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    rig.BallInHand({30.f, 1.f, 40.f}, false);
    bowler.MoveToStump();
    ASSERT_TRUE(rig.RunUntil([&] { return bowler.myStatus == Bowler::Status::Stumping; }, 5.0));
    rig.scene().PlaceBall(bowler.transform()->position() + Vector3{0.f, 1.f, 3.f});
    rig.Step();
    EXPECT_EQ(bowler.myStatus, Bowler::Status::Ideal);
    EXPECT_NEAR(bowler.iaInterval, 0.5f, 0.04f);  // two frames of the count have gone
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Dead);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
}

TEST(BowlerFielding, HeTurnsToAppealForTheDismissalByTheDelivery) {
    for (const int appeal : {3, 4}) {
        SCOPED_TRACE(appeal);
        FieldingRig rig;
        rig.gs().LBWApealID = appeal;
        Bowler& bowler = rig.bowler();
        bowler.myStatus = Bowler::Status::LBWApeal;
        // Calling Update directly runs his own step without a frame of the world. An ID of 3 must
        // set trigger A3, and a dot product of 1 with forward means he has turned to face +z.
        bowler.Update();
        EXPECT_EQ(bowler.myStatus, Bowler::Status::None);
        EXPECT_TRUE(bowler.animator->IsTriggerSet("A" + std::to_string(appeal)));
        EXPECT_NEAR(platform::Dot(bowler.transform()->forward(), platform::vec3::forward), 1.f, 1e-4f);
    }
}
