/*
 * Bowls balls through a live MatchScene and compares the arc, the bounce and the rules around a
 * delivery with values worked out by hand. The engine is reached through its singletons, so a test
 * builds the scene first, then sets mark, force and swing, and last calls the method under test or
 * throws. Arc tests step frame by frame until the ball's body loses its constraints, which marks
 * the bounce. Expected bounce velocities come from ClosedFormVelocity rather than from the
 * engine's own solver.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/players/BatsMan.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector3;

namespace {

// Goes into every expected flight time and velocity here, so it has to equal the gravity the
// engine uses.
constexpr float kG = 9.81f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The body stays constrained while the scripted arc moves the ball; cleared constraints mean the
// bounce has handed it to physics.
bool Released(const Ball& ball) {
    return ball.body->constraints() == platform::RigidbodyConstraints::None;
}

// Releases the ball from `from` at the pitch mark `mark` with force f (0 to 1) and counts the frames of the arc.
int BowlAndCountArcFrames(MatchScene& scene, Vector3 from, Vector3 mark, float f) {
    Ball& ball = *Ball::Inst;
    PitchMark::Inst->transform()->SetPosition(mark);
    ball.transform()->SetPosition(from);
    ball.force = GamePlay::_config.Force * f;
    ball.Throw();
    int frames = 0;
    // The cap, about 33 seconds at 60 frames per second, lets a ball that is never released fail
    // the caller's checks instead of hanging the run.
    while (!Released(ball) && frames < 2000) {
        scene.Step();
        ++frames;
    }
    return frames;
}

}  // namespace

TEST(Delivery, ArcRunsTheForcePacedShareOfItsFlightAndPitchesOnTheMark) {
    struct Case {
        float f;
        float pace;
    };
    // The pace is 0.7 plus the force fraction, so a harder ball runs the same curve in fewer
    // frames.
    for (const Case c : {Case{0.f, 0.7f}, Case{0.5f, 1.2f}, Case{1.f, 1.7f}}) {
        MatchScene scene;
        const Vector3 from{1.f, 2.4f, 20.f};
        const Vector3 mark{0.5f, 0.08f, -10.f};
        const float d = platform::Distance(from, mark);
        // Level-range formula for a 10 degree launch: speed squared is d * g / sin 20, and the
        // horizontal speed used below is launch * cos 10.
        const float launch = std::sqrt(d * kG / 0.34202012f);
        const float flight = d / (launch * 0.9848077f);
        // Here d is about 30.09 and the flight about 1.04 s, of which 0.98 is 1.019 s. At force
        // 0.5 a frame advances 1.2 / 60 = 0.02 s, giving 51 frames; force 0 gives 88 and force 1
        // gives 36.
        const int expected = static_cast<int>(std::ceil(0.98f * flight / (c.pace / 60.f)));
        const int frames = BowlAndCountArcFrames(scene, from, mark, c.f);
        // The arc ends in the frame whose step first reaches 0.98 of the flight; the bounce follows at once.
        EXPECT_NEAR(frames, expected, 1) << c.f;
        ExpectNear(Ball::Inst->transform()->position(), mark, 1e-4f);
    }
}

TEST(Delivery, ArcRisesAboveTheStraightLineAndComesDownToTheMark) {
    MatchScene scene;
    Ball& ball = *Ball::Inst;
    const Vector3 from{1.f, 2.4f, 20.f};
    const Vector3 mark{0.f, 0.08f, -10.f};
    PitchMark::Inst->transform()->SetPosition(mark);
    ball.transform()->SetPosition(from);
    ball.force = 0.f;
    ball.Throw();
    float highestAboveChord = 0.f;
    while (!Released(ball)) {
        scene.Step();
        const Vector3 at = ball.transform()->position();
        // Progress is measured along z, the main direction of travel, to find the height of the
        // straight line below the ball at this frame.
        const float along = (from.z - at.z) / (from.z - mark.z);
        const float chordY = from.y + (mark.y - from.y) * along;
        highestAboveChord = std::max(highestAboveChord, at.y - chordY);
    }
    // A 10 degree launch peaks a quarter of tan 10 degrees of the distance above the chord.
    const float d = platform::Distance(from, mark);
    // With d about 30.1 the peak is about 1.33. The tolerance absorbs sampling once per frame,
    // which can miss the exact top.
    EXPECT_NEAR(highestAboveChord, 0.25f * d * std::tan(10.f * 3.14159265f / 180.f), 0.05f);
}

// A mark at z -5 or nearer the batsman's far side, such as -3, leaves at 12 degrees; -5.01 already
// leaves at 20, so the limit itself belongs to the flatter bounce.
TEST(Delivery, BouncesAtTwentyDegreesBeyondMinusFiveAndTwelveOnAShortBall) {
    struct Case {
        float markZ;
        float angle;
    };
    for (const Case c : {Case{-5.f, 12.f}, Case{-5.01f, 20.f}, Case{-12.f, 20.f}, Case{-3.f, 12.f}}) {
        MatchScene scene;
        GamePlay& play = *GamePlay::Inst;
        play.swingTyp = SwingType::Straight;
        const Vector3 mark{0.f, 0.08f, c.markZ};
        PitchMark::Inst->transform()->SetPosition(mark);
        // Needs the swing type and the mark in place first, because the target is set beside the
        // mark; the expected velocity below aims at the result.
        play.SetSwingTarget();
        BowlAndCountArcFrames(scene, {1.f, 2.4f, 20.f}, mark, 0.5f);
        const Vector3 expected = 1.4f * match_test::ClosedFormVelocity(mark, play.swingTarget->position(), c.angle, kG);
        ExpectNear(Ball::Inst->body->velocity(), expected, 1e-3f);
    }
}

TEST(Delivery, ContactDuringTheArcStopsItWhereItIs) {
    MatchScene scene;
    Ball& ball = *Ball::Inst;
    PitchMark::Inst->transform()->SetPosition({0.f, 0.08f, -10.f});
    ball.transform()->SetPosition({1.f, 2.4f, 20.f});
    ball.Throw();
    scene.Step(10);
    GamePlay::Inst->isCanSwitchCrve = true;
    // The arc gets one frame to notice the flag, so the resting position is taken after this step
    // and not before it.
    scene.Step();
    const Vector3 stoppedAt = ball.transform()->position();
    scene.Step(30);
    ExpectNear(ball.transform()->position(), stoppedAt, 1e-5f);
    // A contact ends the arc without the bounce, so the constraints stay on.
    EXPECT_FALSE(Released(ball));
}

TEST(Delivery, BallisticVelocityMatchesItsClosedForm) {
    MatchScene scene;
    platform::Transform& source = *Ball::Inst->transform();
    struct Case {
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {
        {{0.f, 0.08f, -10.f}, {0.3f, 2.5f, -21.f}, 20.f},
        {{0.f, 0.08f, -4.f}, {-0.6f, 1.f, -21.f}, 12.f},
        {{30.f, 1.f, 40.f}, {0.f, 0.f, -21.f}, 15.f},
        {{-50.f, 1.f, 0.f}, {0.f, 1.f, -21.f}, 45.f},
    };
    for (const Case& c : cases) {
        source.SetPosition(c.from);
        ExpectNear(GamePlay::Inst->CalculateValocityToTarget(source, c.to, c.angle),
                   match_test::ClosedFormVelocity(c.from, c.to, c.angle, kG), 1e-3f);
    }
}

// By the formula in ClosedFormVelocity, the first target gives a negative range (1 - 20 / tan 20,
// about -54), the second has no horizontal direction, and at 0 and 90 degrees the sine of twice
// the angle vanishes. The refusal is an exact zero vector, not NaN.
TEST(Delivery, TargetWithoutAFiniteBallisticSpeedIsRefused) {
    MatchScene scene;
    platform::Transform& source = *Ball::Inst->transform();
    source.SetPosition({0.f, 20.f, 0.f});
    struct Case {
        Vector3 to;
        float angle;
    };
    // Far below at a short distance (no launch reaches it), straight up, and a flat launch.
    for (const Case c : {Case{{1.f, 0.f, 0.f}, 20.f}, Case{{0.f, 10.f, 0.f}, 20.f}, Case{{5.f, 20.f, 0.f}, 0.f},
                         Case{{5.f, 25.f, 0.f}, 90.f}}) {
        const Vector3 v = GamePlay::Inst->CalculateValocityToTarget(source, c.to, c.angle);
        EXPECT_EQ(v, Vector3(0.f)) << c.to.x << " " << c.to.y << " " << c.angle;
    }
}

// The limit is exclusive: 0.74 is still fair and 0.7401 is not.
TEST(Delivery, NoBallOnlyAboveThreeQuartersLessAHundredth) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    struct Case {
        float f;
        BallExtraType extra;
    };
    for (const Case c : {Case{0.74f, BallExtraType::none}, Case{0.7401f, BallExtraType::nb},
                         Case{0.f, BallExtraType::none}, Case{1.f, BallExtraType::nb}}) {
        // Cleared for each case because a fair force does not reset the extra, so the no-ball of
        // the second case would leak into the third.
        play.ballExtraTyp = BallExtraType::none;
        play.CheckForNoBall(c.f);
        EXPECT_EQ(play.ballExtraTyp, c.extra) << c.f;
    }
    // A fair force leaves an earlier extra as it was.
    play.ballExtraTyp = BallExtraType::wd;
    play.CheckForNoBall(0.5f);
    EXPECT_EQ(play.ballExtraTyp, BallExtraType::wd);
}

// Speed grows by 70 km/h from force 0 to 1, from a base of 90 for Faster and 60 for Spiner: 90 +
// 70 * 0.5 = 125.
TEST(Delivery, BowlingSpeedByTypeAndForce) {
    MatchScene scene;
    struct Case {
        BowlingType type;
        float force;
        float kmh;
    };
    const Case cases[] = {{BowlingType::Faster, 0.f, 90.f},
                          {BowlingType::Faster, 1.f, 160.f},
                          {BowlingType::Faster, 0.5f, 125.f},
                          {BowlingType::Spiner, 0.f, 60.f},
                          {BowlingType::Spiner, 1.f, 130.f}};
    for (const Case& c : cases) {
        scene.inning().bowlingType = c.type;
        EXPECT_FLOAT_EQ(GamePlay::Inst->GetBowlingSpeed(c.force), c.kmh);
    }
}

// With the mark at x 1, the expected x is 1 plus a sideways offset: 0.8 for a Spiner's SharpLeft
// in practice but 0.6 online, and 0.4 to either side for Left and Right with CutID 1. Straight
// keeps the mark's x.
TEST(Delivery, SwingTargetBesideTheMarkBySwingBowlerAndMode) {
    struct Case {
        GameMode mode;
        BowlingType type;
        SwingType swing;
        float markZ;
        int cut;
        float x, y;
    };
    const Case cases[] = {
        {GameMode::Practice, BowlingType::Spiner, SwingType::SharpLeft, -10.f, 0, 1.8f, 1.f},
        {GameMode::Practice, BowlingType::Faster, SwingType::SharpRight, -10.f, 0, 0.4f, 2.5f},
        {GameMode::Online, BowlingType::Spiner, SwingType::SharpLeft, -10.f, 0, 1.6f, 1.f},
        {GameMode::Practice, BowlingType::Faster, SwingType::Left, -9.f, 1, 1.4f, 1.5f},
        {GameMode::Practice, BowlingType::Faster, SwingType::Right, -8.f, 1, 0.6f, 2.5f},
        {GameMode::Practice, BowlingType::Faster, SwingType::Straight, -12.f, 0, 1.f, 2.5f},
    };
    for (const Case& c : cases) {
        MatchScene scene({.mode = c.mode});
        scene.inning().bowlingType = c.type;
        scene.gs().CutID = c.cut;
        GamePlay& play = *GamePlay::Inst;
        play.swingTyp = c.swing;
        PitchMark::Inst->transform()->SetPosition({1.f, 0.08f, c.markZ});
        // Kept from before the call, since SetSwingTarget may move the target in x and y but must
        // leave its depth alone.
        const float z = play.swingTarget->localPosition().z;
        play.SetSwingTarget();
        EXPECT_NEAR(play.swingTarget->localPosition().x, c.x, 1e-5f);
        EXPECT_NEAR(play.swingTarget->localPosition().y, c.y, 1e-5f);
        EXPECT_NEAR(play.swingTarget->localPosition().z, z, 1e-5f);
    }
}

// In Training the frame after the bounce stops game time, so twenty further frames must not move
// the ball.
TEST(Delivery, NetPracticeBallWaitsFrozenAtThePitchForTheHit) {
    MatchScene scene({.mode = GameMode::Training});
    BowlAndCountArcFrames(scene, {1.f, 2.4f, 20.f}, {0.f, 0.08f, -10.f}, 0.5f);
    scene.Step();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_TRUE(BatsMan::isBallInRange);
    const Vector3 at = Ball::Inst->transform()->position();
    scene.Step(20);
    ExpectNear(Ball::Inst->transform()->position(), at, 1e-5f);
}
