// Routine waits in scaled and real time, next-frame and condition waits, nested routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

class Waiter : public Behaviour {
public:
    int resumedAtFrame = -1;

    Routine WaitScaled(float seconds) {
        co_await WaitForSeconds{seconds};
        resumedAtFrame = Time::frameCount();
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        resumedAtFrame = Time::frameCount();
    }
};

struct WaitCase {
    const char* name;
    bool realTime;
    float timeScale;
    int expectedFrame;  // -1: still waiting after 10 s of frames
};

class OneSecondWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(OneSecondWait, ResumesWhenItsClockReachesTheDelay) {
    const WaitCase& c = GetParam();
    TestWorld world;
    Time::SetTimeScale(c.timeScale);
    auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
    waiter->StartCoroutine(c.realTime ? waiter->WaitReal(1.f) : waiter->WaitScaled(1.f));
    world.RunFor(10.0);
    EXPECT_EQ(waiter->resumedAtFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    TimeScales, OneSecondWait,
    ::testing::Values(WaitCase{"ScaledAtFullSpeed", false, 1.f, 60}, WaitCase{"ScaledInSlowMotion", false, 0.2f, 300},
                      WaitCase{"ScaledFrozen", false, 0.f, -1}, WaitCase{"RealAtFullSpeed", true, 1.f, 60},
                      WaitCase{"RealInSlowMotion", true, 0.2f, 60}, WaitCase{"RealWhileFrozen", true, 0.f, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineWaits, RealWaitRunsOnThroughASuspensionScaledDoesNot) {
    TestWorld world;
    auto* real = GameObject::Create("Real")->AddComponent<Waiter>();
    auto* scaled = GameObject::Create("Scaled")->AddComponent<Waiter>();
    real->StartCoroutine(real->WaitReal(5.f));
    scaled->StartCoroutine(scaled->WaitScaled(5.f));
    world.Step(1);
    world.Suspend(30.0);
    world.Step(1);
    EXPECT_EQ(real->resumedAtFrame, 2);
    EXPECT_EQ(scaled->resumedAtFrame, -1);
    EXPECT_GE(Time::realtimeSinceStartup(), 30.f);
    EXPECT_LT(Time::time(), 0.1f);
}

class Stepper : public Behaviour {
public:
    std::vector<std::string> log;
    bool ready = false;

    Routine Frames() {
        log.push_back("first step at " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("resumed at " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("resumed at " + std::to_string(Time::frameCount()));
    }
    Routine UntilReady() {
        co_await WaitUntil{[this] { return ready; }};
        log.push_back("ready at " + std::to_string(Time::frameCount()));
        co_await WaitFor{[this] { return ready; }};  // already true: goes straight on
        log.push_back("still " + std::to_string(Time::frameCount()));
    }
    Routine Inner(int frames) {
        log.push_back("inner begins at " + std::to_string(Time::frameCount()));
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        log.push_back("inner ends at " + std::to_string(Time::frameCount()));
    }
    Routine Outer() {
        log.push_back("outer begins");
        co_await Inner(2);
        log.push_back("outer after first at " + std::to_string(Time::frameCount()));
        co_await Inner(0);
        log.push_back("outer ends at " + std::to_string(Time::frameCount()));
    }
    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("no such key");
    }
    Routine OuterOfFailing() {
        co_await Failing();
        log.push_back("not reached");
    }
};

TEST(RoutineWaits, FirstStepRunsInsideStartThenOncePerFrame) {
    TestWorld world;
    auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
    world.Step(1);
    const RoutineHandle handle = stepper->StartCoroutine(stepper->Frames());
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"first step at 1"}));
    EXPECT_TRUE(handle.running());
    world.Step(3);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"first step at 1", "resumed at 2", "resumed at 3"}));
    EXPECT_FALSE(handle.running());
}

TEST(RoutineWaits, WaitUntilResumesTheFrameAfterTheConditionHolds) {
    TestWorld world;
    auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
    stepper->StartCoroutine(stepper->UntilReady());
    world.Step(4);
    EXPECT_TRUE(stepper->log.empty());
    stepper->ready = true;
    world.Step(1);
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"ready at 5", "still 5"}));
}

TEST(RoutineWaits, NestedRoutineRunsToCompletionBeforeItsCallerGoesOn) {
    TestWorld world;
    auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
    stepper->StartCoroutine(stepper->Outer());
    EXPECT_EQ(stepper->log, (std::vector<std::string>{"outer begins", "inner begins at 0"}));
    world.Step(3);
    const std::vector<std::string> expected = {"outer begins",           "inner begins at 0", "inner ends at 2",
                                               "outer after first at 2", "inner begins at 2", "inner ends at 2",
                                               "outer ends at 2"};
    EXPECT_EQ(stepper->log, expected);
}

TEST(RoutineWaits, ErrorInANestedRoutineEndsTheWholeRoutineWithALogLine) {
    TestWorld world;
    testing_support::LogCapture log;
    auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
    const RoutineHandle handle = stepper->StartCoroutine(stepper->OuterOfFailing());
    world.Step(3);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(stepper->log.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no such key"), std::string::npos) << lines[0];
}

TEST(RoutineWaits, ConditionMayHoldAValueCaptureWithoutLeaking) {
    // The generic wait a web request uses: a shared completion flag captured by value.
    class Fetcher : public Behaviour {
    public:
        bool finished = false;
        Routine Fetch(std::shared_ptr<bool> done) {
            auto isDone = [done] { return *done; };
            co_await WaitFor{isDone};
            finished = true;
        }
    };
    TestWorld world;
    auto done = std::make_shared<bool>(false);
    auto* fetcher = GameObject::Create("F")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(done));
    world.Step(2);
    EXPECT_FALSE(fetcher->finished);
    *done = true;
    world.Step(1);
    EXPECT_TRUE(fetcher->finished);
    EXPECT_EQ(done.use_count(), 1);  // the routine's copies are gone with its frame
}

}  // namespace
