// The bowler's step machine as a finger drives it: the order of the steps, the gates that refuse a tap, the force
// slider and the no-ball line, the swing arrows, the per-ball options, and the online relays with their echo gate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CricketEventManager.h"
#include "match/controls_support.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using controls_test::EventCounter;
using controls_test::Tap;
using controls_test::Wait;
using match_test::MatchScene;
using match_test::Setup;
using Status = BowlingController::Status;

namespace {

BowlingController& Bowling() {
    return *BowlingController::Inst;
}

// The local player bowls the first ball of a practice innings: the count-down has entered Init.
struct Bowler : MatchScene {
    // A test that passes its own Setup replaces this default as a whole and has to repeat
    // .myBatting = false, or the local player bats.
    explicit Bowler(Setup setup = {.myBatting = false}) : MatchScene(setup) {
        Bowling().SetControl();
        Step();
    }
    // Sets the pitch mark and waits for the slider's fill to read `fill` (it runs from 0.05 up in 1 s).
    void SetPitch() {
        // The function returns as soon as the tap is through, so callers do their own waiting when
        // the fill or the re-arm matters. A failed ASSERT leaves only this function, and the test
        // that called it goes on.
        ASSERT_TRUE(Tap("btnSetPitch")) << Tap("btnSetPitch").reason;
        ASSERT_EQ(Bowling().curState, Status::Pitch);
    }
};

}  // namespace

TEST(BowlingControls, TapsSetTheDeliveryInItsOrder) {
    Bowler scene;
    EventCounter runUps(CricketEventManager::OnStartBowling);
    ASSERT_EQ(Bowling().curState, Status::Init);
    EXPECT_TRUE(Bowling().btnSetPitch->activeSelf());

    scene.SetPitch();
    EXPECT_TRUE(Bowling().ForceSliderObj->activeSelf());
    Wait(scene, 1.2);

    ASSERT_TRUE(Tap("BowlingArea"));
    EXPECT_EQ(Bowling().curState, Status::Force);
    EXPECT_FLOAT_EQ(Ball::Inst->force, 4.f * Bowling().ForceFill());
    EXPECT_FALSE(Bowling().SwingTypObj->activeSelf()) << "the arrows start one second after the force";
    Wait(scene, 1.05);
    EXPECT_TRUE(Bowling().SwingTypObj->activeSelf());

    ASSERT_TRUE(Tap("BowlingArea"));
    EXPECT_EQ(Bowling().curState, Status::Spin);
    EXPECT_EQ(runUps.count(), 0);
    // The last tap only reaches Spin. CheckClickThreshold, which re-arms taps one second later,
    // also moves Spin on to AllSet and so starts the run-up.
    Wait(scene, 1.05);
    EXPECT_EQ(Bowling().curState, Status::AllSet);
    EXPECT_EQ(runUps.count(), 1) << "a practice run-up starts as soon as the step is AllSet";
}

TEST(BowlingControls, ATapDuringInitOnlyArmsTheRearm) {
    Bowler scene;
    // Init has no step for this tap to take, yet the tap still closes isValid and starts the
    // one-second re-arm. The waits below end at 0.5 s and at 1.05 s, on either side of it.
    ASSERT_TRUE(Tap("BowlingArea"));
    EXPECT_EQ(Bowling().curState, Status::Init);
    EXPECT_FALSE(Bowling().isValid);
    Wait(scene, 0.5);
    EXPECT_FALSE(Bowling().isValid) << "a second tap within the second is still refused";
    Wait(scene, 0.55);
    EXPECT_TRUE(Bowling().isValid);
}

TEST(BowlingControls, TwoTapsWithinASecondMakeOneStep) {
    Bowler scene;
    scene.SetPitch();
    // The first tap needs no wait after SetPitch, so setting the mark does not close isValid. The
    // second comes while isValid is false and must not lead on to Spin.
    ASSERT_TRUE(Tap("BowlingArea"));
    ASSERT_TRUE(Tap("BowlingArea"));
    EXPECT_EQ(Bowling().curState, Status::Force);
}

TEST(BowlingControls, TapsFailingAGateAreIgnored) {
    struct Case {
        const char* name;
        void (*arrange)(MatchScene&);
    };
    const Case cases[] = {
        {"half speed", [](MatchScene&) { MatchTimeScale::SetEffect(0.5f); }},
        {"frozen", [](MatchScene&) { MatchTimeScale::SetPaused(true); }},
        {"waiting for the echo", [](MatchScene&) { Bowling().isCanSelectNext = false; }},
        {"turn timed out", [](MatchScene&) { Bowling().isTimeOut = true; }},
        {"innings over", [](MatchScene& s) { s.inning().isFinished = true; }},
        {"local player bats", [](MatchScene& s) { s.inning().isMyBatting = true; }},
    };
    for (const Case& c : cases) {
        Bowler scene;
        scene.SetPitch();
        // After 1.1 s any re-arm is over, so a tap that does nothing can only have been stopped by
        // the arranged gate.
        Wait(scene, 1.1);
        c.arrange(scene);
        scene.Step();
        Tap("BowlingArea");
        EXPECT_EQ(Bowling().curState, Status::Pitch) << c.name;
        // A refused tap must not use up the re-arm second, or a proper tap right after it would be
        // lost as well.
        EXPECT_TRUE(Bowling().isValid) << c.name;
    }
}

TEST(BowlingControls, FullSpeedAcceptsTheTap) {
    Bowler scene;
    scene.SetPitch();
    Wait(scene, 1.1);
    MatchTimeScale::SetEffect(1.f);
    scene.Step();
    ASSERT_EQ(platform::Time::timeScale(), 1.f);
    Tap("BowlingArea");
    EXPECT_EQ(Bowling().curState, Status::Force);
}

TEST(BowlingControls, ADragIsNeverATapAndMovesTheMarkOnlyDuringInit) {
    Bowler scene;
    const platform::Vector3 before = PitchMark::Inst->transform()->position();
    ASSERT_TRUE(testing_support::UiDriver::DragBy("BowlingArea", {40.f, 0.f}, 4));
    scene.world().RunFor(3.0);
    const platform::Vector3 after = PitchMark::Inst->transform()->position();
    EXPECT_LT(after.x, before.x) << "the mark moves opposite to the finger";
    EXPECT_TRUE(Bowling().isValid) << "the drag was not taken as a tap";
    EXPECT_EQ(Bowling().curState, Status::Init);

    scene.SetPitch();
    const platform::Vector3 set = PitchMark::Inst->transform()->position();
    // The step is now Pitch, where a tap would lead to Force. Staying in Pitch shows that the drag
    // was told apart from a tap, and the equal positions show that the mark no longer follows the
    // finger.
    ASSERT_TRUE(testing_support::UiDriver::DragBy("BowlingArea", {0.f, 60.f}, 4));
    scene.world().RunFor(1.0);
    EXPECT_EQ(PitchMark::Inst->transform()->position(), set) << "once set, the mark stays";
    EXPECT_EQ(Bowling().curState, Status::Pitch);
}

TEST(BowlingControls, AFillAboveTheLineIsANoBall) {
    struct Case {
        float fill;
        BallExtraType extra;
    };
    // The line itself is still legal: 0.74 gives force 2.96 and no extra, while 0.7401 is a
    // no-ball. The comparison has to stay strictly greater.
    const Case cases[] = {{0.5f, BallExtraType::none},
                          {0.74f, BallExtraType::none},
                          {0.7401f, BallExtraType::nb},
                          {1.f, BallExtraType::nb}};
    for (const Case& c : cases) {
        Bowler scene;
        scene.SetPitch();
        // The fill is fed in directly, because a tap on the moving slider could not reliably hit a
        // value as close to the line as 0.7401.
        Bowling().OnReceiveForceLive(c.fill);
        EXPECT_EQ(GamePlay::Inst->ballExtraTyp, c.extra) << c.fill;
        EXPECT_FLOAT_EQ(Ball::Inst->force, 4.f * c.fill);
        EXPECT_EQ(Bowling().curState, Status::Force);
    }
}

TEST(BowlingControls, TheSliderRisesToFullInASecondAndFallsBack) {
    Bowler scene;
    scene.SetPitch();
    // One full cycle of the slider lasts 2 s: up from 0.05 to 1 in the first second and back to
    // 0.05 in the next.
    Wait(scene, 1.0);
    EXPECT_NEAR(Bowling().ForceFill(), 1.f, 0.01f);
    Wait(scene, 1.0);
    EXPECT_NEAR(Bowling().ForceFill(), 0.05f, 0.01f);
}

TEST(BowlingControls, TheArrowsBounceFromTheEnds) {
    struct Case {
        SwingType start;
        int directionDraw;  // 1..5 turns left first, 6..9 right
        SwingType first;
    };
    // At an end the draw cannot be followed outward: SharpLeft with the left draw 3 turns inward
    // to Left, and SharpRight with the right draw 8 to Right. From Straight the draw decides, 5
    // going left and 6 right.
    const Case cases[] = {{SwingType::SharpLeft, 3, SwingType::Left},
                          {SwingType::SharpRight, 8, SwingType::Right},
                          {SwingType::Straight, 5, SwingType::Left},
                          {SwingType::Straight, 6, SwingType::Right}};
    for (const Case& c : cases) {
        Bowler scene;
        scene.SetPitch();
        GamePlay::Inst->swingTyp = c.start;
        // Start and draw have to be set before the force arrives, since OnReceiveForceLive starts
        // the arrows at once and makes the first move. After a tapped force they start only a
        // second later.
        scene.random().ForceInts({c.directionDraw});
        Bowling().OnReceiveForceLive(0.6f);
        EXPECT_EQ(GamePlay::Inst->swingTyp, c.first);
        const int selected = static_cast<int>(c.first);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Bowling().Arrows[i]->color, i == selected ? Bowling().cSelected : Bowling().cNormal);
        }
        Wait(scene, 0.31);
        const int next = static_cast<int>(GamePlay::Inst->swingTyp);
        EXPECT_EQ(std::abs(next - selected), 1) << "one arrow every 0.3 s";
    }
}

TEST(BowlingControls, TheFieldCyclesOneToTenAndIsRefusedWhenBlocked) {
    Bowler scene;
    // Field 10 is the last one, so the next change wraps to 1 instead of going to 11.
    GroundView::Inst->LoadFilding(10);
    ASSERT_TRUE(Tap("ChangeFieldObj"));
    EXPECT_EQ(GroundView::Inst->fildID, 1);
    ASSERT_TRUE(Tap("ChangeFieldObj"));
    EXPECT_EQ(GroundView::Inst->fildID, 2);

    // The three blocks are set one at a time, so each has to refuse by itself. One check at the
    // end is enough, because an accepted change would have moved on from field 2.
    scene.inning().isBlockField = true;
    Bowling().ChangeField();
    scene.inning().isBlockField = false;
    Bowling().isTimeOut = true;
    Bowling().ChangeField();
    Bowling().isTimeOut = false;
    scene.inning().isMyBatting = true;
    Bowling().ChangeField();
    EXPECT_EQ(GroundView::Inst->fildID, 2);
}

TEST(BowlingControls, TheSideChangesOncePerBall) {
    Bowler scene;
    EventCounter positions(CricketEventManager::OnSetBowlerPos);
    ASSERT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Left);
    EXPECT_FALSE(Bowling().BowlSideObjs[0]->activeSelf());
    ASSERT_TRUE(Tap("BowlRightSide"));
    EXPECT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Right);
    EXPECT_EQ(positions.count(), 1);
    EXPECT_FALSE(Tap("BowlLeftSide")) << "both side buttons stay hidden until the next ball";
    EXPECT_FALSE(Tap("BowlRightSide"));
}

TEST(BowlingControls, TheReleaseHidesTheControls) {
    Bowler scene;
    scene.SetPitch();
    Bowling().Reset();
    EXPECT_FALSE(Bowling().ForceSliderObj->activeSelf());
    EXPECT_FALSE(Bowling().SwingTypObj->activeSelf());
    EXPECT_FALSE(Bowling().btnSetPitch->activeSelf());
}

TEST(BowlingControls, TheFreeHitLabelFollowsTheInnings) {
    Bowler scene;
    EXPECT_FALSE(Bowling().FreeHitObj->activeSelf());
    scene.inning().isFreeHit = true;
    Bowling().SetFreeHitLbl();
    EXPECT_TRUE(Bowling().FreeHitObj->activeSelf());
}

TEST(BowlingControls, OnlineStepsWaitForTheirEcho) {
    Bowler scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    scene.SetPitch();
    ASSERT_EQ(scene.Relays("pMark").size(), 1u);
    EXPECT_EQ(scene.Relays("pMark")[0]["fw"], 1);
    // A relayed step closes isCanSelectNext until the server's copy returns. The test plays the
    // server's part by setting it to true.
    EXPECT_FALSE(Bowling().isCanSelectNext);
    // This wait rules out the one-second gate, so the refusal is due to the missing echo alone.
    Wait(scene, 1.1);
    Tap("BowlingArea");
    EXPECT_EQ(Bowling().curState, Status::Pitch) << "no tap before the echo";

    Bowling().isCanSelectNext = true;  // the server's copy of the mark came back
    Tap("BowlingArea");
    ASSERT_EQ(Bowling().curState, Status::Force);
    const auto force = scene.Relays("force");
    ASSERT_EQ(force.size(), 1u);
    // The relay carries the slider's fill, not the force of four times that. The no-ball travels
    // as the enum's name, while the swing is sent as a number.
    EXPECT_FLOAT_EQ(force[0]["f"].get<float>(), Bowling().ForceFill());
    EXPECT_FLOAT_EQ(force[0]["spd"].get<float>(), scene.gs().BowlSpeed);
    EXPECT_EQ(force[0]["nb"], std::string(EnumName(GamePlay::Inst->ballExtraTyp)));
    EXPECT_FALSE(Bowling().isCanSelectNext);

    // The next step needs both gates open: the echo, and the re-arm second after the last tap,
    // which is also when the arrows start.
    Bowling().isCanSelectNext = true;
    Wait(scene, 1.1);
    Tap("BowlingArea");
    ASSERT_EQ(scene.Relays("swing").size(), 1u);
    EXPECT_EQ(scene.Relays("swing")[0]["typ"], static_cast<int>(GamePlay::Inst->swingTyp));
    const auto stops = scene.game().SentWithCode("TBTSO");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["data"]["ID"], "me");
    EXPECT_FALSE(stops[0]["data"].contains("gt"));
}

TEST(BowlingControls, OnlineRunUpWaitsByWhoBowls) {
    struct Case {
        bool myBatting;
        bool robot;
        double delay;
    };
    const Case cases[] = {{true, false, 0.5}, {false, true, 1.0}, {false, false, 3.0}};
    for (const Case& c : cases) {
        MatchScene scene({.mode = GameMode::Online, .myBatting = c.myBatting, .playingRobot = c.robot});
        EventCounter runUps(CricketEventManager::OnStartBowling);
        // Starting from Spin skips the taps and measures only the wait between AllSet and the
        // run-up, a wait that practice does not have.
        Bowling().curState = Status::Spin;
        Bowling().CheckClickThreshold();
        EXPECT_EQ(Bowling().curState, Status::AllSet);
        EXPECT_NEAR(controls_test::SecondsUntilCounted(scene, runUps), c.delay, 0.05) << c.delay;
    }
}

TEST(BowlingControls, AnOpponentsSideAndFieldAreRelayedNotApplied) {
    Bowler scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    GroundView::Inst->LoadFilding(4);
    // Against a human these taps only send a request. The local side and field stay as they are
    // until the server's copy arrives, so field 4 remains while 4 + 1 = 5 is sent.
    Tap("BowlRightSide");
    Tap("ChangeFieldObj");
    EXPECT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Left) << "the server's copy applies it";
    EXPECT_EQ(GroundView::Inst->fildID, 4);
    ASSERT_EQ(scene.Relays("bside").size(), 1u);
    EXPECT_EQ(scene.Relays("bside")[0]["sd"], 1);
    ASSERT_EQ(scene.Relays("field").size(), 1u);
    EXPECT_EQ(scene.Relays("field")[0]["id"], 5);
}

TEST(BowlingControls, AnOutOfRangeSwingIsIgnored) {
    Bowler scene;
    // Selecting arrow 2 first gives the bad values something to disturb. The arrows have indexes 0
    // to 4, so 7 and -1 would reach outside the array if they were used.
    Bowling().UpdateSwingTyp(2);
    Bowling().UpdateSwingTyp(7);
    Bowling().UpdateSwingTyp(-1);
    EXPECT_EQ(Bowling().Arrows[2]->color, Bowling().cSelected);
}

TEST(BowlingControls, StepsOutOfOrderChangeNothing) {
    Bowler scene;
    EventCounter runUps(CricketEventManager::OnStartBowling);
    Bowling().CheckClickThreshold();
    EXPECT_EQ(Bowling().curState, Status::Init) << "the re-arm alone never advances";
    // SetControl opens Init for a new ball, but must not throw a delivery back once its swing is
    // chosen. The loop ends with curState at AllSet, which the tap below relies on.
    for (const Status late : {Status::Spin, Status::AllSet}) {
        Bowling().curState = late;
        Bowling().SetControl();
        EXPECT_EQ(Bowling().curState, late);
    }
    Wait(scene, 1.1);
    Tap("BowlingArea");
    EXPECT_EQ(Bowling().curState, Status::AllSet) << "no tap once the delivery is set";
    // The tap is turned away before it can start the re-arm, unlike a tap during Init, which
    // closes isValid.
    EXPECT_TRUE(Bowling().isValid);
    EXPECT_EQ(runUps.count(), 0);
}

TEST(BowlingControls, OutOfRangeTimetablesAndRecordedSwingsAreRefused) {
    {
        MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = true});
        EventCounter runUps(CricketEventManager::OnStartBowling);
        // Timetable 0 runs up at 10.5 s when the local player bats, so 10.6 s is enough to show
        // the fallback.
        Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoLive(9));
        EXPECT_EQ(Bowling().curState, Status::Pitch) << "an unknown timetable runs as timetable 0";
        Wait(scene, 10.6);
        EXPECT_EQ(runUps.count(), 1);
    }
    {
        MatchScene scene({.mode = GameMode::TBChallenge, .myBatting = true, .playingRobot = false});
        EventCounter runUps(CricketEventManager::OnStartBowling);
        // The force comes at 3 s, and a valid swing would bring the run-up at 7 s. At 7.5 s the
        // sequence has stopped at Force instead of using 7 as an arrow.
        Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoChallenge(0.f, 10.f, 0.6f, 7));
        Wait(scene, 7.5);
        EXPECT_EQ(Bowling().curState, Status::Force) << "a recorded swing that is no arrow leaves the ball unbowled";
        EXPECT_EQ(runUps.count(), 0);
    }
}
