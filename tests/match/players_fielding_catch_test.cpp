/*
 * Checks how a fielder takes the ball, by a standing catch, a clean pick-up, a dive or a slide,
 * and what verdict follows. Two helpers clear the field and set one fielder against one ball:
 * under a lofted ball he reaches the catch by stepping frames, beside a fast one the test calls
 * CheckForSlideAndDive itself. A verdict can come well after the take, so tests wait for HoldsBall
 * and then let more time pass. In GamePlay::WktTyp, notout means a standing catch was refused,
 * while none means no verdict was given.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players_fielding_rig.h"
#include "match/ui/BattingController.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using fielding_test::FieldingRig;
using platform::Vector3;

namespace {

// A lofted ball dropping towards a fielder standing under it at (0, 0, 50), facing the striker.
Fielder& UnderALoftedBall(FieldingRig& rig, Vector3 ballAt = {0.f, 10.f, 44.f}) {
    // The field is cleared before the one fielder is placed, so that nobody else goes for this
    // ball.
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, {0.f, 0.f, 50.f});
    rig.AimShot({0.f, 0.f, 1.f}, 50.f);
    GamePlay::Inst->shotTyp = ShotType::Loft;
    rig.StrikeBall(ballAt, {0.f, 2.f, 6.f}, false);
    // ReadyToCatch is set after this frame, so the caller's next step is the first to see him
    // ready, and the tests expect that step to move him to Catching.
    rig.Step();
    f.mystatus = Fielder::Status::ReadyToCatch;
    return f;
}

// A fast ball along +z at `x`, its pointer at z 40 facing along the shot, and a woken fielder beside its path.
Fielder& BesideAFastBall(FieldingRig& rig, float x, Vector3 fielderAt, float height, Vector3 velocity) {
    rig.ParkFielders();
    Fielder& f = rig.fielder(1);
    rig.PlaceFielder(f, fielderAt);
    // The dive check passes over a fielder without a marker, so he gets one; at his own feet it
    // gives him no distance to run.
    rig.GiveMarker(f, fielderAt);
    f.mystatus = Fielder::Status::Active;
    TargetRegion::Inst->shotDirection = {0.f, 0.f, 1.f};
    // A ball below 0.5 is struck as grounded: 0.08 can only be stopped, while 1 and 3 are in the
    // air and can be caught.
    rig.StrikeBall({x, height, 40.f}, velocity, height < 0.5f);
    BallPointer::Inst->transform()->SetPositionAndRotation({x, 0.f, 40.f}, platform::quat::identity);
    return f;
}

}  // namespace

TEST(FielderCatch, ALoftedBallTakenInTheAirIsOutCaught) {
    FieldingRig rig;
    Fielder& f = UnderALoftedBall(rig);
    Fielder& teammate = rig.fielder(2);
    const int requestsBefore = rig.scene().newBallRequests();
    rig.Step();
    EXPECT_EQ(f.mystatus, Fielder::Status::Catching);
    ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 3.0));
    EXPECT_TRUE(f.animator->IsInState("Catch"));
    EXPECT_EQ(f.animator->GetInteger("Throw"), 0);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    // The verdict comes three quarters of a second after the take.
    rig.scene().world().RunFor(0.8);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::caught);
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Dead);
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::None);
    bool celebrating = false;
    for (const char* g : {"G1", "G2", "G3", "G4", "G5"}) celebrating |= teammate.animator->IsTriggerSet(g);
    EXPECT_TRUE(celebrating);
    // The umpire's signal and the walk-off come first.
    EXPECT_TRUE(rig.RunUntil([&] { return rig.scene().newBallRequests() > requestsBefore; }, 30.0));
}

TEST(FielderCatch, NoCatchOffTheGroundANoBallAFreeHitOrAfterTwoWarningsAndTheBallIsThrownBack) {
    struct Case {
        const char* what;
        bool grounded;
        bool noBall;
        bool freeHit;
        int warnings;
    };
    // Each row breaks one condition for a catch and leaves the others in order, so a failure
    // points to its cause.
    const Case cases[] = {
        {"taken on the bounce", true, false, false, 0},
        {"off a no-ball", false, true, false, 0},
        {"on a free hit", false, false, true, 0},
        {"after two short-ball warnings", false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        rig.scene().inning().isFreeHit = c.freeHit;
        rig.scene().inning().NBWarning = c.warnings;
        if (c.noBall) GamePlay::Inst->ballExtraTyp = BallExtraType::nb;
        Fielder& f = UnderALoftedBall(rig);
        rig.Step();
        ASSERT_EQ(f.mystatus, Fielder::Status::Catching);
        // It bounces once he has gone for the catch.
        Ball::Inst->isGrounded = c.grounded;
        ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 3.0));
        rig.scene().world().RunFor(0.8);
        // After the delay the refused catch reads notout, and the ball stays in hand for the
        // return instead of going dead.
        EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::notout);
        EXPECT_EQ(GamePlay::Inst->ballState, BallState::InHand);
        EXPECT_TRUE(rig.RunUntil([] { return GamePlay::Inst->isThrowBack; }, 3.0));
    }
}

TEST(FielderCatch, ACleanPickUpIsReportedToTheBowlingClientOnlyByTheHumanBatsmansClient) {
    struct Case {
        bool robot;
        bool myBatting;
        std::size_t reports;
    };
    // A report needs both a user who bats and no robot in play; the second and third rows each
    // drop one of the two.
    for (const Case c : {Case{false, true, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "robot " << c.robot << " bat " << c.myBatting);
        FieldingRig rig({.mode = GameMode::Online, .myBatting = c.myBatting, .playingRobot = c.robot});
        rig.ParkFielders();
        Fielder& f = rig.fielder(1);
        rig.PlaceFielder(f, {0.f, 0.f, 50.f});
        rig.StrikeBall({0.f, 0.08f, 49.f}, platform::vec3::zero, true);
        // The pick-up coroutine is started directly with the ball at rest 1 m from him, which
        // leaves out the run and the approach.
        f.StartCoroutine(f.FieldNormal(0.f));
        const auto reports = rig.scene().Relays("FA");
        ASSERT_EQ(reports.size(), c.reports);
        if (!reports.empty()) {
            EXPECT_EQ(reports[0]["typ"], 1);
        }
    }
}

TEST(FielderDive, AFastLowBallPassingToHisSideIsStoppedWithADiveAndThrownBack) {
    FieldingRig rig;
    rig.gs().SlideFactor = 0;
    // The ball passes at x -6 while he stands at x 2, so he is 8 m from its path. At 30 it covers
    // the 6 m from z 40 to his line in 0.2 s.
    Fielder& f = BesideAFastBall(rig, -6.f, {2.f, 0.f, 46.f}, 0.08f, {0.f, 0.f, 30.f});
    const Vector3 start = f.transform()->position();
    f.CheckForSlideAndDive(f.name());
    EXPECT_EQ(f.mystatus, Fielder::Status::Fielding);
    // InHand is already set when the check returns, before a frame has run. Whether he really has
    // the ball is told by HoldsBall, which is waited for below.
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::InHand);
    EXPECT_EQ(GamePlay::Inst->FielderToBActive, "Fielder_1");
    rig.Step(2);
    EXPECT_TRUE(f.animator->IsInState("Dive"));
    ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 2.0));
    // He went across towards the point the ball was heading for and took it in his right hand.
    EXPECT_GT(platform::Distance(f.transform()->position(), start), 4.f);
    EXPECT_TRUE(f.rendRightBall->enabled());
    EXPECT_EQ(f.animator->GetInteger("DC"), 0);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    EXPECT_TRUE(rig.RunUntil([] { return GamePlay::Inst->isThrowBack; }, 3.0));
}

TEST(FielderDive, ADiveThatTakesTheBallInTheAirIsACatchAndAHighDiveGivesItLater) {
    struct Case {
        const char* what;
        Vector3 fielderAt;
        float x;
        bool high;
    };
    for (const Case c :
         {Case{"dive", {2.f, 0.f, 46.f}, -6.f, false}, Case{"high dive", {2.f, 0.f, 46.f}, -6.f, true}}) {
        SCOPED_TRACE(c.what);
        FieldingRig rig;
        // Both heights are above the grounded limit, so both balls can be caught; 3 brings the
        // high dive and 1 the ordinary one.
        const float height = c.high ? 3.f : 1.f;
        Fielder& f = BesideAFastBall(rig, c.x, c.fielderAt, height, {0.f, 4.f, 30.f});
        TargetRegion::Inst->LandingTarget->SetPosition({c.x, 0.f, 50.f});
        f.CheckForSlideAndDive(f.name());
        ASSERT_EQ(GamePlay::Inst->ballState, BallState::InHand);
        ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 2.0));
        EXPECT_EQ(f.animator->GetInteger("DC"), 1);
        // A dive gives its verdict at the take; a high dive only when the celebration starts.
        EXPECT_EQ(GamePlay::Inst->WktTyp == WicketType::caught, !c.high);
        rig.scene().world().RunFor(1.6);
        EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::caught);
    }
}

TEST(FielderDive, AHighDiveOnANoBallGivesNoVerdictAndTheThrowFollows) {
    FieldingRig rig;
    GamePlay::Inst->ballExtraTyp = BallExtraType::nb;
    Fielder& f = BesideAFastBall(rig, -6.f, {2.f, 0.f, 46.f}, 3.f, {0.f, 4.f, 30.f});
    TargetRegion::Inst->LandingTarget->SetPosition({-6.f, 0.f, 50.f});
    f.CheckForSlideAndDive(f.name());
    ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 2.0));
    // This is the same wait after which a high dive off a fair ball reads caught, so none here
    // shows that the verdict was withheld.
    rig.scene().world().RunFor(1.6);
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::none);
    EXPECT_EQ(f.animator->GetInteger("DC"), 0);
}

TEST(FielderDive, OnTheCameraSideAFastLowBallIsStoppedWithASlide) {
    FieldingRig rig;
    // This is the mirror image of the dive: the ball again passes 8 m across from him, but on the
    // other side, and he takes it in his left hand.
    rig.gs().SlideFactor = 1;
    // The first spider-camera viewpoint is on the fielders' right (+x) here.
    Fielder& f = BesideAFastBall(rig, 6.f, {-2.f, 0.f, 46.f}, 0.08f, {0.f, 0.f, 30.f});
    f.CheckForSlideAndDive(f.name());
    EXPECT_EQ(f.mystatus, Fielder::Status::Fielding);
    rig.Step(2);
    EXPECT_TRUE(f.animator->IsInState("Slide"));
    ASSERT_TRUE(rig.RunUntil([&] { return f.HoldsBall(); }, 2.0));
    EXPECT_EQ(f.animator->GetInteger("Slide"), 1);
    EXPECT_TRUE(f.rendLeftBall->enabled());
    EXPECT_TRUE(rig.RunUntil([] { return GamePlay::Inst->isThrowBack; }, 4.0));
}

TEST(FielderDive, TheDiveCheckNeedsABallBetween25And35AndNoCleanPickUpOnTheOtherClient) {
    struct Case {
        float speed;
        int receivedFieldID;
        bool dives;
    };
    // Both limits belong to the range: 25 and 35 dive, 24.9 and 35.1 do not. The last row is well
    // inside it at 30, so receivedFieldID alone stops that dive.
    for (const Case c : {Case{24.9f, 0, false}, Case{25.f, 0, true}, Case{35.f, 0, true}, Case{35.1f, 0, false},
                         Case{30.f, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.receivedFieldID);
        FieldingRig rig;
        rig.gs().SlideFactor = 0;
        rig.gs().receivedFieldID = c.receivedFieldID;
        Fielder& f = BesideAFastBall(rig, -6.f, {2.f, 0.f, 46.f}, 0.08f, {0.f, 0.f, c.speed});
        // The marker is moved about 1.4 m from him, so that going to it can be told from staying
        // where he was.
        f.target->SetPosition({1.f, 0.f, 45.f});
        f.CheckForSlideAndDive(f.name());
        EXPECT_EQ(GamePlay::Inst->ballState == BallState::InHand, c.dives);
        if (c.receivedFieldID > 0) {
            // The batting client fielded it cleanly: he goes to his marker instead.
            EXPECT_LT(platform::Distance(f.transform()->position(), {1.f, 0.f, 45.f}), 1e-4f);
        }
    }
}

TEST(FielderDive, TheDiveCheckIsForTheFielderItNamesAndOnlyWithAMarker) {
    FieldingRig rig;
    rig.gs().SlideFactor = 0;
    Fielder& f = BesideAFastBall(rig, -6.f, {2.f, 0.f, 46.f}, 0.08f, {0.f, 0.f, 30.f});
    f.CheckForSlideAndDive("Fielder_2");
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
    // The first check left the ball live, so the second, now with the right name, is held back
    // only by the lack of a marker.
    f.target = nullptr;
    f.CheckForSlideAndDive(f.name());
    EXPECT_EQ(GamePlay::Inst->ballState, BallState::Active);
}
