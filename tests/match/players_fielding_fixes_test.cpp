// The sound behaviour chosen where the fielding side's rules would misjudge a ball or stall it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/players_fielding_rig.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

float Flat(Vector3 a, Vector3 b) {
    return platform::Distance(Vector3{a.x, 0.f, a.z}, Vector3{b.x, 0.f, b.z});
}

// A catching fielder at (0, 0, 50) under a lofted ball that comes down `sideways` metres to his side.
Fielder& GoingForACatch(FieldingRig& rig, float sideways) {
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {0.f, 0.f, 50.f});
    rig.GiveMarker(f, {0.f, 0.f, 50.f});
    rig.AimShot({0.f, 0.f, 1.f}, 50.f);
    GamePlay::Inst->shotTyp = ShotType::Loft;
    rig.StrikeBall({sideways, 10.f, 44.f}, {0.f, 2.f, 6.f}, false);
    rig.Step();
    f.mystatus = Fielder::Status::ReadyToCatch;
    rig.Step();
    return f;
}

}  // namespace

TEST(FieldingFixes, AFielderWhoseBallNeverCameWithinReachTakesNoCatchAndChasesOn) {
    FieldingRig rig;
    Fielder& f = GoingForACatch(rig, 5.f);
    ASSERT_EQ(f.mystatus, Fielder::Status::Catching);
    ASSERT_TRUE(rig.RunUntil([&] { return f.mystatus != Fielder::Status::Catching; }, 3.0));
    EXPECT_EQ(f.mystatus, Fielder::Status::RunTOBall);
    EXPECT_FALSE(f.HoldsBall());
    // Well past the moment a catch would have been given, the ball is still live and nobody is out.
    rig.scene().world().RunFor(1.0);
    EXPECT_NE(GamePlay::Inst->WktTyp, WicketType::caught);
    EXPECT_NE(GamePlay::Inst->ballState, BallState::Dead);
}

TEST(FieldingFixes, TheBowlersCatchAttemptEndsWithTheBallItBelongsTo) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    PitchMark::Inst->transform()->SetPosition({2.f, 0.08f, -10.f});
    // He goes for a ball in the air that flies on past him.
    const Vector3 at = bowler.transform()->position();
    rig.StrikeBall(at + Vector3{3.f, 2.5f, 0.f}, {8.f, 2.f, 0.f}, false);
    bowler.myStatus = Bowler::Status::GoingToCatch;
    rig.Step(2);
    ASSERT_EQ(bowler.myStatus, Bowler::Status::None);
    rig.Step(20);
    // Someone else ends that ball; the next one is bowled.
    GamePlay::Inst->ballState = BallState::Dead;
    rig.Step();
    CricketEventManager::ResetPlayer();
    Ball::Inst->ResetPos();
    CricketEventManager::StartBowling();
    ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->ballState == BallState::Active; }, 5.0));
    rig.Step(3);
    // The new delivery left his hand and is on its way: not taken back by the old attempt.
    EXPECT_TRUE(Ball::Inst->_rend->enabled());
    EXPECT_FALSE(Ball::Inst->isReceivedFromFielder);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
    EXPECT_EQ(bowler.myStatus, Bowler::Status::Throwd);
    EXPECT_NE(GamePlay::Inst->WktTyp, WicketType::caught);
}

TEST(FieldingFixes, AOneBounceThrowFromWithinTenMetresOfItsTargetIsThrownDirect) {
    FieldingRig rig;
    rig.gs().OnePitchID = 1;
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    // 8.5 m from the bowler's crease point he runs to.
    rig.PlaceFielder(f, {1.5f, 0.f, 29.f});
    rig.BallInHand({1.5f, 1.f, 29.f}, false);
    rig.Step();
    f.SetBallInHand();
    f.ThrowBack();
    ASSERT_TRUE(rig.bowler().target);
    const Vector3 T = rig.bowler().target->position();
    const float start = Flat(Ball::Inst->transform()->position(), T);
    ASSERT_LT(start, 10.f);
    float farthest = start;
    for (int frame = 0; frame < 60; ++frame) {
        rig.Step();
        farthest = std::max(farthest, Flat(Ball::Inst->transform()->position(), T));
    }
    // Straight at it, never away from it first.
    EXPECT_LE(farthest, start + 1e-3f);
    EXPECT_LT(Flat(Ball::Inst->transform()->position(), T), 1.5f);
}

TEST(FieldingFixes, AfterTheBowlersOwnThrowAtTheBattingEndTheRunOutIsJudgedThere) {
    FieldingRig rig;
    Bowler& bowler = rig.bowler();
    const int battingBails = GamePlay::Inst->BattingEnd->bailsDown;
    const int bowlingBails = GamePlay::Inst->BowlingEnd->bailsDown;
    // A stroke back to him along the ground with the batsmen running: he gathers it and throws.
    rig.StrikeBall(bowler.transform()->position() + Vector3{1.f, 0.08f, -2.f}, platform::vec3::zero, true);
    rig.StrikerRunning(true);
    bowler.myStatus = Bowler::Status::Fielding;
    ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->WktTyp == WicketType::runout; }, 4.0));
    EXPECT_GT(GamePlay::Inst->BattingEnd->bailsDown, battingBails);
    EXPECT_EQ(GamePlay::Inst->BowlingEnd->bailsDown, bowlingBails);
    EXPECT_TRUE(rig.CameraRaised(CameraTAG::KEEPER));
    EXPECT_FALSE(rig.CameraRaised(CameraTAG::BOWLER));
}

TEST(FieldingFixes, ADirectHitFlagBelongsToItsBallAndTheNextThrowInEndsTheBall) {
    for (const bool keepersFlag : {true, false}) {
        SCOPED_TRACE(keepersFlag ? "keeper" : "bowler");
        FieldingRig rig;
        rig.StrikerRunning(false);
        // A direct hit on an earlier ball...
        if (keepersFlag) {
            rig.keeper().StartCoroutine(rig.keeper().CheckForRunOut(0.f, true));
        } else {
            rig.bowler().StartCoroutine(rig.bowler().CheckForRunOut(0.f, true));
        }
        rig.Step();
        CricketEventManager::ResetPlayer();
        GamePlay::Inst->BattingEnd->Reset();
        BatsMan::Inst->iscanRun = false;
        rig.Step(2);
        // ...then a throw-in hits the batting-end stumps on this one.
        const int requestsBefore = rig.scene().newBallRequests();
        rig.BallInHand({0.f, 1.f, -18.f}, false);
        rig.scene().PlaceBall(GamePlay::Inst->BattingEnd->transform()->position() + Vector3{0.f, 0.7f, 0.f});
        rig.Step();
        EXPECT_TRUE(GamePlay::Inst->BattingEnd->isStumpHitted);
        EXPECT_NE(rig.keeper().myStatus, WicketKeeper::Status::Apeal);
        EXPECT_NE(rig.bowler().myStatus, Bowler::Status::Apeal);
        EXPECT_TRUE(rig.RunUntil([&] { return rig.scene().newBallRequests() > requestsBefore; }, 6.0));
    }
}

TEST(FieldingFixes, OnlyTheFielderHoldingTheBallThrowsIt) {
    FieldingRig rig;
    rig.ParkFielders();
    Fielder& holder = rig.fielder(1);
    Fielder& other = rig.fielder(2);
    rig.PlaceFielder(holder, {20.f, 0.f, 40.f});
    rig.PlaceFielder(other, {-20.f, 0.f, 40.f});
    rig.BallInHand({20.f, 1.f, 40.f}, false);
    holder.SetBallInHand();
    // A throw event from a fielder without the ball changes nothing.
    other.ThrowBack();
    EXPECT_FALSE(GamePlay::Inst->isThrowBack);
    EXPECT_FLOAT_EQ(GamePlay::Inst->FOVAnimFactor, 1.f);
    EXPECT_NE(other.mystatus, Fielder::Status::Throwing);
    EXPECT_FALSE(Ball::Inst->_rend->enabled());
    EXPECT_TRUE(holder.HoldsBall());
    // The holder's own throw goes.
    holder.ThrowBack();
    EXPECT_TRUE(GamePlay::Inst->isThrowBack);
    EXPECT_EQ(holder.mystatus, Fielder::Status::Throwing);
    EXPECT_TRUE(Ball::Inst->_rend->enabled());
}

TEST(FieldingFixes, AThrowEventWhileTheBallIsStillLiveChangesNothing) {
    FieldingRig rig;
    Fielder& f = rig.fielder(1);
    rig.StrikeBall({0.f, 0.08f, 30.f}, {0.f, 0.f, 5.f}, true);
    f.ThrowBack();
    EXPECT_FALSE(GamePlay::Inst->isThrowBack);
    EXPECT_FLOAT_EQ(GamePlay::Inst->FOVAnimFactor, 1.f);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
}

TEST(FieldingFixes, AGestureNumberFromTheServerOutOfRangePlaysNoGestureButTheCatchStands) {
    struct Case {
        int gesture;
        const char* fired;  // null: none
    };
    for (const Case c : {Case{3, "G3"}, Case{6, nullptr}, Case{0, nullptr}, Case{-7, nullptr}}) {
        SCOPED_TRACE(c.gesture);
        FieldingRig rig;
        rig.gs().CatchGestureID = c.gesture;
        Fielder& f = GoingForACatch(rig, 0.f);
        ASSERT_TRUE(rig.RunUntil([] { return GamePlay::Inst->WktTyp == WicketType::caught; }, 4.0));
        for (const char* g : {"G0", "G1", "G2", "G3", "G4", "G5", "G6"}) {
            const bool expected = c.fired && std::string(g) == c.fired;
            EXPECT_EQ(f.animator->IsTriggerSet(g), expected) << g;
        }
    }
}

TEST(FieldingFixes, AHitBallLyingStillWithNobodyOnItIsFieldedOrCountsFour) {
    // Every fielder has stood down (another took charge, or the boundary strip held him up) and the ball has
    // stopped: inside the four line the nearest fielder goes and picks it up, past it the ball is a four.
    struct Case {
        const char* name;
        float distance;
        bool four;
    };
    for (const Case& c :
         {Case{"in the outfield", 80.f, false}, Case{"between the four line and the rope", 118.f, true}}) {
        SCOPED_TRACE(c.name);
        FieldingRig rig;
        rig.AimShot({0.f, 0.f, 1.f}, c.distance);
        for (Fielder* f : rig.fielders()) f->mystatus = Fielder::Status::Active;
        rig.StrikeBall({0.f, 0.08f, c.distance}, Vector3{}, true);
        rig.Step();
        GamePlay& play = *GamePlay::Inst;
        ASSERT_TRUE(rig.RunUntil([&] { return play.ballState != BallState::Active; }, 40.0));
        if (c.four) {
            EXPECT_EQ(play.ballTyp, BallType::Four);
            EXPECT_EQ(play.ballState, BallState::Dead);
            EXPECT_TRUE(Umpire::Inst->isBallEnding);
        } else {
            EXPECT_EQ(play.ballState, BallState::InHand);
            const auto fielders = rig.fielders();
            EXPECT_EQ(std::count_if(fielders.begin(), fielders.end(), [](const Fielder* f) { return f->HoldsBall(); }),
                      1);
        }
    }
}

// A ball lying still inside the four line is fetched well within the ball's 20 s time-out, even where the
// fielding rules alone would leave it: the nearest fielder held up out beyond the line comes in for it, and
// a fielder still running out to a mark of his own beyond the ball does not count as being on it.
TEST(FieldingFixes, ABallLyingStillIsFetchedWhereverTheFieldersStood) {
    struct Case {
        const char* name;
        Vector3 nearest;  // where the fielder nearest the ball stands
        bool runningToHisMark;
    };
    for (const Case& c : {Case{"held up beyond the four line", {0.f, 0.f, 110.f}, false},
                          Case{"running out to his mark past the ball", {0.f, 0.f, 95.f}, true}}) {
        SCOPED_TRACE(c.name);
        FieldingRig rig;
        rig.ParkFielders();
        Fielder& f = rig.fielder(1);
        rig.PlaceFielder(f, c.nearest);
        rig.AimShot({0.f, 0.f, 1.f}, 90.f);
        for (Fielder* other : rig.fielders()) other->mystatus = Fielder::Status::Active;
        if (c.runningToHisMark) {
            rig.GiveMarker(f, {0.f, 0.f, 120.f});
            f.mystatus = Fielder::Status::Running;
        }
        rig.StrikeBall({0.f, 0.08f, 90.f}, Vector3{}, true);
        rig.Step();
        GamePlay& play = *GamePlay::Inst;
        ASSERT_TRUE(rig.RunUntil([&] { return play.ballState != BallState::Active; }, 12.0));
        EXPECT_EQ(play.ballState, BallState::InHand);
        EXPECT_TRUE(f.HoldsBall());
    }
}

// A throw that reaches the bowler or the keeper while he is still on his way to the stumps is taken there; it
// used to run on past him, in nobody's hands, until the ball's time-out.
TEST(FieldingFixes, AThrowReachingTheReceiverOnHisWayToTheStumpsIsTaken) {
    for (const bool keeper : {false, true}) {
        SCOPED_TRACE(keeper ? "keeper" : "bowler");
        FieldingRig rig;
        rig.ParkFielders();
        GamePlay& play = *GamePlay::Inst;
        platform::Transform& receiver = keeper ? *rig.keeper().transform() : *rig.bowler().transform();
        const Vector3 end =
            keeper ? play.BattingEnd->transform()->position() : play.BowlingEnd->transform()->position();
        // 8 m from his end, the throw coming in just beside him.
        receiver.SetPosition({end.x + 8.f, 0.f, end.z});
        rig.BallInHand({end.x + 7.f, 1.f, end.z + 1.f}, false);
        if (keeper) {
            rig.keeper().MoveToStump();
        } else {
            rig.bowler().MoveToStump();
        }
        play.isThrowBack = true;
        rig.Step(3);
        EXPECT_EQ(play.ballState, BallState::Dead);
        EXPECT_TRUE(Umpire::Inst->isBallEnding);
    }
}

TEST(FieldingFixes, AThrowInBringsAKeeperTheBallWentPastUpToHisStumps) {
    FieldingRig rig;
    rig.ParkFielders();
    // The ball went past the keeper, who still waits where he stood to take it; a fielder fetched it.
    Fielder& holder = rig.fielder(1);
    rig.PlaceFielder(holder, {6.f, 0.f, -60.f});
    rig.BallInHand({6.f, 1.f, -60.f}, false);
    holder.SetBallInHand();
    rig.keeper().myStatus = WicketKeeper::Status::Pick;
    holder.ThrowBack();
    EXPECT_EQ(rig.keeper().myStatus, WicketKeeper::Status::GoToStump);
    // He takes the throw at his stumps and the ball ends, rather than lying there until the time-out.
    EXPECT_TRUE(rig.RunUntil([] { return Umpire::Inst->isBallEnding; }, 8.0));
}
