/*
 * Steps a simulated world in frames of 1/8 s and checks which values tweens deliver, when they
 * complete, and what cancelling, destroying the owner or throwing does to them. A tween is started
 * on an owner object, set up through chained setters and then moves on only when the world steps.
 * Callbacks record into the test's local variables by reference, so the world must not step once
 * those locals are gone. The easing curves are checked apart, by calling the curve function
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {

using platform::Ease;
using platform::GameObject;
using platform::LoopType;
using platform::Time;
using platform::Tween;
using platform::Vector3;
using testing_support::TestWorld;

// Frames of 1/8 s add up exactly in binary, so "after 2.5 s" means exactly that.
constexpr double kFrame = 0.125;

// Compares axis by axis, so a failure names the axis that is off. A tolerance of 0 asks for exact
// equality, which the shake test relies on.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EaseCase {
    Ease ease;
    const char* name;
    // Expected curve value at t = 0.5. It may lie outside 0 to 1, because the back and elastic
    // curves swing past their ends.
    float atHalf;
};

// Values at one half worked out by hand from each curve's formula.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},    // 1 - cos(pi/4)
    {Ease::OutSine, "OutSine", 0.70710678f},  // sin(pi/4)
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},    // 2^-5
    {Ease::OutExpo, "OutExpo", 0.96875f},  // 1 - 2^-5
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},   // 2.70158/8 - 1.70158/4: dips below the start
    {Ease::OutBack, "OutBack", 1.0876975f},  // overshoots the end
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},  // -2^-5 * sin(-5.75 * 2pi/3)
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
};

TEST(TweenEase, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    for (const EaseCase& c : kEaseCases) {
        SCOPED_TRACE(c.name);
        // Both ends are compared exactly, since a curve that ended at 0.9999 would leave objects
        // short of their target. Only the midpoint gets a tolerance.
        EXPECT_EQ(platform::EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(platform::EaseValue(c.ease, 1.f), 1.f);
        EXPECT_NEAR(platform::EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
}

TEST(TweenEase, InAndOutMirrorEachOther) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},
                                           {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InBack, Ease::OutBack}};
    for (auto [in, out] : pairs) {
        for (float t : {0.1f, 0.3f, 0.7f}) {
            // The in curve at t equals one minus the out curve at 1 - t. InQuad at 0.3 gives 0.09;
            // OutQuad at 0.7 gives 1 - 0.3 * 0.3 = 0.91, and 1 - 0.91 is 0.09 again.
            EXPECT_NEAR(platform::EaseValue(in, t), 1.f - platform::EaseValue(out, 1.f - t), 1e-5f);
        }
    }
}

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : world(kFrame) {}
    // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient that lands a
    // hair below a whole number does not lose a frame. 0.25 s gives 2 frames, and a time that is
    // no multiple of 1/8 s is rounded to one.
    void RunSeconds(double seconds) { world.Step(static_cast<int>(seconds / kFrame + 0.5)); }

    TestWorld world;
};

TEST_F(TweenTest, ScaleWaitsForItsDelayAndStartsFromTheScaleThen) {
    GameObject* panel = GameObject::Create("Panel");
    int completions = 0;
    // Four frames of delay come first, then eight frames of movement; completion is due 1.5 s
    // after this line.
    Tween::Scale(*panel, Vector3(2.f), 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completions; });

    RunSeconds(0.25);
    // Changed during the delay: the tween starts from what it finds when the delay is over.
    panel->transform()->SetLocalScale(Vector3(4.f));
    RunSeconds(0.25);
    ExpectNear(panel->transform()->localScale(), Vector3(4.f));
    // Half way from 4 to 2 is 3. Had the start been taken when the tween was created, at scale 1,
    // the value here would be 1.5.
    RunSeconds(0.5);
    ExpectNear(panel->transform()->localScale(), Vector3(3.f));
    EXPECT_EQ(completions, 0);
    RunSeconds(0.5);
    ExpectNear(panel->transform()->localScale(), Vector3(2.f));
    EXPECT_EQ(completions, 1);
    // A further second shows that completion fires once and that a finished tween no longer counts
    // for its owner.
    RunSeconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::IsTweening(*panel));
}

TEST_F(TweenTest, PingPongRunsEveryOtherPassBackwardsAndEndsWhereThePassesLeaveIt) {
    GameObject* fill = GameObject::Create("Fill");
    std::vector<float> values;
    int completions = 0;
    Tween::Value(*fill, 0.f, 1.f, 1.f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::PingPong)
        .OnComplete([&] { ++completions; });

    // Times count from the start of the tween, and the loop below runs just the difference to the
    // previous one. One loop is one pass in one direction, so two loops go up and back down and
    // completion comes at 0, not at the target value.
    const struct {
        double at;
        float value;
    } checkpoints[] = {{0.5, 0.5f}, {1.0, 1.f}, {1.5, 0.5f}, {2.0, 0.f}};
    double now = 0.0;
    for (const auto& c : checkpoints) {
        RunSeconds(c.at - now);
        now = c.at;
        ASSERT_FALSE(values.empty());
        EXPECT_NEAR(values.back(), c.value, 1e-5f) << "at " << c.at << " s";
    }
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessPingPongNeverCompletes) {
    GameObject* arrow = GameObject::Create("Arrow");
    float last = -1.f;
    bool completed = false;
    // A loop count of -1 means no end, so the completion callback set here must not run. The range
    // falls from 1 to 0.7, which makes the half-way value 0.85.
    Tween::Value(*arrow, 1.f, 0.7f, 0.5f, [&](float v) { last = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::PingPong)
        .OnComplete([&] { completed = true; });
    RunSeconds(10.25);  // 20.5 passes: half way through a forward pass
    EXPECT_FALSE(completed);
    EXPECT_NEAR(last, 0.85f, 1e-4f);
    EXPECT_TRUE(Tween::IsTweening(*arrow));
}

// A length from data may be far shorter than a frame: each update stays one step however many passes
// end in it, and a ping-pong keeps the direction those passes leave it in.
TEST_F(TweenTest, EndlessTweenFarShorterThanAFrameKeepsUp) {
    GameObject* glow = GameObject::Create("Glow");
    int updates = 0;
    float last = -1.f;
    const auto note = [&](float v) {
        ++updates;
        last = v;
    };
    Tween::Value(*glow, 0.f, 1.f, 1e-12f, note).SetEase(Ease::Linear).SetLoops(-1, LoopType::PingPong);
    // Four frames, each holding about 0.125 / 1e-12 = 125 billion passes. That is far too many to
    // walk one at a time and more than a 32-bit int can count, so the number of finished passes
    // has to be computed and its odd or even state kept.
    RunSeconds(0.5);
    // One update per frame, however many passes ended in it.
    EXPECT_EQ(updates, 4);
    // Only the range is checked, because rounding decides where inside such a short pass a frame
    // ends.
    EXPECT_GE(last, 0.f);
    EXPECT_LE(last, 1.f);
    EXPECT_TRUE(Tween::IsTweening(*glow));
}

TEST_F(TweenTest, ManyPassesEndingInOneUpdateCompleteACountedLoop) {
    GameObject* blink = GameObject::Create("Blink");
    float last = -1.f;
    int completions = 0;
    Tween::Value(*blink, 0.f, 1.f, 0.01f, [&](float v) { last = v; })
        .SetEase(Ease::Linear)
        .SetLoops(20, LoopType::PingPong)
        .OnComplete([&] { ++completions; });
    RunSeconds(0.125);  // 12.5 passes
    EXPECT_EQ(completions, 0);
    // Twelve whole passes leave the tween half way through the thirteenth, which runs forward. The
    // tolerance is wider here because 0.01 is not exact in binary.
    EXPECT_NEAR(last, 0.5f, 1e-3f);
    RunSeconds(0.125);  // past the 20th, a backward pass: it ends at the start
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(last, 0.f, 1e-5f);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
    GameObject* ring = GameObject::Create("Ring");
    float last = -1.f;
    int completions = 0;
    Tween::Value(*ring, 0.f, 1.f, 1.f, [&](float v) { last = v; })
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    RunSeconds(2.25);
    // Two passes are over and the third is a quarter done. A ping-pong would also run forward
    // here, so the check below at the end of the third pass matters: the last pass stays at 1 and
    // does not jump back to 0.
    EXPECT_NEAR(last, 0.25f, 1e-5f);
    RunSeconds(0.75);
    EXPECT_NEAR(last, 1.f, 1e-5f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZeroWhileAScaledOneHolds) {
    GameObject* button = GameObject::Create("Button");
    GameObject* mark = GameObject::Create("Mark");
    Time::SetTimeScale(0.f);
    world.Step();  // the new time scale holds from this frame on
    Tween::Scale(*button, Vector3(2.f), 0.5f).SetIgnoreTimeScale(true);
    Tween::Scale(*mark, Vector3(2.f), 0.5f);
    // Twice the length of either tween, so the scaled one had every chance to move if it were not
    // held.
    RunSeconds(1.0);
    ExpectNear(button->transform()->localScale(), Vector3(2.f));
    ExpectNear(mark->transform()->localScale(), Vector3(1.f));
    // Held is not finished: the tween stays registered and goes on once time runs again.
    EXPECT_TRUE(Tween::IsTweening(*mark));

    Time::SetTimeScale(1.f);
    // Leaves room beyond the 0.5 s the tween needs, so it does not matter in which frame the new
    // scale takes hold.
    RunSeconds(1.0);
    ExpectNear(mark->transform()->localScale(), Vector3(2.f));
}

TEST_F(TweenTest, DelayOfAScaledTweenAlsoHoldsAtTimeScaleZero) {
    GameObject* banner = GameObject::Create("Banner");
    Time::SetTimeScale(0.f);
    world.Step();
    bool started = false;
    // The value callback stays silent while the delay is running, so any call within the 2 s below
    // would show that the delay had counted real time.
    Tween::Value(*banner, 0.f, 1.f, 0.5f, [&](float) { started = true; }).SetDelay(0.25f);
    RunSeconds(2.0);
    EXPECT_FALSE(started);
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameOwner) {
    // The crowd cheer: fade in over 1 s, then out over 3 s after a 3 s wait.
    GameObject* sound = GameObject::Create("Sound");
    float volume = 0.f;
    std::vector<std::string> log;
    Tween::Value(*sound, 0.f, 0.7f, 1.f, [&](float v) { volume = v; }).OnComplete([&] {
        log.push_back("in done");
        // This callback outlives the one that creates it. It may still use volume and log because
        // both are locals of the test and not of the outer callback.
        Tween::Value(*sound, 0.7f, 0.f, 3.f, [&](float v) { volume = v; }).SetDelay(3.f).OnComplete([&] {
            log.push_back("out done");
        });
    });
    RunSeconds(1.0);
    EXPECT_NEAR(volume, 0.7f, 1e-5f);
    EXPECT_EQ(log, std::vector<std::string>{"in done"});
    // The follow-up tween counts as active although it is still in its delay.
    EXPECT_TRUE(Tween::IsTweening(*sound));
    RunSeconds(3.0);
    EXPECT_NEAR(volume, 0.7f, 1e-5f);  // still waiting out the delay
    RunSeconds(3.0);
    EXPECT_NEAR(volume, 0.f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"in done", "out done"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenStartedInsideACallbackFirstAdvancesNextFrame) {
    GameObject* owner = GameObject::Create("Owner");
    std::vector<float> second;
    // A length of zero completes in the first step, so the second tween is created while that
    // frame's tweens are being advanced.
    Tween::Value(*owner, 0.f, 1.f, 0.f, [](float) {}).OnComplete([&] {
        Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float v) { second.push_back(v); }).SetEase(Ease::Linear);
    });
    world.Step();
    // The new tween is left alone in the frame that created it; otherwise it would have moved
    // before a full frame of its own had passed.
    EXPECT_TRUE(second.empty());
    world.Step();
    ASSERT_EQ(second.size(), 1u);
    // One frame of 1/8 s out of a length of 1 s.
    EXPECT_NEAR(second[0], 0.125f, 1e-5f);
}

TEST_F(TweenTest, CallbackThatCancelsEveryTweenOfItsOwnerStopsThemAtOnce) {
    GameObject* owner = GameObject::Create("Owner");
    int laterUpdates = 0;
    bool firstCompleted = false;
    Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float v) {
        // Cancels the running tween from inside its own update, along with the one queued after
        // it. After this call neither the completion of the first nor an update of the second may
        // follow.
        if (v > 0.f) Tween::CancelAll(*owner);
    }).OnComplete([&] { firstCompleted = true; });
    Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float) { ++laterUpdates; });
    RunSeconds(1.0);
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(laterUpdates, 0);  // cancelled before its turn in the same frame
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, CancelAllStopsOnlyTheTweensOfThatOwnerWithoutCompletion) {
    GameObject* mark = GameObject::Create("PitchMark");
    GameObject* arrow = GameObject::Create("Arrow");
    int markCompletions = 0;
    Tween::Scale(*mark, Vector3(1.5f, 1.f, 1.5f), 1.f).OnComplete([&] { ++markCompletions; });
    Tween::Value(*mark, 0.f, 1.f, 1.f, [](float) {});
    Tween::Move(*arrow, Vector3(0.f, 1.f, 0.f), 1.f);
    RunSeconds(0.5);
    // Taken by value half way through. Cancelling must freeze the object at this scale and neither
    // send it back to the start nor on to the target.
    const Vector3 held = mark->transform()->localScale();
    Tween::CancelAll(*mark);
    EXPECT_FALSE(Tween::IsTweening(*mark));
    EXPECT_TRUE(Tween::IsTweening(*arrow));
    RunSeconds(1.0);
    ExpectNear(mark->transform()->localScale(), held);
    EXPECT_EQ(markCompletions, 0);
    ExpectNear(arrow->transform()->position(), Vector3(0.f, 1.f, 0.f));
}

TEST_F(TweenTest, CancelByIdStopsOneTweenAndAnOldDescriptorStaysHarmless) {
    GameObject* owner = GameObject::Create("Owner");
    float a = 0.f, b = 0.f;
    Tween first = Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float v) { a = v; }).SetEase(Ease::Linear);
    Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float v) { b = v; }).SetEase(Ease::Linear);
    RunSeconds(0.5);
    Tween::Cancel(first.id());
    EXPECT_FALSE(first.alive());
    RunSeconds(0.5);
    // The cancelled tween stops at the value of its last update while its neighbour on the same
    // owner runs to the end.
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 1.f, 1e-5f);
    // The record is reused by a new tween; the old descriptor must not reach it.
    Tween fresh = Tween::Value(*owner, 0.f, 1.f, 1.f, [](float) {});
    // Setters on a dead descriptor do nothing but still return something that can be chained. If
    // they reached the reused record, the cancel would end the new tween and the check below would
    // fail.
    first.SetDelay(100.f).Cancel();
    EXPECT_TRUE(fresh.alive());
}

TEST_F(TweenTest, TweensOfADestroyedOwnerDieSilently) {
    GameObject* icon = GameObject::Create("Icon");
    int updates = 0;
    bool completed = false;
    Tween::Scale(*icon, Vector3(0.f), 1.f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { completed = true; });
    RunSeconds(0.5);
    const int before = updates;
    platform::Destroy(icon);
    // Long enough for the tween to have reached its end, had it gone on without its owner. No
    // update, no completion and no leftover record may be seen.
    RunSeconds(1.0);
    EXPECT_EQ(updates, before + 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackThatThrowsStopsOnlyItsOwnTweenWithALogLine) {
    testing_support::LogCapture log;
    GameObject* owner = GameObject::Create("Owner");
    platform::Handle<GameObject> gone;  // never set: reading through it throws, as after a destroy
    float other = 0.f;
    Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float) { gone->SetName("x"); });
    Tween::Value(*owner, 0.f, 1.f, 1.f, [&](float v) { other = v; }).SetEase(Ease::Linear);
    // The two halves add up to eight frames. A tween that stayed alive after throwing would log a
    // line in each of them, so a single line shows that it was dropped at the first throw while
    // its neighbour went on.
    RunSeconds(0.5);
    RunSeconds(0.5);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NEAR(other, 1.f, 1e-5f);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, MoveBySpeedArrivesAfterDistanceOverSpeed) {
    GameObject* runner = GameObject::Create("BatsMan");
    runner->transform()->SetPosition({-1.6f, 0.f, -12.f});
    bool arrived = false;
    // 10 m at 4 m/s: 2.5 s, at a steady pace.
    Tween::MoveBySpeed(*runner, {-1.6f, 0.f, -2.f}, 4.f).OnComplete([&] { arrived = true; });
    // 1.25 s at 4 m/s covers 5 m, from z = -12 to z = -7.
    RunSeconds(1.25);
    ExpectNear(runner->transform()->position(), {-1.6f, 0.f, -7.f});
    // At 2.375 s, one frame before the end, arrival may not have been reported yet.
    RunSeconds(1.125);
    EXPECT_FALSE(arrived);
    RunSeconds(0.125);
    EXPECT_TRUE(arrived);
    ExpectNear(runner->transform()->position(), {-1.6f, 0.f, -2.f});
}

TEST_F(TweenTest, MoveOfOneAxisLeavesTheOthersToTheGame) {
    GameObject* runner = GameObject::Create("NonStriker");
    // Axis 2 is z. 10 m at 5 m/s takes 2 s, so the change of x below falls half way through the
    // move.
    Tween::MoveAxisBySpeed(*runner, 2, 10.f, 5.f);
    RunSeconds(1.0);
    // Keeps the z the tween has reached and moves x alone. A tween that wrote the whole position
    // would put x back to where it began.
    runner->transform()->SetPosition({3.f, 0.f, runner->transform()->position().z});
    RunSeconds(1.0);
    ExpectNear(runner->transform()->position(), {3.f, 0.f, 10.f});
}

TEST_F(TweenTest, RotateByWholeTurnsPassesThroughEveryAngle) {
    GameObject* screen = GameObject::Create("LED");
    // Three turns end in the orientation they began in, so blending between a start and an end
    // rotation would not move at all. The angle itself has to be tweened: half of 1080 degrees is
    // 540, one and a half turns.
    Tween::Rotate(*screen, platform::vec3::up, 3.f * 360.f, 1.f).SetEase(Ease::Linear);
    RunSeconds(0.5);  // one and a half turns: facing backwards
    ExpectNear(screen->transform()->forward(), platform::vec3::back);
    RunSeconds(0.5);
    ExpectNear(screen->transform()->forward(), platform::vec3::forward);
}

TEST_F(TweenTest, LookToTurnsTheForwardAxisTowardsThePoint) {
    GameObject* runner = GameObject::Create("Runner");
    runner->transform()->SetPosition({0.f, 0.f, 0.f});
    // Seen from the origin the point lies straight along x, so after the two frames of this turn
    // forward must equal the right axis.
    Tween::LookTo(*runner, {5.f, 0.f, 0.f}, 0.25f);
    RunSeconds(0.25);
    ExpectNear(runner->transform()->forward(), platform::vec3::right);
}

TEST_F(TweenTest, ShakeEndsWhereItStarted) {
    GameObject* cam = GameObject::Create("StumpCam");
    cam->transform()->SetLocalPosition({1.f, 2.f, 3.f});
    bool moved = false;
    // The path of the shake is not checked, just that some update found the object away from its
    // place.
    Tween::ShakePosition(*cam, {0.05f, 0.05f, 0.f}, 0.25f).SetIgnoreTimeScale(true).OnUpdate([&](float) {
        moved = moved || cam->transform()->localPosition() != Vector3(1.f, 2.f, 3.f);
    });
    RunSeconds(0.5);
    EXPECT_TRUE(moved);
    // Zero tolerance: the old position has to be put back exactly, or repeated shakes would let
    // the camera drift.
    ExpectNear(cam->transform()->localPosition(), {1.f, 2.f, 3.f}, 0.f);
}

TEST_F(TweenTest, ColourValueTweenCrossFadesEveryChannel) {
    GameObject* ring = GameObject::Create("ThrowRing");
    platform::Color seen;
    Tween::Value(*ring, platform::Color::yellow, platform::Color::red, 1.f, [&](platform::Color c) {
        seen = c;
    }).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(seen.r, 1.f, 1e-5f);
    // Yellow starts with green at 0.92156863 and red ends with it at 0, so half way the channel
    // holds half of that. Red and alpha are 1 in both colours and must not dip.
    EXPECT_NEAR(seen.g, 0.92156863f / 2.f, 1e-5f);
    EXPECT_NEAR(seen.a, 1.f, 1e-5f);
}

// A scale or local move with no callback takes a shorter way through most frames; with an update callback
// it takes the general one. Both must put the object at the same place, to the bit, on every frame: mid
// pass, at pass ends, backwards in a ping-pong, and at the end.
TEST_F(TweenTest, TransformTweensWithAndWithoutCallbacksMoveAlike) {
    // None of these lengths is a multiple of 1/8 s, so passes also end inside a frame. 0.7 s, for
    // example, is 5.6 frames, and the sixth frame has to carry the remainder over into the
    // backward pass.
    const struct {
        const char* name;
        bool scale;
        int loops;
        LoopType loopType;
        float seconds;
    } cases[] = {
        {"scale ping-pong", true, 3, LoopType::PingPong, 0.7f},
        {"scale restart", true, 2, LoopType::Restart, 0.3f},
        {"local move ping-pong", false, -1, LoopType::PingPong, 0.45f},
        {"local move once", false, 1, LoopType::Restart, 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* plain = GameObject::Create("Plain");
        GameObject* watched = GameObject::Create("Watched");
        for (GameObject* object : {plain, watched}) {
            object->transform()->SetLocalPosition(Vector3(1.f, 2.f, 3.f));
            Tween tween = c.scale ? Tween::Scale(*object, Vector3(1.7f, 0.3f, 2.9f), c.seconds)
                                  : Tween::MoveLocal(*object, Vector3(-4.f, 0.5f, 7.25f), c.seconds);
            tween.SetEase(Ease::InOutSine).SetLoops(c.loops, c.loopType);
            // The callback is empty because its presence alone selects the general way; everything
            // else about the two tweens is equal.
            if (object == watched) tween.OnUpdate([](float) {});
        }
        // 40 frames are 5 s, longer than any of the counted cases needs, so the frames after
        // completion are compared too.
        for (int frame = 0; frame < 40; ++frame) {
            world.Step(1);
            const platform::Transform& a = *plain->transform();
            const platform::Transform& b = *watched->transform();
            for (int axis = 0; axis < 3; ++axis) {
                // Exact comparison of floats is meant here. ASSERT leaves the test at the first
                // frame that differs, before one deviation floods the output with more.
                ASSERT_EQ(a.localScale()[axis], b.localScale()[axis]) << "frame " << frame;
                ASSERT_EQ(a.localPosition()[axis], b.localPosition()[axis]) << "frame " << frame;
            }
        }
        // Needed for the endless case, which would otherwise still be running during the case
        // after it.
        Tween::CancelAll(*plain);
        Tween::CancelAll(*watched);
    }
}

}  // namespace
