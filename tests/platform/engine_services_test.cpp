// The platform services each engine carries: they start clean with it and end with it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;
using testing_support::TestWorld;

// One looping state of one second, enough to watch an animator's clock.
std::shared_ptr<const AnimatorController> IdleController() {
    // With a length of one second, normalized time equals elapsed seconds: a step of 0.25 s moves
    // it by 0.25.
    const auto result = AnimatorController::Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "length": 1.0, "loop": true}]}]})", "idle.json");
    return result.controller;
}

TEST(EngineServices, EachEngineStartsWithFreshUiInputAndTheDefaultScreen) {
    {
        // The inner scope ends this engine before the second one starts, so anything still set
        // afterwards would have leaked across.
        TestWorld first;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* panel = GameObject::Create("Panel", canvas->transform());
        panel->AddComponent<RectTransform>()->Set({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
        // The image gives the pointer something to hit at (100, 100).
        panel->AddComponent<Image>();
        Camera::SetScreenSize({2560.f, 1440.f});
        EventSystem::SetDragThreshold(3.f);
        EventSystem::PointerDown({100.f, 100.f});  // held when the engine ends
        // Guards the later check: had the pointer never been over an object, the EXPECT_FALSE
        // below would pass even with nothing reset.
        ASSERT_TRUE(EventSystem::IsPointerOverGameObject());
    }
    TestWorld second;
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::focused(), nullptr);
    EXPECT_EQ(EventSystem::dragThreshold(), EventSystem::kDefaultDragThreshold);
    EXPECT_EQ(Camera::screenSize(), Camera::kDefaultScreenSize);
}

TEST(EngineServices, TweensEndWithTheirEngineAndReleaseWhatTheirCallbacksHold) {
    // The use count works as a probe: one for this variable, plus one while the tween's callback
    // holds its captured copy.
    auto held = std::make_shared<int>(0);
    std::optional<Tween> kept;
    {
        TestWorld first;
        GameObject* fill = GameObject::Create("Fill");
        // The tween lasts ten seconds so that it is still running after the two steps, and the end
        // of the engine is what stops it.
        kept = Tween::Value(*fill, 0.f, 1.f, 10.f, [held](float) {});
        first.Step(2);
        ASSERT_TRUE(kept->alive());
        EXPECT_EQ(held.use_count(), 2);
    }
    // The count drops although "kept" still exists, so a descriptor does not keep the callback
    // alive.
    EXPECT_EQ(held.use_count(), 1);

    TestWorld second;
    EXPECT_EQ(Tween::ActiveCount(), 0);
    GameObject* fill = GameObject::Create("Fill");
    const Tween fresh = Tween::Value(*fill, 0.f, 1.f, 10.f, [](float) {});
    // The descriptor of the earlier engine refers to nothing, not to the new tween in its old place.
    EXPECT_FALSE(kept->alive());
    // Cancelling through the stale descriptor must do nothing. If it were matched by slot alone,
    // it would stop the new tween.
    kept->Cancel();
    EXPECT_TRUE(fresh.alive());
}

TEST(EngineServices, PhysicsStepsBesideTheOtherFixedStepHooks) {
    // A fixed step of 0.02 s makes one second exactly 50 steps, the count expected from the hook
    // below.
    TestWorld world(0.02);
    int steps = 0;
    world.engine().AddPhase(Phase::FixedStep, [&] { ++steps; });
    GameObject* ball = GameObject::Create("Ball");
    // Falling freely from 10 for one second leaves the ball near 5.1, so the limit of 6 allows for
    // integration error but still fails if physics did not step.
    ball->transform()->SetPosition({0.f, 10.f, 0.f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<Rigidbody>();
    world.RunFor(1.0);
    EXPECT_EQ(steps, 50);
    EXPECT_LT(ball->transform()->position().y, 6.f);  // about 4.9 m fallen
}

TEST(EngineServices, AnimatorsAdvanceOnlyWithTheirOwnEngine) {
    TestWorld first(0.25);
    // Creation order matters: this object is made while only the first engine exists, and "Late"
    // after the second has started, which is how each animator gets its engine.
    Animator* early = GameObject::Create("Early")->AddComponent<Animator>();
    early->SetController(IdleController());
    TestWorld second(0.25);
    Animator* late = GameObject::Create("Late")->AddComponent<Animator>();
    late->SetController(IdleController());

    second.Step(1);
    EXPECT_FLOAT_EQ(late->GetCurrentNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(early->GetCurrentNormalizedTime(), 0.f);
    // Two steps of 0.25 s bring this animator to 0.5, while the other keeps the 0.25 from its own
    // single step.
    first.Step(2);
    EXPECT_FLOAT_EQ(early->GetCurrentNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(late->GetCurrentNormalizedTime(), 0.25f);
}

}  // namespace
