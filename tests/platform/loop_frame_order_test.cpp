// One frame's order, the fixed steps, time scale 0, and the application events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// The order of calls is kept as strings in one list shared by the components, the hooks and the
// tests. SetUp empties it, since a global outlives the world of a single test.
std::vector<std::string> gLog;

class Phases : public Behaviour {
public:
    void Start() override { gLog.push_back("Start"); }
    void FixedUpdate() override { gLog.push_back("FixedUpdate"); }
    void Update() override {
        gLog.push_back("Update");
        // The four requests are made in the same Update so that the log shows when each one is
        // served: the call in this frame after Update, the destroy and the scene load after
        // LateUpdate, the routine one frame later.
        if (Time::frameCount() == 2) {
            StartCoroutine(Resume());
            // A delay of 0 does not call at once. The entry appears after "Update", and the method
            // is found through the name registered in SetUp.
            Invoke("Call", 0.f);
            Destroy(GameObject::Find("Doomed"));
            SceneManager::LoadScene("Loop.Next");
        }
    }
    void LateUpdate() override { gLog.push_back("LateUpdate"); }
    void Call() { gLog.push_back("delayed call"); }
    void OnApplicationPause(bool paused) override { gLog.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { gLog.push_back("quit"); }
    Routine Resume() {
        // Nothing is logged before this wait, so starting the routine leaves no trace in frame 2.
        // Its entry comes in frame 3, after Update and before the tweens.
        co_await NextFrame{};
        gLog.push_back("routine");
    }
};

class Doomed : public Behaviour {
public:
    void OnDestroy() override { gLog.push_back("OnDestroy"); }
};

class Built : public Behaviour {
public:
    void Awake() override { gLog.push_back("next scene Awake"); }
};

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        Methods::Register<Phases>("Call", &Phases::Call);
        world.AddScene("Loop.First", [] {
            GameObject* phases = GameObject::Create("Phases");
            phases->AddComponent<Phases>();
            // Phases has to outlive the load of Loop.Next. Without this, frame 3 would show only
            // the hooks, and the later test could not see "paused" or "quit".
            DontDestroyOnLoad(phases);
            GameObject::Create("Doomed")->AddComponent<Doomed>();
        });
        world.AddScene("Loop.Next", [] { GameObject::Create("Built")->AddComponent<Built>(); });
        Engine& engine = world.engine();
        // Hooks have no object in the scene, so they keep logging across the scene load and mark
        // where each engine phase falls between the component callbacks.
        engine.AddPump([] { gLog.push_back("pump"); });
        engine.AddPhase(Phase::FixedStep, [] { gLog.push_back("physics"); });
        engine.AddPhase(Phase::Tweens, [] { gLog.push_back("tweens"); });
        engine.AddPhase(Phase::Animators, [] { gLog.push_back("animators"); });
        engine.AddPhase(Phase::Render, [] { gLog.push_back("render"); });
    }

    TestWorld world;
};

TEST_F(LoopTest, OneFrameRunsThePhasesInOrder) {
    world.Boot("Loop.First");
    world.Step(1);
    // One frame of 1/60 s is about 0.0167 s, less than a fixed step, so neither FixedUpdate nor
    // physics appears.
    EXPECT_EQ(gLog, (std::vector<std::string>{"pump", "Start", "resumed", "Update", "tweens", "animators", "LateUpdate",
                                              "render"}));
    gLog.clear();
    world.Step(1);  // frame 2 asks for a routine, a call, a destroy and a scene load
    world.Step(1);
    // After two frames 0.0333 s have built up: one step of 0.02 s runs and 0.0133 s remain. Frame
    // 3 raises that to 0.03 s, which is again one step.
    const std::vector<std::string> expected = {// frame 2: the first fixed step (0.02 s) falls here
                                               "pump", "FixedUpdate", "physics", "Update", "delayed call", "tweens",
                                               "animators", "LateUpdate", "OnDestroy", "next scene Awake", "render",
                                               // frame 3
                                               "pump", "FixedUpdate", "physics", "Update", "routine", "tweens",
                                               "animators", "LateUpdate", "render"};
    EXPECT_EQ(gLog, expected);
}

TEST_F(LoopTest, StartupResumeIsReportedOnceAfterTheFirstScenesStart) {
    world.Boot("Loop.First");
    world.Step(3);
    SceneManager::LoadScene("Loop.Next");
    world.Step(3);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "resumed"), 1);
    const auto start = std::find(gLog.begin(), gLog.end(), "Start");
    const auto resumed = std::find(gLog.begin(), gLog.end(), "resumed");
    // If "Start" were missing, find would return end and the comparison would fail. A missing
    // "resumed" is caught by the count above.
    EXPECT_LT(start, resumed);

    gLog.clear();
    // Suspend and Quit report straight away, with no Step between them, and a suspension gives a
    // matching pair of entries.
    world.Suspend(10.0);
    world.engine().Quit();
    EXPECT_EQ(gLog, (std::vector<std::string>{"paused", "resumed", "quit"}));
    EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(LoopTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        int expectedSteps;  // in one second of 1/60 s frames, 0.02 s steps
    };
    // One second of frames gives timeScale seconds of game time, so the count is timeScale / 0.02:
    // at 0.2 that is 0.2 / 0.02 = 10.
    for (const Case& c : {Case{1.f, 50}, Case{0.5f, 25}, Case{0.2f, 10}, Case{0.f, 0}}) {
        // A new world for each case starts with no game time left over from the case before.
        TestWorld local;
        int steps = 0;
        float stepLength = 0.f;
        local.engine().AddPhase(Phase::FixedStep, [&] {
            ++steps;
            // Inside a fixed step deltaTime reads as the step length, not as the 1/60 s of the
            // frame, so it has to be sampled here.
            stepLength = Time::deltaTime();
            EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
        });
        Time::SetTimeScale(c.timeScale);
        local.RunFor(1.0);
        EXPECT_EQ(steps, c.expectedSteps) << "time scale " << c.timeScale;
        // At scale 0 no step runs and stepLength keeps its initial 0.
        if (steps > 0) {
            EXPECT_FLOAT_EQ(stepLength, 0.02f);
        }
    }
}

TEST_F(LoopTest, TimeValuesAtScaleZeroAndAfterASuspension) {
    world.Step(60);
    EXPECT_NEAR(Time::time(), 1.f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::SetTimeScale(0.f);
    // Sixty more frames at scale 0 move only the unscaled clock, from 1 to 2 seconds, while time
    // stays at 1.
    world.Step(60);
    EXPECT_NEAR(Time::time(), 1.f, 1e-5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60.f, 1e-6f);
    EXPECT_NEAR(Time::unscaledTime(), 2.f, 1e-5f);
    world.Suspend(100.0);
    world.Step(1);
    // Real time does count the suspension: 2 s of frames, 100 s suspended and one more frame.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 102.f + 1.f / 60.f, 1e-3f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.f / 60.f, 1e-6f);  // the suspension is not a long frame
    world.engine().Step(5.0);                                   // a stall is capped
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime);
}

TEST_F(LoopTest, HooksCanBeRemoved) {
    int calls = 0;
    const HookId id = world.engine().AddPump([&] { ++calls; });
    world.Step(2);
    world.engine().RemoveHook(id);
    world.Step(2);
    EXPECT_EQ(calls, 2);
}

// This is a plain TEST without the fixture, so no world is alive and the static getters have to
// answer without an engine.
TEST(LoopWithoutEngine, TimeReadsDefaults) {
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");
}

}  // namespace
