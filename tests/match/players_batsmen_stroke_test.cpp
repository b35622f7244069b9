/*
 * Follows the striker's stroke from StartHitAction, which turns ShotID into an animation with its
 * speed and footwork, to CheckAndHit, which decides whether the bat meets the ball. ShotID and the
 * flags on the ball, the batting controls and GamePlay are shared state and must be set before
 * either call. A contact shows as a pending HitShot call on StrockSeletion together with the
 * striker's own flags; an edge or a relayed leg decision leaves a different mix of these. Timed
 * effects are read just before and just after their expected moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StrockSeletion.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/BattingController.h"
#include "match/ui/GroundView.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using batsmen_test::HitEventCount;
using match_test::Setup;

TEST(StrikerStroke, LeaveAndMissPlayTheirStrokesSlowedDownAndRestoredTwoSecondsLater) {
    struct Case {
        int shotId;
        const char* state;
    };
    // Ids of zero or below name no stroke of their own: -1 plays Stroke55, while both 0 and -4
    // play Stroke56.
    for (const Case c : {Case{-1, "Stroke55"}, Case{0, "Stroke56"}, Case{-4, "Stroke56"}}) {
        BatsmenScene scene;
        BatsMan& striker = *BatsMan::Inst;
        striker.ShotID = c.shotId;
        striker.StartHitAction();
        // The animator needs a frame to enter the state that StartHitAction asked for.
        scene.Step();
        EXPECT_EQ(striker.animator->GetCurrentStateName(), c.state) << c.shotId;
        EXPECT_TRUE(striker.batRange->enabled());
        // The slowing starts after 0.65 s and takes half a second.
        scene.world().RunFor(1.2);
        // The slowing is over at 0.65 + 0.5 = 1.15 s, so by 1.2 s the speed has settled at 0.2.
        EXPECT_NEAR(striker.animator->speed, 0.2f, 0.01f) << c.shotId;
        // Adds up to 2.05 s, just past the moment at which normal speed returns.
        scene.world().RunFor(0.85);
        EXPECT_FLOAT_EQ(striker.animator->speed, 1.f) << c.shotId;
    }
}

TEST(StrikerStroke, ChosenStrokePlaysItsAnimationAtFullSpeed) {
    BatsmenScene scene;
    BatsMan& striker = *BatsMan::Inst;
    striker.ShotID = 12;
    striker.StartHitAction();
    scene.Step();
    EXPECT_EQ(striker.animator->GetCurrentStateName(), "Stroke12");
    EXPECT_FLOAT_EQ(striker.animator->GetFloat("Motion"), 0.f);
    // The same moment at which a leave or a miss would be down to 0.2, so a chosen stroke slowed
    // by mistake would show here.
    scene.world().RunFor(1.2);
    EXPECT_FLOAT_EQ(striker.animator->speed, 1.f);
}

TEST(StrikerStroke, FootworkGlidesOutToTheBallAndBackToTheCrease) {
    BatsmenScene scene;
    // Has to be set before StartHitAction, as the glide is part of the stroke that call starts.
    scene.inning().FootWorkID = 1;
    BatsMan& striker = *BatsMan::Inst;
    // Taken before the stroke, because this is the depth he must return to.
    const float crease = striker.transform()->position().z;
    striker.ShotID = 12;
    striker.StartHitAction();
    scene.world().RunFor(1.55);
    EXPECT_NEAR(striker.transform()->position().z, -15.f, 0.01f);
    // Checked while he is out at the ball: layer 5 is at full weight at this point of the
    // footwork.
    EXPECT_FLOAT_EQ(striker.animator->GetLayerWeight(5), 1.f);
    scene.world().RunFor(1.8);
    EXPECT_NEAR(striker.transform()->position().z, crease, 0.01f);
}

TEST(StrikerStroke, DummyStrokeIsSlowedAndTakesNoFootwork) {
    BatsmenScene scene;
    scene.inning().FootWorkID = 1;
    BatsMan& striker = *BatsMan::Inst;
    const float crease = striker.transform()->position().z;
    StrockSeletion::Inst->isDummyShot = true;
    striker.ShotID = 12;
    striker.StartHitAction();
    // The call uses the flag up, so a later stroke is not a dummy unless it is set again.
    EXPECT_FALSE(StrockSeletion::Inst->isDummyShot);
    EXPECT_FALSE(striker.isCanMakeFootWork);
    scene.world().RunFor(1.2);
    EXPECT_NEAR(striker.animator->speed, 0.2f, 0.01f);
    // FootWorkID and ShotID are the same as in the glide above; the dummy flag alone keeps him on
    // the crease.
    EXPECT_FLOAT_EQ(striker.transform()->position().z, crease);
}

TEST(StrikerStroke, HitEventFiresOnceTheBallIsInReachAndPastTheContactMomentOncePerBall) {
    BatsmenScene scene;
    HitEventCount hits;
    BatsMan& striker = *BatsMan::Inst;
    striker.ShotID = 12;
    // Reach is the other half of the condition: it is raised first so that only the stroke's
    // progress holds the event back.
    BatsMan::isBallInRange = true;
    striker.StartHitAction();
    // The built-in stroke lasts 1.6 s and reaches the ball at 0.35 of it.
    scene.world().RunFor(0.45);
    // Contact comes at 0.35 x 1.6 = 0.56 s: not yet reached at 0.45 s, and passed at 0.65 s.
    EXPECT_EQ(hits.count, 0);
    scene.world().RunFor(0.2);
    EXPECT_EQ(hits.count, 1);
    EXPECT_FALSE(BatsMan::isBallInRange);
    // A second stroke state carrying the same behaviour on the same ball raises nothing more.
    striker.ShotID = 13;
    striker.StartHitAction();
    // Longer than the 0.56 s to contact, so the second stroke has had its chance to raise the
    // event.
    scene.world().RunFor(1.);
    EXPECT_EQ(hits.count, 1);
}

TEST(StrikerStroke, ContactNeedsTheHitPressAStrokeAndAnUntouchedBallNotAlreadyPadded) {
    struct Case {
        const char* why;
        bool hitPressed;
        int shotId;
        RunExtraType bye;
        WicketType wicket;
        bool touched;
        bool contact;
    };
    // The first row meets every condition and each later row changes one input, so a failing row
    // points at the condition it names.
    const Case cases[] = {
        {"clean hit", true, 12, RunExtraType::none, WicketType::none, false, true},
        {"no Hit press", false, 12, RunExtraType::none, WicketType::none, false, false},
        {"leave", true, -1, RunExtraType::none, WicketType::none, false, false},
        {"no stroke", true, 0, RunExtraType::none, WicketType::none, false, false},
        {"leg bye already", true, 12, RunExtraType::legbye, WicketType::none, false, false},
        {"leg before already", true, 12, RunExtraType::none, WicketType::lbw, false, false},
        {"already struck", true, 12, RunExtraType::none, WicketType::none, true, false},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        BatsMan& striker = *BatsMan::Inst;
        GamePlay& play = *GamePlay::Inst;
        BattingController::Inst->isHitBtnClicked = c.hitPressed;
        striker.ShotID = c.shotId;
        striker.isBatTouch = c.touched;
        play.runExtraTyp = c.bye;
        play.WktTyp = c.wicket;
        // Starts as Perfect so that Late can only have come from CheckAndHit.
        play.ShotTimimgTyp = BatsmanHitSelType::Perfect;
        striker.SetBatCollider(true);
        striker.CheckAndHit();
        // HitShot is scheduled, not run, and no time advances here, so a contact is seen as a
        // pending call.
        EXPECT_EQ(StrockSeletion::Inst->IsInvoking("HitShot"), c.contact) << c.why;
        EXPECT_EQ(striker.isHitted, c.contact) << c.why;
        // A stroke that missed was late, not perfect.
        EXPECT_EQ(play.ShotTimimgTyp, c.contact ? BatsmanHitSelType::Perfect : BatsmanHitSelType::Late) << c.why;
        if (c.contact) {
            // Looked at only on contact, since the row for a ball already struck sets this flag
            // itself. That row also shows why it matters: while it is up, no second contact is
            // made.
            EXPECT_TRUE(striker.isBatTouch);
            EXPECT_TRUE(play.isCanSwitchCrve);
            EXPECT_FALSE(striker.batRange->enabled());
            EXPECT_FALSE(GroundView::Inst->isDirectionPointerShown());
        }
    }
}

TEST(StrikerStroke, EdgeSoundsButNeitherTouchesNorLaunchesAndIsRelayedOnlyInLiveModes) {
    // The opponent is human in both rounds, so the mode alone decides whether the edge is relayed.
    for (const GameMode mode : {GameMode::Practice, GameMode::Online}) {
        BatsmenScene scene({.mode = mode, .playingRobot = false});
        BatsMan& striker = *BatsMan::Inst;
        BattingController::Inst->isHitBtnClicked = true;
        striker.ShotID = 12;
        Ball::Inst->isCut = true;
        // Raised beforehand so that its clearing by the edge can be seen.
        Ball::Inst->isGrounded = true;
        striker.CheckAndHit();
        EXPECT_FALSE(striker.isBatTouch);
        EXPECT_FALSE(striker.isHitted);
        EXPECT_FALSE(StrockSeletion::Inst->IsInvoking("HitShot"));
        EXPECT_FALSE(Ball::Inst->isGrounded);
        EXPECT_EQ(scene.Relays("CUT").size(), mode == GameMode::Online ? 1u : 0u);
    }
}

TEST(StrikerStroke, AnEdgeNeedsTheBatAndMostEdgesGoDownBeforeTheKeeper) {
    {
        // The bat never met the ball: whatever its way past the bat looked like, it took no edge to be caught.
        BatsmenScene scene;
        // The stroke id is valid, so the absent press is the only reason for the bat to miss and
        // the edge mark to be cleared.
        BattingController::Inst->isHitBtnClicked = false;
        BatsMan::Inst->ShotID = 12;
        Ball::Inst->isCut = true;
        BatsMan::Inst->CheckAndHit();
        EXPECT_FALSE(Ball::Inst->isCut);
    }
    // Against the robot most edges come off slower and down into the ground, the others carry on as they came;
    // against a human both clients fly every edge on as it came, so that they agree.
    for (const bool human : {false, true}) {
        BatsmenScene scene({.mode = human ? GameMode::Online : GameMode::Practice, .playingRobot = !human});
        int down = 0;
        int carried = 0;
        // Repeated because the outcome against the robot is drawn at random. Velocity, edge mark,
        // press and stroke id are set again for each ball so that no round depends on the one
        // before.
        for (int i = 0; i < 40; ++i) {
            Ball& ball = *Ball::Inst;
            ball.SetPhysics(true);
            // Sent slightly upwards, so a negative y afterwards can only be the edge's doing.
            ball.body->SetVelocity({0.f, 1.f, -30.f});
            ball.isCut = true;
            BattingController::Inst->isHitBtnClicked = true;
            BatsMan::Inst->ShotID = 12;
            BatsMan::Inst->CheckAndHit();
            const platform::Vector3 v = ball.body->velocity();
            if (v.y < 0.f) {
                ++down;
                // An edge that goes down keeps seven tenths of its pace: -30 x 0.7 = -21.
                EXPECT_NEAR(v.z, -21.f, 1e-3f);
            } else {
                ++carried;
                EXPECT_FLOAT_EQ(v.z, -30.f);
            }
        }
        if (human) {
            EXPECT_EQ(down, 0);
        } else {
            // With 40 edges this means at least 27 down and at most 13 carried; the next check
            // keeps the carried ones from vanishing altogether.
            EXPECT_GT(down, 2 * carried);
            EXPECT_GT(carried, 0);
        }
    }
}

TEST(StrikerStroke, RelayedLegBeforeAndLegByeAreReplayedWithoutABat) {
    for (const bool legBye : {false, true}) {
        BatsmenScene scene({.myBatting = false, .playingRobot = false});
        GamePlay& play = *GamePlay::Inst;
        play.isReceivedLBW = !legBye;
        play.isReceivedLegBye = legBye;
        // The test sets no Hit press: the received flag has to carry the decision through by
        // itself.
        BatsMan::Inst->ShotID = 12;
        BatsMan::Inst->CheckAndHit();
        EXPECT_TRUE(StrockSeletion::Inst->IsInvoking("HitShot")) << legBye;
        // Both decisions schedule HitShot, but only the leg bye counts as hitted; for the leg
        // before the flag stays down.
        EXPECT_EQ(BatsMan::Inst->isHitted, legBye);
        EXPECT_FALSE(BatsMan::Inst->isBatTouch);
        EXPECT_FALSE(play.WDTarget1->parent()->gameObject()->activeSelf());
    }
}

TEST(StrikerStroke, WellTimedStrokePlaysFasterForASecond) {
    BatsmenScene scene;
    BatsMan& striker = *BatsMan::Inst;
    striker.ApplyStrokeForce();
    EXPECT_FLOAT_EQ(striker.animator->speed, 1.2f);
    scene.world().RunFor(1.05);
    EXPECT_FLOAT_EQ(striker.animator->speed, 1.f);
}

TEST(StrikerStroke, StanceRaisesMotionOverASecond) {
    BatsmenScene scene;
    BatsMan& striker = *BatsMan::Inst;
    striker.TakeStance();
    // The status changes inside the call, whereas Motion needs the following second to reach 2.
    EXPECT_EQ(striker.myStatus, BatsMan::Status::Active);
    scene.world().RunFor(1.05);
    EXPECT_FLOAT_EQ(striker.animator->GetFloat("Motion"), 2.f);
}
