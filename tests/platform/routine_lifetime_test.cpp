// What ends a routine: its host object going inactive or away, its host component going away, the
// component whose member coroutine it is going away, and explicit stops; not disabling the host.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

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

// Each routine's local notes when its frame goes, so the order of the frees can be read.
class Noted : public Behaviour {
public:
    struct Note {
        std::vector<int>* freed;
        int id;
        ~Note() { freed->push_back(id); }
    };
    int ticks = 0;
    Routine Run(std::vector<int>* freed, int id) {
        Note note{freed, id};
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Await(Ticker* other) { co_await other->Tick(); }
};

TEST(RoutineLifetime, DestroyingSomeHostsStopsExactlyTheirRoutinesInTheOrderTheyStarted) {
    std::vector<int> freed;  // outlives the world, whose end frees the last host's frames
    TestWorld world;
    std::vector<GameObject*> objects;
    std::vector<Noted*> hosts;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(GameObject::Create("Host" + std::to_string(i)));
        hosts.push_back(objects.back()->AddComponent<Noted>());
    }
    // Two rounds of starts, so each host's routines are not next to each other in start order.
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < 5; ++i) hosts[i]->StartCoroutine(hosts[i]->Run(&freed, 10 * i + round));
    }
    // A host awaiting the member coroutine of a component on another object.
    GameObject* ownerObject = GameObject::Create("Owner");
    auto* owner = ownerObject->AddComponent<Ticker>();
    const RoutineHandle awaiting = hosts[0]->StartCoroutine(hosts[0]->Await(owner));
    world.Step(1);

    Destroy(objects[3]);
    Destroy(objects[1]);
    world.Step(1);
    EXPECT_EQ(freed, (std::vector<int>{31, 32, 11, 12}));
    EXPECT_TRUE(awaiting.running());
    Destroy(ownerObject);  // the awaited frame is its member: the routine awaiting it ends with it
    world.Step(1);
    EXPECT_FALSE(awaiting.running());

    const int before = hosts[2]->ticks;
    EXPECT_EQ(before, hosts[4]->ticks);
    Destroy(objects[4]);
    Destroy(objects[0]);
    world.Step(2);
    EXPECT_EQ(freed, (std::vector<int>{31, 32, 11, 12, 41, 42, 1, 2}));
    EXPECT_EQ(hosts[2]->ticks, before + 4);  // the host left goes on: two routines, two frames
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

// A routine whose frame holds `Bytes` of its own, and tells where one of its locals lives.
template <std::size_t Bytes>
Routine HoldFrame(const volatile char** local, int* steps) {
    std::array<volatile char, Bytes> kept{};
    kept[Bytes - 1] = 1;
    *local = &kept[Bytes - 1];
    co_await NextFrame{};
    *steps += kept[Bytes - 1];
}

template <std::size_t Bytes>
void RunFrameTwice() {
    TestWorld world;
    auto* host = GameObject::Create("Host")->AddComponent<Ticker>();
    for (int round = 0; round < 2; ++round) {  // the second start may take the first one's memory
        const volatile char* local = nullptr;
        int steps = 0;
        const RoutineHandle handle = host->StartCoroutine(HoldFrame<Bytes>(&local, &steps));
        world.Step(2);
        EXPECT_EQ(steps, 1) << Bytes << " bytes, round " << round;
        EXPECT_FALSE(handle.running());
#if defined(__SANITIZE_ADDRESS__)
        // An ended frame's memory is closed to the program, whether it was kept for reuse or given back.
        EXPECT_TRUE(__asan_address_is_poisoned(const_cast<const char*>(local))) << Bytes << " bytes";
#endif
    }
}

TEST(RoutineLifetime, FramesOfEverySizeRunAndAreClosedOnceTheyEnd) {
    RunFrameTwice<8>();
    RunFrameTwice<200>();
    RunFrameTwice<500>();
    RunFrameTwice<3000>();  // beyond the kept sizes
}

}  // namespace
