/*
 * Moves the striker along x by drag, tap, the robot's routine and a relayed position, then checks
 * where he stops and what the animator's Move value says. A test builds a BatsmenScene, sets state
 * on the singletons, calls a BatsMan method and advances time, since the steps play out over
 * frames and not inside the call. The expected numbers rest on a start at x = 0 and crease edges
 * at 1.5 either side. Later tests check what depends on where he stands, the outgoing relay and
 * the wide marker, and finally his reaction to a body hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "match/engine/GamePlay.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/BattingController.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using platform::Vector3;

namespace {

float StrikerX() {
    return BatsMan::Inst->transform()->position().x;
}

// Writes the transform directly, so no stepping method runs; height and depth are carried over.
void PlaceStrikerAt(float x) {
    const Vector3 at = BatsMan::Inst->transform()->position();
    BatsMan::Inst->transform()->SetPosition({x, at.y, at.z});
}

}  // namespace

TEST(StrikerSideStep, DragStepsAgainstTheDragsDirectionAndStopsAtTheCreaseEdges) {
    struct Case {
        float dir;
        float move;
        float endX;
    };
    // Only the drag's sign shows in the result: -3 ends at 1.5 with Move 1, and 4 ends at -1.5
    // with Move -1. The drag is still fed in on the last frame, so Move keeps its stepping value
    // although the edge holds him.
    for (const Case c : {Case{-3.f, 1.f, 1.5f}, Case{4.f, -1.f, -1.5f}, Case{0.f, 0.f, 0.f}}) {
        BatsmenScene scene;
        for (int frame = 0; frame < 120; ++frame) {
            BatsMan::Inst->AdjustBatsman(c.dir);
            scene.Step();
        }
        EXPECT_FLOAT_EQ(StrikerX(), c.endX) << c.dir;
        EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), c.move) << c.dir;
    }
}

TEST(StrikerSideStep, TapStepsSixTenthsAndThenStandsStill) {
    BatsmenScene scene;
    BatsMan::Inst->AdjustBatsmanOnTap(1);
    // Read before time advances: the call itself starts the animation, while the 0.6 of travel is
    // played out afterwards.
    EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), -1.f);
    scene.world().RunFor(0.6);
    EXPECT_NEAR(StrikerX(), -0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), 0.f);
}

TEST(StrikerSideStep, TrainingIgnoresDragsAndTaps) {
    BatsmenScene scene({.mode = GameMode::Training});
    // The lesson puts the striker where its ball wants him; from there he does not move.
    scene.Step();
    const float placed = StrikerX();
    for (int frame = 0; frame < 30; ++frame) {
        BatsMan::Inst->AdjustBatsman(-1.f);
        scene.Step();
    }
    // Same sign as the drags above, so the two inputs could not cancel out and hide a movement.
    BatsMan::Inst->AdjustBatsmanOnTap(-1);
    scene.world().RunFor(0.6);
    EXPECT_FLOAT_EQ(StrikerX(), placed);
}

TEST(StrikerSideStep, RobotStepsTowardTheSwingTargetUntilItIsInFrontOfHim) {
    // In his own frame the target must come within 1.6 ahead and 1 behind; the left-hander's frame is mirrored.
    struct Case {
        HandTyp hand;
        float targetX;
        float endX;
        float move;  // still stepping (held at the crease edge) or standing
    };
    // A right-hander with the target at 3 stops at 3 - 1.6 = 1.4. With it at -3 he would need -3 +
    // 1 = -2, past the edge, so he is held at -1.5 with Move still -1. For the left-hander ahead
    // is towards negative x: -2.5 + 1.6 = -0.9, while 3 lies behind him and would need 2, so he is
    // held at 1.5.
    const Case cases[] = {
        {HandTyp::RIGHTY, 3.f, 1.4f, 0.f}, {HandTyp::RIGHTY, -3.f, -1.5f, -1.f}, {HandTyp::RIGHTY, 1.f, 0.f, 0.f},
        {HandTyp::LEFTY, 3.f, 1.5f, 1.f},  {HandTyp::LEFTY, -2.5f, -0.9f, 0.f},  {HandTyp::LEFTY, -0.5f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        BatsmenScene scene({.myBatting = false, .hand = c.hand});
        platform::Transform& target = *GamePlay::Inst->swingTarget;
        const Vector3 at = target.position();
        // The target is moved before the routine starts, so he steps towards the case's x from the
        // outset.
        target.SetPosition({c.targetX, at.y, at.z});
        BatsMan::Inst->StartCoroutine(BatsMan::Inst->AdjustRobot());
        scene.world().RunFor(2.0);
        EXPECT_NEAR(StrikerX(), c.endX, 0.05f) << c.targetX << " hand " << static_cast<int>(c.hand);
        EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), c.move)
            << c.targetX << " hand " << static_cast<int>(c.hand);
    }
}

TEST(StrikerSideStep, RobotStopsSideSteppingWhenHeTakesStance) {
    BatsmenScene scene({.myBatting = false});
    platform::Transform& target = *GamePlay::Inst->swingTarget;
    target.SetPosition({3.f, target.position().y, target.position().z});
    BatsMan::Inst->StartCoroutine(BatsMan::Inst->AdjustRobot());
    // Short enough to catch him on the way to 1.4, where this target would otherwise stop him.
    scene.world().RunFor(0.2);
    BatsMan::Inst->TakeStance();
    const float stoppedAt = StrikerX();
    // Proves that he had set off; without it the comparison below would also pass for a striker
    // who never moved.
    EXPECT_GT(stoppedAt, 0.f);
    scene.world().RunFor(0.5);
    EXPECT_FLOAT_EQ(StrikerX(), stoppedAt);
}

TEST(StrikerSideStep, OpponentsRelayedPositionIsReplayedOverASecond) {
    struct Case {
        float p;
        float endX;
    };
    // The last row is out of range: 7 is pulled back to the crease edge at 1.5.
    for (const Case c : {Case{1.f, 1.f}, Case{-0.7f, -0.7f}, Case{7.f, 1.5f}}) {
        BatsmenScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
        BatsMan::Inst->OnReceiveBatsmanPosLive(c.p);
        EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), c.endX > 0.f ? 1.f : -1.f);
        // Halfway through he must be strictly between the start and the end, which rules out a
        // jump at either moment.
        scene.world().RunFor(0.5);
        EXPECT_GT(std::abs(StrikerX()), 0.f);
        EXPECT_LT(std::abs(StrikerX()), std::abs(c.endX));
        // Brings the total to 1.05 s, just past the one-second replay, when Move must be back at
        // 0.
        scene.world().RunFor(0.55);
        EXPECT_NEAR(StrikerX(), c.endX, 1e-4f) << c.p;
        EXPECT_FLOAT_EQ(BatsMan::Inst->animator->GetFloat("Move"), 0.f);
    }
}

TEST(StrikerSideStep, RelayedPositionThatIsNoNumberIsDropped) {
    BatsmenScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    // NaN compares false with both limits of a range, so a plain clamp may let it through.
    // Infinity is dropped as well: he stays at 0 and is not taken to the edge as he is for 7.
    for (const float p : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        BatsMan::Inst->OnReceiveBatsmanPosLive(p);
        scene.world().RunFor(1.1);
        EXPECT_FLOAT_EQ(StrikerX(), 0.f);
    }
}

TEST(StrikerSideStep, PositionIsRelayedOnlyOnlineAgainstAHumanWhileTheUserBats) {
    struct Case {
        match_test::Setup setup;
        std::size_t relays;
    };
    const Case cases[] = {
        {{.mode = GameMode::Online, .myBatting = true, .playingRobot = false}, 1},
        {{.mode = GameMode::Online, .myBatting = false, .playingRobot = false}, 0},
        {{.mode = GameMode::Online, .myBatting = true, .playingRobot = true}, 0},
        {{.mode = GameMode::Practice, .myBatting = true, .playingRobot = true}, 0},
    };
    for (const Case& c : cases) {
        BatsmenScene scene(c.setup);
        PlaceStrikerAt(-1.25f);
        BatsMan::Inst->SendPositionLive();
        const auto relays = scene.Relays("PP");
        // ASSERT, since the element read below would not exist if the count were wrong.
        ASSERT_EQ(relays.size(), c.relays);
        if (c.relays > 0) {
            EXPECT_FLOAT_EQ(relays[0]["p"].get<float>(), -1.25f);
        }
    }
}

TEST(StrikerWideMarker, RightHandersMarkerFollowsHimWithinItsBand) {
    struct Case {
        float strikerX;
        float marker;
    };
    // The marker sits 4.3 beyond him: -1 - 4.3 = -5.3 and -1.5 - 4.3 = -5.8. For -0.2 the sum is
    // -4.5, nearer than the band allows, so it is held at -4.8.
    for (const Case c : {Case{-1.f, -5.3f}, Case{-1.5f, -5.8f}, Case{-0.2f, -4.8f}, Case{0.5f, -4.8f}}) {
        BatsmenScene scene;
        PlaceStrikerAt(c.strikerX);
        BatsMan::Inst->UpdateWideTrigger();
        EXPECT_NEAR(GamePlay::Inst->WDTarget1->localPosition().x, c.marker, 1e-5f) << c.strikerX;
    }
}

TEST(StrikerWideMarker, LeftHandersMarkerStartsMirroredAndWalksOutWhileHeStandsOffSide) {
    BatsmenScene scene({.hand = HandTyp::LEFTY});
    GamePlay& play = *GamePlay::Inst;
    EXPECT_FLOAT_EQ(play.WDTarget1->localPosition().x, 4.8f);
    EXPECT_FLOAT_EQ(play.WDTarget2->localPosition().x, -6.6f);
    PlaceStrikerAt(1.f);
    BatsMan::Inst->UpdateWideTrigger();
    EXPECT_NEAR(play.WDTarget1->localPosition().x, 5.8f, 1e-5f);
    // He has not moved, yet the result differs: the left-hander's marker goes on from where it
    // was, from 4.8 to 5.8 and then to its limit of 6, so the number of calls matters. Once he is
    // at -0.5 it returns to 4.8.
    BatsMan::Inst->UpdateWideTrigger();
    EXPECT_FLOAT_EQ(play.WDTarget1->localPosition().x, 6.f);
    PlaceStrikerAt(-0.5f);
    BatsMan::Inst->UpdateWideTrigger();
    EXPECT_FLOAT_EQ(play.WDTarget1->localPosition().x, 4.8f);
}

TEST(StrikerBodyHit, ArmSpineAndShoesReactAnyOtherPartOffersTheRunAtOnce) {
    struct Case {
        const char* tag;
        int injury;
        bool runOffered;
    };
    for (const Case c :
         {Case{"ARM", 3, false}, Case{"SPINE", 3, false}, Case{"SHOES", 1, false}, Case{"LEG", 0, true}}) {
        BatsmenScene scene;
        scene.world().RunFor(0.5);
        BatsMan::Inst->OnInjured(c.tag);
        platform::Animator& animator = *BatsMan::Inst->animator;
        EXPECT_EQ(animator.GetInteger("Injury"), c.injury) << c.tag;
        EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), c.runOffered ? 0.f : 1.f) << c.tag;
        BattingController& batting = *BattingController::Inst;
        EXPECT_EQ(batting.cbState == BattingController::ControlButtonState::Run, c.runOffered) << c.tag;
        EXPECT_EQ(batting.isRunButtonPulsing(), c.runOffered) << c.tag;
        if (c.runOffered) {
            // No time runs between the hit and this check, so the stamp must equal the present
            // clock reading.
            EXPECT_FLOAT_EQ(BatsMan::Inst->delayBtwnRun, platform::Time::realtimeSinceStartup());
        }
    }
}
