// The deliveries nobody taps: the robot's practice timetable, the online timetables, a recorded challenge ball,
// the server's time-out delivery, the robot's force, the local per-ball draws and the 20 s watchdog.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "core/CricketEventManager.h"
#include "match/controls_support.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/ui/BowlingController.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;
using controls_test::EventCounter;
using controls_test::SecondsUntilCounted;
using controls_test::Wait;
using match_test::MatchScene;
using match_test::Setup;
using Status = BowlingController::Status;

namespace {

BowlingController& Bowling() {
    return *BowlingController::Inst;
}

// Runs frames until the controller reaches `state`; the seconds it took, or -1.
double SecondsUntil(MatchScene& scene, Status state, double limit = 20.0) {
    double seconds = 0.0;
    while (Bowling().curState != state) {
        // Seconds are summed frame lengths, so the result is simulated time. The -1 for a state
        // that never comes lies far outside the tolerances used here, and the caller's EXPECT_NEAR
        // fails.
        if (seconds > limit) return -1.0;
        scene.Step();
        seconds += scene.world().frameSeconds();
    }
    return seconds;
}

}  // namespace

// The waits straddle each step: 4.9 s and 5.1 s around the force, 9.9 s and 10.1 s around the
// run-up, and 13.1 s to pass the last step at 12 s.
TEST(RobotBowling, PracticeTimetablePitchesAtOnceForceAtFiveRunUpAtTen) {
    MatchScene scene;
    EventCounter runUps(CricketEventManager::OnStartBowling);
    // With NB at 100 even draw 99 gives the safe force, so the fill can be bounded by 0.5 and 0.6
    // without fixing the random numbers.
    scene.gs().robotProbInfo->bowlingProb.NB = 100.f;
    Bowling().SetBowlControlSequenceAuto();
    EXPECT_EQ(Bowling().curState, Status::Pitch);
    Wait(scene, 4.9);
    EXPECT_EQ(Bowling().curState, Status::Pitch);
    Wait(scene, 0.2);
    EXPECT_EQ(Bowling().curState, Status::Force);
    EXPECT_GE(Bowling().ForceFill(), 0.5f);
    EXPECT_LE(Bowling().ForceFill(), 0.6f) << "a safe robot never bowls a no-ball";
    EXPECT_EQ(GamePlay::Inst->ballExtraTyp, BallExtraType::none);
    Wait(scene, 4.8);
    EXPECT_EQ(runUps.count(), 0);
    Wait(scene, 0.2);
    EXPECT_EQ(Bowling().curState, Status::AllSet);
    EXPECT_EQ(runUps.count(), 1);
    Wait(scene, 3.0);
    EXPECT_EQ(runUps.count(), 1) << "the last step at 12 s changes nothing";
}

// The second call comes 2 s into the first timetable. At 11 s the run-up due at 10 s has been
// counted. A second timetable would run up at 12 s, and the check at 16 s would catch it.
TEST(RobotBowling, ASecondCallForTheSameBallStartsNothing) {
    MatchScene scene;
    EventCounter runUps(CricketEventManager::OnStartBowling);
    Bowling().SetBowlControlSequenceAuto();
    Wait(scene, 2.0);
    Bowling().SetBowlControlSequenceAuto();
    Wait(scene, 9.0);
    EXPECT_EQ(runUps.count(), 1);
    Wait(scene, 5.0);
    EXPECT_EQ(runUps.count(), 1);
}

TEST(RobotBowling, NothingOnceTheInningsIsOver) {
    MatchScene scene;
    scene.inning().isFinished = true;
    Bowling().SetBowlControlSequenceAuto();
    EXPECT_EQ(Bowling().curState, Status::None);
}

TEST(RobotBowling, TheArrowsEndOnAnyOfTheFiveSwings) {
    MatchScene scene;
    Bowling().SetBowlControlSequenceAuto();
    Wait(scene, 10.5);
    const int swing = static_cast<int>(GamePlay::Inst->swingTyp);
    EXPECT_GE(swing, 0);
    EXPECT_LE(swing, 4);
    EXPECT_EQ(Bowling().Arrows[static_cast<std::size_t>(swing)]->color, Bowling().cSelected);
}

TEST(RobotBowling, ForceDrawsSafeOrFast) {
    struct Case {
        float nb;
        int draw;
        float low, high;
    };
    // NB is the highest draw that still gives the safe range: with NB 30, draw 30 gives 0.5 to 0.6
    // and draw 31 gives 0.7 to 0.95. With NB 0, draw 0 is therefore still safe.
    const Case cases[] = {{100.f, 99, 0.5f, 0.6f},
                          {0.f, 0, 0.5f, 0.6f},
                          {0.f, 1, 0.7f, 0.95f},
                          {30.f, 30, 0.5f, 0.6f},
                          {30.f, 31, 0.7f, 0.95f}};
    MatchScene scene;
    for (const Case& c : cases) {
        scene.gs().robotProbInfo->bowlingProb.NB = c.nb;
        scene.random().ForceInts({c.draw});
        const float force = Bowling().GetForceForRobot();
        EXPECT_GE(force, c.low) << c.nb << " " << c.draw;
        EXPECT_LE(force, c.high) << c.nb << " " << c.draw;
    }
    scene.gs().robotProbInfo->bowlingProb.NB = 0.f;
    scene.random().ForceInts({50});
    scene.random().ForceFloats({0.95f});
    EXPECT_FLOAT_EQ(Bowling().GetForceForRobot(), 0.95f) << "the top of the fast range is included";
}

TEST(OnlineBowling, TimetablesRequestTheRunUp) {
    struct Case {
        int state;
        double runUp;  // seconds from the start to the run-up on the batting client (0.5 s after the swing)
    };
    // Without the 0.5 s wait, the swing comes at 10 s in timetables 0 and 1, at 10.5 s in
    // timetable 2 and at 2.5 s in timetable 3.
    const Case cases[] = {{0, 10.5}, {1, 10.5}, {2, 11.0}, {3, 3.0}};
    for (const Case& c : cases) {
        MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = true});
        EventCounter runUps(CricketEventManager::OnStartBowling);
        Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoLive(c.state));
        EXPECT_NEAR(SecondsUntilCounted(scene, runUps), c.runUp, 0.05) << "timetable " << c.state;
    }
}

// The local player bowls against a human here, so each automatic step has to be sent as a tap
// would be: the mark at once, the force by 5.1 s, the swing by 10.1 s.
TEST(OnlineBowling, TheLateTurnIsRelayedLikeTaps) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    EventCounter runUps(CricketEventManager::OnStartBowling);
    Ball::Inst->BallTimer = 8.f;
    Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoLive(0));
    EXPECT_EQ(scene.Relays("pMark").size(), 1u);
    Wait(scene, 5.1);
    EXPECT_EQ(scene.Relays("force").size(), 1u);
    Wait(scene, 5.0);
    EXPECT_EQ(scene.Relays("swing").size(), 1u);
    EXPECT_EQ(scene.game().SentWithCode("TBTSO").size(), 1u);
    // The two waits have used 5.1 + 5.0 = 10.1 s, so about 2.9 s should be left. The swing comes
    // at 10 s, and 10 + 3 gives 13.
    EXPECT_NEAR(10.1 + SecondsUntilCounted(scene, runUps), 13.0, 0.05) << "3 s after the swing against a human";
}

TEST(ChallengeBowling, ARecordedBallRunsUpSevenSecondsLater) {
    MatchScene scene({.mode = GameMode::TBChallenge, .myBatting = true, .playingRobot = false});
    EventCounter runUps(CricketEventManager::OnStartBowling);
    // The recorded distance is positive and is negated for the scene, so 10 becomes z = -10. The
    // fill 0.8 becomes force 4 x 0.8 = 3.2, and since it lies above the 0.74 line the ball is a
    // no-ball.
    Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoChallenge(0.9f, 10.f, 0.8f, 0));
    EXPECT_EQ(Bowling().curState, Status::Pitch);
    EXPECT_FLOAT_EQ(PitchMark::Inst->transform()->position().x, 0.9f);
    EXPECT_FLOAT_EQ(PitchMark::Inst->transform()->position().z, -10.f);
    EXPECT_NEAR(SecondsUntil(scene, Status::Force), 3.0, 0.05);
    EXPECT_FLOAT_EQ(Ball::Inst->force, 3.2f);
    EXPECT_EQ(GamePlay::Inst->ballExtraTyp, BallExtraType::nb);
    EXPECT_NEAR(SecondsUntilCounted(scene, runUps), 4.0, 0.05);
    EXPECT_EQ(GamePlay::Inst->swingTyp, SwingType::SharpLeft);
}

// Line and swing are mirrored together: x 0.9 becomes -0.9, and recorded swing 0, which is
// SharpLeft in the test above, becomes SharpRight. Mirroring only one would change the shape of
// the delivery.
TEST(ChallengeBowling, ALeftHanderSeesTheBallMirrored) {
    MatchScene scene({.mode = GameMode::TBChallenge, .myBatting = true, .playingRobot = false, .hand = HandTyp::LEFTY});
    Bowling().StartCoroutine(Bowling().SetBowlControlSequenceAutoChallenge(0.9f, 10.f, 0.6f, 0));
    EXPECT_FLOAT_EQ(PitchMark::Inst->transform()->position().x, -0.9f);
    Wait(scene, 7.1);
    EXPECT_EQ(GamePlay::Inst->swingTyp, SwingType::SharpRight);
}

TEST(ServerTimeOut, TheServersDeliveryIsAppliedAtOnce) {
    struct Case {
        bool myBatting;
        bool robot;
        double runUp;
    };
    // Each wait is 1 s longer than after a normal online swing, where it is 0.5 s when the local
    // player bats, 1 s against a robot and 3 s against a human.
    const Case cases[] = {{true, true, 1.5}, {false, true, 2.0}, {false, false, 4.0}};
    for (const Case& c : cases) {
        MatchScene scene({.mode = GameMode::Online, .myBatting = c.myBatting, .playingRobot = c.robot});
        EventCounter runUps(CricketEventManager::OnStartBowling);
        // Unlike a recorded challenge ball, the server's mark is already a scene position, so z =
        // -9 is taken without a change of sign. Swing 3 is Right.
        Bowling().SetValuesOnTimeOut({0.5f, 0.1f, -9.f}, 0.8f, 3);
        EXPECT_EQ(Bowling().curState, Status::AllSet);
        EXPECT_FLOAT_EQ(Ball::Inst->force, 3.2f);
        EXPECT_EQ(GamePlay::Inst->ballExtraTyp, BallExtraType::nb);
        EXPECT_EQ(GamePlay::Inst->swingTyp, SwingType::Right);
        EXPECT_FLOAT_EQ(PitchMark::Inst->transform()->position().z, -9.f);
        EXPECT_NEAR(SecondsUntilCounted(scene, runUps), c.runUp, 0.05) << c.myBatting << c.robot;
    }
}

TEST(LocalWatchdog, EndsABallTwentySecondsAfterItsRelease) {
    MatchScene scene;
    Bowling().SetTUTTimerLocal();
    Wait(scene, 19.9);
    EXPECT_EQ(scene.inning().overBalls, 0);
    // Passes the 20 s mark at 20.1 s and leaves 1.1 s more for the end-of-ball step to count the
    // ball.
    Wait(scene, 0.2 + 1.1);
    EXPECT_EQ(scene.inning().overBalls, 1) << "the end-of-ball step counted the ball";
}

TEST(LocalWatchdog, PauseHoldsItAndTheEndOfTheBallCancelsIt) {
    MatchScene scene;
    Bowling().SetTUTTimerLocal();
    Wait(scene, 10.0);
    MatchTimeScale::SetPaused(true);
    // Only 10 s have run before the pause. If the pause did not hold the timer, these 30 s alone
    // would end the ball.
    Wait(scene, 30.0);
    EXPECT_TRUE(Bowling().IsInvoking("CheckTimeOut"));
    MatchTimeScale::SetPaused(false);
    Wait(scene, 5.0);
    Bowling().ResetTUTTimerLocal();
    // Brings the unpaused time to 25 s, so a timer that survived the reset would have fired at 20
    // s.
    Wait(scene, 10.0);
    EXPECT_EQ(scene.inning().overBalls, 0);
}

TEST(LocalWatchdog, DoesNothingOnceTheInningsIsOver) {
    MatchScene scene;
    Bowling().SetTUTTimerLocal();
    // The innings ends after the timer was started, so a check made only when arming would not be
    // enough; it has to hold when the 20 s run out.
    scene.inning().isFinished = true;
    Wait(scene, 22.0);
    EXPECT_EQ(scene.inning().overBalls, 0);
}

TEST(PresentationDraws, EveryValueCoversItsWholeRange) {
    struct Range {
        const char* name;
        std::function<int(const GS&)> read;
        int low, high;
    };
    const std::vector<Range> ranges = {
        {"SlideFactor", [](const GS& g) { return g.SlideFactor; }, 0, 1},
        {"CatchGestureID", [](const GS& g) { return g.CatchGestureID; }, 1, 5},
        {"KeeperStanceID", [](const GS& g) { return g.KeeperStanceID; }, 0, 15},
        {"LBWApealID", [](const GS& g) { return g.LBWApealID; }, 3, 4},
        {"BKFieldID", [](const GS& g) { return g.BKFieldID; }, 0, 3},
        {"CutID", [](const GS& g) { return g.CutID; }, 0, 1},
        {"OutGestureID", [](const GS& g) { return g.OutGestureID; }, 1, 3},
        {"EntryGestureID", [](const GS& g) { return g.EntryGestureID; }, 1, 5},
        {"BowlerPickID", [](const GS& g) { return g.BowlerPickID; }, 0, 1},
        {"GroundTxtDispID", [](const GS& g) { return g.GroundTxtDispID; }, 0, 7},
        {"OnePitchID", [](const GS& g) { return g.OnePitchID; }, 0, 1},
        {"BatsmanDiveID", [](const GS& g) { return g.BatsmanDiveID; }, 2, 3},
    };
    MatchScene scene;
    std::vector<int> low(ranges.size(), INT_MAX);
    std::vector<int> high(ranges.size(), INT_MIN);
    int angleLow = INT_MAX, angleHigh = INT_MIN;
    bool angleInGap = false;
    // The range ends are expected exactly, so there must be enough draws to make missing one
    // practically impossible, even for the sixteen stances or the angles.
    for (int draw = 0; draw < 3000; ++draw) {
        Bowling().SetPredefData();
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            low[i] = std::min(low[i], ranges[i].read(scene.gs()));
            high[i] = std::max(high[i], ranges[i].read(scene.gs()));
        }
        const int angle = scene.gs().LegByeHitDirAngle;
        angleLow = std::min(angleLow, angle);
        angleHigh = std::max(angleHigh, angle);
        // Allowed angles are 45 to 99 and 280 to 329. The lowest and highest value alone would not
        // notice a 180 in between, so the gap is watched on every draw.
        if ((angle > 99 && angle < 280) || angle == 44 || angle == 330) angleInGap = true;
        // winGesterId has no draw of its own and takes the slide draw, so the two agree after
        // every call.
        EXPECT_EQ(scene.gs().winGesterId, scene.gs().SlideFactor);
    }
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_EQ(low[i], ranges[i].low) << ranges[i].name;
        EXPECT_EQ(high[i], ranges[i].high) << ranges[i].name;
    }
    EXPECT_EQ(angleLow, 45);
    EXPECT_EQ(angleHigh, 329);
    EXPECT_FALSE(angleInGap);
}

TEST(PresentationDraws, ThresholdsOfTheTwoChances) {
    struct Case {
        int cutDraw, diveDraw, angleSide, angleDraw;
        int cut, dive, angle;
    };
    // Draw order: slide, catch, stance, appeal, field, cut, out, entry, pick, text, one pitch, angle side, angle, dive.
    const Case cases[] = {{79, 79, 0, 280, 0, 2, 280}, {80, 80, 1, 99, 1, 3, 99}, {99, 0, 1, 45, 1, 2, 45}};
    // Both chances switch between 79 and 80: at 79 CutID is 0 and BatsmanDiveID 2, at 80 they are
    // 1 and 3. The side draw picks the angle's range, 0 for the one from 280 and 1 for the one
    // from 45.
    for (const Case& c : cases) {
        MatchScene scene;
        // The forced values are used up in the order listed above, so a draw added, removed or
        // moved in SetPredefData shifts the later ones and breaks these cases.
        scene.random().ForceInts({0, 1, 0, 3, 0, c.cutDraw, 1, 1, 0, 0, 0, c.angleSide, c.angleDraw, c.diveDraw});
        Bowling().SetPredefData();
        EXPECT_EQ(scene.gs().CutID, c.cut);
        EXPECT_EQ(scene.gs().BatsmanDiveID, c.dive);
        EXPECT_EQ(scene.gs().LegByeHitDirAngle, c.angle);
        EXPECT_FALSE(Ball::Inst->isCut);
    }
}
