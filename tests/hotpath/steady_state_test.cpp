// The hot paths allocate nothing once warm: the frame loop with routines, delayed calls, tweens and
// animators, the physics step with resting contacts, triggers and swept bodies, and the per-frame polls
// of the socket and HTTP clients.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/physics/Physics.h"
#include "platform/socketio/FakeSocketIo.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/web/FakeHttp.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;
using hotpath::AllocationsDuring;

class Busy : public Behaviour {
public:
    void Update() override { transform()->Translate({0.f, 0.f, Time::deltaTime()}); }
    void Tick() { ++ticks; }
    void OnStep() { ++steps; }
    void OnSwing(float) { ++steps; }
    Routine Spin() {
        for (;;) {
            transform()->Rotate({0.f, 1.f, 0.f});
            co_await WaitForSeconds(0.1f);
        }
    }
    int ticks = 0;
    int steps = 0;
};

// A looping idle with two events and a trigger into a short run that goes back by exit time.
std::shared_ptr<const AnimatorController> RunnerController() {
    const auto result = AnimatorController::Parse(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Idle", "length": 0.5, "loop": true,
             "events": [{"time": 0.5, "function": "OnStep"}, {"time": 0.75, "function": "OnSwing", "float": 1.5}],
             "transitions": [{"to": "Run", "conditions": [{"parameter": "Go", "mode": "if"}], "duration": 0.1}]},
            {"name": "Run", "length": 0.3, "events": [{"time": 0.9, "function": "OnStep"}],
             "transitions": [{"to": "Idle", "exitTime": 1.0, "duration": 0.05}]}]}]})",
                                                  "runner.json");
    return result.controller;
}

// An event nobody takes is told once; firing again on every pass costs nothing.
TEST(SteadyState, AnimationEventsThatNoComponentTakesAllocateNothing) {
    testing_support::TestWorld world(0.05);
    auto* animator = GameObject::Create("Mute")->AddComponent<Animator>();
    animator->SetController(RunnerController());
    world.Step(20);
    EXPECT_EQ(AllocationsDuring([&] { world.Step(100); }), 0);
}

TEST(SteadyState, FramesWithRoutinesDelayedCallsTweensAndAnimatorsAllocateNothing) {
    Methods::Register<Busy>("Tick", &Busy::Tick);
    Methods::Register<Busy>("OnStep", &Busy::OnStep);
    Methods::Register<Busy>("OnSwing", &Busy::OnSwing);
    testing_support::TestWorld world(0.05);
    std::vector<Animator*> animators;
    for (int i = 0; i < 20; ++i) {
        GameObject* object = GameObject::Create("Busy");
        auto* busy = object->AddComponent<Busy>();
        busy->StartCoroutine(busy->Spin());
        busy->InvokeRepeating("Tick", 0.1f, 0.1f);
        Tween::Scale(*object, Vector3(1.2f), 1.f).SetLoops(-1, LoopType::PingPong);
        Tween::Value(*object, 0.f, 1.f, 0.5f, [](float) {}).SetLoops(-1);
        animators.push_back(object->AddComponent<Animator>());
        animators.back()->SetController(RunnerController());
    }
    world.Step(20);

    const long allocations = AllocationsDuring([&] {
        for (int frame = 0; frame < 100; ++frame) {
            if (frame % 10 == 0) {
                for (Animator* animator : animators) animator->SetTrigger("Go");
            }
            world.Step(1);
        }
    });
    EXPECT_EQ(allocations, 0);
    const Busy* busy = GameObject::Find("Busy")->GetComponent<Busy>();
    EXPECT_GT(busy->ticks, 40);
    EXPECT_GT(busy->steps, 10);
}

class Contacts : public Behaviour {
public:
    void OnTriggerStay(Collider&) override { ++stays; }
    int stays = 0;
};

// Ground, a long trigger zone over it and a ball on the ground inside the zone.
struct Pitch {
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    Contacts* contacts = nullptr;

    Pitch() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->SetSize({300.f, 1.f, 300.f});
        auto* zone = GameObject::Create("Zone")->AddComponent<BoxCollider>();
        zone->SetSize({50.f, 4.f, 200.f});
        zone->SetIsTrigger(true);
        for (int i = 0; i < 5; ++i) {
            GameObject* marker = GameObject::Create("Marker");
            marker->transform()->SetPosition({10.f + static_cast<float>(i), 0.f, 0.f});
            auto* box = marker->AddComponent<BoxCollider>();
            box->SetSize({0.5f, 2.f, 0.5f});
            box->SetIsTrigger(true);
        }
        ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({0.f, 0.035f, -50.f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.035f);
        body = ball->AddComponent<Rigidbody>();
        contacts = ball->AddComponent<Contacts>();
    }
};

TEST(SteadyState, StepsOfABallRollingThroughATriggerZoneAllocateNothing) {
    testing_support::TestWorld world(0.02);
    Pitch pitch;
    pitch.body->SetVelocity({0.f, 0.f, 30.f});
    world.Step(30);  // on the ground, inside the zone: no more enters from here

    EXPECT_EQ(AllocationsDuring([&] { world.Step(100); }), 0);
    EXPECT_GT(pitch.ball->transform()->position().z, 0.f);
    EXPECT_GT(pitch.contacts->stays, 100);
}

TEST(SteadyState, StepsOfAScriptMovedFrozenBallThatIsSweptAllocateNothing) {
    testing_support::TestWorld world(0.02);
    Pitch pitch;
    pitch.body->SetConstraints(RigidbodyConstraints::FreezeAll);
    float z = -50.f;
    const auto deliver = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            z += 0.7f;  // 35 m/s: further than the ball's size every step, so it is swept
            pitch.ball->transform()->SetPosition({0.f, 1.f, z});
            world.Step(1);
        }
    };
    deliver(5);

    EXPECT_EQ(AllocationsDuring([&] { deliver(100); }), 0);
    EXPECT_GT(pitch.contacts->stays, 100);
}

// The frame's pumps poll both links every frame; most frames bring nothing.
TEST(SteadyState, PollingLinksWithNothingArrivedAllocatesNothing) {
    FakeHttp http;
    FakeSocketIo socket;
    socket.On("res", [](const nlohmann::ordered_json&) {});
    http.Get("https://example.invalid/check");
    http.Poll();
    socket.InjectEvent("res", {{"c", 1}});
    socket.Poll();

    EXPECT_EQ(AllocationsDuring([&] {
                  for (int frame = 0; frame < 100; ++frame) {
                      http.Poll();
                      socket.Poll();
                  }
              }),
              0);
}

}  // namespace
