// What ends a routine: its host object going inactive or away, its host component going away, the
// component whose member coroutine it is going away, and explicit stops; not disabling the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    Routine Tick() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

enum class Action { DeactivateObject, DestroyObject, DestroyComponent, DisableComponent, DeactivateParent };

struct LifetimeCase {
    const char* what;
    Action action;
    bool keepsRunning;
};

class RoutineLifetime : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(RoutineLifetime, HostStateDecidesWhetherTheRoutineGoesOn) {
    const LifetimeCase& c = GetParam();
    TestWorld world;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Host", parent->transform());
    auto* ticker = object->AddComponent<Ticker>();
    const RoutineHandle handle = ticker->StartCoroutine(ticker->Tick());
    Handle<Ticker> alive(ticker);
    world.Step(2);
    ASSERT_EQ(ticker->ticks, 3);

    switch (c.action) {
        case Action::DeactivateObject:
            object->SetActive(false);
            break;
        case Action::DestroyObject:
            Destroy(object);
            break;
        case Action::DestroyComponent:
            Destroy(ticker);
            break;
        case Action::DisableComponent:
            ticker->SetEnabled(false);
            break;
        case Action::DeactivateParent:
            parent->SetActive(false);
            break;
    }
    world.Step(3);
    EXPECT_EQ(handle.running(), c.keepsRunning);
    if (alive) {
        EXPECT_EQ(ticker->ticks, c.keepsRunning ? 6 : 3);
        // Reactivating does not bring a stopped routine back.
        object->SetActive(true);
        parent->SetActive(true);
        world.Step(1);
        EXPECT_EQ(ticker->ticks, c.keepsRunning ? 7 : 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, RoutineLifetime,
                         ::testing::Values(LifetimeCase{"deactivate object", Action::DeactivateObject, false},
                                           LifetimeCase{"destroy object", Action::DestroyObject, false},
                                           LifetimeCase{"destroy component", Action::DestroyComponent, false},
                                           LifetimeCase{"disable component", Action::DisableComponent, true},
                                           LifetimeCase{"deactivate parent", Action::DeactivateParent, false}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

TEST(RoutineLifetime, RoutineOfAnotherComponentStopsWhenThatComponentGoes) {
    // The routine is Ticker's member coroutine, hosted on a relay object that lives on.
    TestWorld world;
    auto* relay = GameObject::Create("Relay")->AddComponent<Ticker>();
    GameObject* ownerObject = GameObject::Create("Owner");
    auto* owner = ownerObject->AddComponent<Ticker>();
    const RoutineHandle handle = relay->StartCoroutine(owner->Tick());
    world.Step(1);
    ownerObject->SetActive(false);  // only the host's state matters for deactivation
    world.Step(1);
    EXPECT_TRUE(handle.running());
    EXPECT_EQ(owner->ticks, 3);
    Destroy(ownerObject);
    world.Step(2);  // without the stop its next resume would touch freed memory
    EXPECT_FALSE(handle.running());
}

TEST(RoutineLifetime, StopCoroutineAndStopAllCoroutines) {
    TestWorld world;
    auto* ticker = GameObject::Create("T")->AddComponent<Ticker>();
    auto* other = GameObject::Create("O")->AddComponent<Ticker>();
    const RoutineHandle first = ticker->StartCoroutine(ticker->Tick());
    const RoutineHandle second = ticker->StartCoroutine(ticker->Tick());
    const RoutineHandle elsewhere = other->StartCoroutine(other->Tick());
    world.Step(1);

    other->StopCoroutine(first);  // not its own: ignored
    EXPECT_TRUE(first.running());
    ticker->StopCoroutine(first);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    ticker->StopAllCoroutines();
    EXPECT_FALSE(second.running());
    EXPECT_TRUE(elsewhere.running());
    const int ticks = ticker->ticks;
    world.Step(2);
    EXPECT_EQ(ticker->ticks, ticks);
    ticker->StopCoroutine(first);  // stale handle: harmless
}

TEST(RoutineLifetime, ARoutineMayStopItselfAndFinishesItsStep) {
    class SelfStopper : public Behaviour {
    public:
        std::vector<std::string> log;
        Routine Run() {
            co_await NextFrame{};
            StopAllCoroutines();
            log.push_back("after stop");  // the frame is still alive: destroyed only after this step
            co_await NextFrame{};
            log.push_back("never");
        }
    };
    TestWorld world;
    auto* stopper = GameObject::Create("S")->AddComponent<SelfStopper>();
    const RoutineHandle handle = stopper->StartCoroutine(stopper->Run());
    world.Step(3);
    EXPECT_EQ(stopper->log, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(handle.running());
}

TEST(RoutineLifetime, DestroyingTheHostFromInsideItsOwnRoutineIsSafe) {
    class Suicidal : public Behaviour {
    public:
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                if (steps == 2) Destroy(gameObject());
                co_await NextFrame{};
            }
        }
    };
    TestWorld world;
    auto* host = GameObject::Create("S")->AddComponent<Suicidal>();
    Handle<Suicidal> alive(host);
    host->StartCoroutine(host->Run());
    world.Step(4);
    EXPECT_FALSE(alive);
}

TEST(RoutineLifetime, StartingOnAnInactiveObjectIsRefused) {
    TestWorld world;
    testing_support::LogCapture log;
    GameObject* object = GameObject::Create("Asleep");
    auto* ticker = object->AddComponent<Ticker>();
    object->SetActive(false);
    const RoutineHandle handle = ticker->StartCoroutine(ticker->Tick());
    const std::vector<std::string> lines = log.Lines();
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(ticker->ticks, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("inactive"), std::string::npos);
}

}  // namespace
