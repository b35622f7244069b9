// Scene changes: what survives, when the active name switches, the asynchronous load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/object/Published.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<std::string> gLog;

class Noted : public Behaviour {
public:
    void Awake() override { gLog.push_back(name() + ".Awake in " + SceneManager::ActiveSceneName()); }
    void Start() override { gLog.push_back(name() + ".Start"); }
    void OnDestroy() override { gLog.push_back(name() + ".OnDestroy"); }
};

// A manager kept across scenes, with a routine and a delayed call running.
class Keeper : public Published<Keeper> {
public:
    int ticks = 0;
    int pings = 0;
    void Ping() { ++pings; }
    Routine Count() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

// Asks for a scene from inside a frame, as game code does.
class Loader : public Behaviour {
public:
    std::string target;
    bool async = false;
    SceneLoad load;
    void Update() override {
        if (target.empty()) return;
        if (async) {
            load = SceneManager::LoadSceneAsync(target);
        } else {
            SceneManager::LoadScene(target);
        }
        target.clear();
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        Methods::Register<Keeper>("Ping", &Keeper::Ping);
        world.AddScene("Scenes.One", [] {
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<Keeper>();
            DontDestroyOnLoad(keeper);
            GameObject::Create("Temp")->AddComponent<Noted>();
            GameObject::Create("Loader")->AddComponent<Loader>();
        });
        world.AddScene("Scenes.Two", [] { GameObject::Create("Fresh")->AddComponent<Noted>(); });
    }

    Loader* loader() { return GameObject::Find("Loader")->GetComponent<Loader>(); }

    TestWorld world;
};

TEST_F(SceneTest, LoadKeepsPersistentObjectsWithTheirRoutinesAndCalls) {
    world.Boot("Scenes.One");
    Keeper* keeper = Keeper::Inst;
    ASSERT_NE(keeper, nullptr);
    keeper->StartCoroutine(keeper->Count());
    keeper->Invoke("Ping", 1.f);
    Handle<GameObject> temp(GameObject::Find("Temp"));
    world.Step(1);
    loader()->target = "Scenes.Two";
    world.Step(1);

    EXPECT_FALSE(temp);
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
    EXPECT_EQ(Keeper::Inst, keeper);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scenes.Two");
    ASSERT_NE(GameObject::Find("Fresh"), nullptr);
    const int ticks = keeper->ticks;
    world.RunFor(1.0);
    EXPECT_EQ(keeper->ticks, ticks + 60);
    EXPECT_EQ(keeper->pings, 1);
    EXPECT_EQ(world.sceneHistory(), (std::vector<std::string>{"Scenes.One", "Scenes.Two"}));
}

TEST_F(SceneTest, NewSceneAwakesAtTheLoadAndStartsBeforeItsFirstUpdate) {
    world.Boot("Scenes.One");
    world.Step(1);
    gLog.clear();
    loader()->target = "Scenes.Two";
    world.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Temp.OnDestroy", "Fresh.Awake in Scenes.Two"}));
    world.Step(1);
    EXPECT_EQ(gLog.back(), "Fresh.Start");
}

TEST_F(SceneTest, AsyncLoadSwitchesTheNameOnlyWhenTheNewObjectsExist) {
    world.Boot("Scenes.One");
    world.Step(1);
    loader()->async = true;
    loader()->target = "Scenes.Two";

    // At the end of every frame the active name and the presence of the new scene's object agree.
    std::vector<std::pair<std::string, bool>> seen;
    Engine::Current()->AddPhase(Phase::Render, [&] {
        seen.emplace_back(SceneManager::ActiveSceneName(), GameObject::Find("Fresh") != nullptr);
    });
    world.Step(1);  // asked in this frame
    const SceneLoad load = loader()->load;
    EXPECT_FALSE(load.isDone());
    world.Step(1);  // completes at the end of the next one
    EXPECT_TRUE(load.isDone());
    world.Step(1);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Scenes.One", false}, {"Scenes.Two", true}, {"Scenes.Two", true}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SceneTest, AsyncLoadFramesCanBeHeldLonger) {
    world.Boot("Scenes.One");
    SceneManager::SetAsyncLoadFrames(5);
    const SceneLoad load = SceneManager::LoadSceneAsync("Scenes.Two");
    world.Step(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scenes.One");
    world.Step(1);
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scenes.Two");
}

TEST_F(SceneTest, PassingThroughAWaitSceneThatLoadsTheNextOneAtStart) {
    class WaitScene : public Behaviour {
    public:
        void Start() override { SceneManager::LoadSceneAsync("Scenes.Two"); }
    };
    world.AddScene("Scenes.Wait", [] { GameObject::Create("WaitScene")->AddComponent<WaitScene>(); });
    world.Boot("Scenes.One");
    SceneManager::LoadScene("Scenes.Wait");
    world.RunFor(0.1);
    EXPECT_EQ(world.sceneHistory(), (std::vector<std::string>{"Scenes.One", "Scenes.Wait", "Scenes.Two"}));
    EXPECT_NE(Keeper::Inst, nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    world.Boot("Scenes.One");
    testing_support::LogCapture log;
    SceneManager::LoadScene("Scenes.Missing");
    const SceneLoad load = SceneManager::LoadSceneAsync("Scenes.Missing");
    world.Step(3);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Scenes.One");
    EXPECT_NE(GameObject::Find("Temp"), nullptr);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
    world.Boot("Scenes.Two");
    Handle<GameObject> first(GameObject::Find("Fresh"));
    SceneManager::LoadScene("Scenes.Two");
    world.Step(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("Fresh"), nullptr);
    EXPECT_EQ(world.sceneHistory(), (std::vector<std::string>{"Scenes.Two", "Scenes.Two"}));
}

}  // namespace
