/*
 * Exercises four separate pieces of a built match scene: the ball reaching the stands, the lookup
 * of cameras by tag name, the PullBall push and the SwingTargetManager glide. Each test builds its
 * own MatchScene, sets fields or velocities directly, lets the world step and reads the state
 * back. Within a test the order matters, because later expectations rest on the state that the
 * earlier calls left.
 */
#include <gtest/gtest.h>

#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PullBall.h"
#include "match/engine/SwingTargetManager.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "scenes/CricketWorld.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector3;

TEST(Stands, BallOnTheFullIsLostThereAndAGroundedOneBouncesOn) {
    for (const bool grounded : {false, true}) {
        MatchScene scene;
        Ball& ball = *Ball::Inst;
        // Starting 5 m short of the stands at 25 m/s, the ball covers 12.5 m in half a second and
        // so ends well past the radius, having dropped only about 1.2 m of its 3 m.
        scene.PlaceBall({0.f, 3.f, CricketWorld::kStandsRadius - 5.f});
        ball.HideBall(false);
        ball.isGrounded = grounded;
        ball.SetPhysics(true);
        ball.body->SetVelocity({0.f, 0.f, 25.f});
        scene.world().RunFor(0.5);
        EXPECT_EQ(ball._rend->enabled(), grounded) << grounded;
        EXPECT_EQ(ball.body->constraints() == platform::RigidbodyConstraints::FreezeAll, !grounded) << grounded;
    }
}

TEST(Cameras, EveryCameraTagButNoneNamesACameraOfTheScene) {
    MatchScene scene;
    for (const auto& [tag, name] : EnumTable<CameraTAG>::entries) {
        if (tag == CameraTAG::NONE) continue;
        const platform::GameObject* object = platform::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->GetComponent<platform::Camera>(), nullptr) << name;
    }
}

TEST(PullBallRig, PushesTowardsATargetAndStops) {
    MatchScene scene;
    platform::GameObject* rig = platform::GameObject::Create("Rig");
    rig->AddComponent<platform::SphereCollider>();
    auto* body = rig->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    auto* pull = rig->AddComponent<PullBall>();
    scene.Step();
    // With no entry in OtherBalls yet, a hit has nothing to aim at and must leave the body at
    // rest.
    pull->OnButtonClick("hit");
    EXPECT_EQ(body->velocity(), Vector3(0.f));
    platform::GameObject* target = platform::GameObject::Create("Target");
    target->transform()->SetPosition({0.f, 0.f, 10.f});
    pull->OtherBalls.push_back(target->transform());
    pull->OnButtonClick("hit");
    EXPECT_NEAR(body->velocity().z, 5.f, 1e-4f);
    pull->OnButtonClick("reset");
    EXPECT_EQ(body->velocity(), Vector3(0.f));
    EXPECT_EQ(rig->transform()->rotation(), platform::quat::identity);
}

TEST(GlideTarget, ArrivesWhenTheDurationHasPassedAndAZeroDurationStopsAtOnce) {
    MatchScene scene;
    platform::GameObject* glider = platform::GameObject::Create("Glider");
    auto* glide = glider->AddComponent<SwingTargetManager>();
    platform::GameObject* target = platform::GameObject::Create("GlideTo");
    target->transform()->SetPosition({6.f, 0.f, 0.f});
    glide->target = target->transform();
    // A zero duration ends the glide on the first step without moving the object: it stays at the
    // origin and does not jump to the target.
    glide->duration = 0.f;
    glide->OnPlayShot(3);
    scene.Step();
    EXPECT_FALSE(glide->isCanFootWork);
    EXPECT_EQ(glider->transform()->position(), Vector3(0.f));
    glide->duration = 0.5f;
    glide->OnPlayShot(3);
    // Ten steps must carry it past the half-way mark at x 3; the next 0.5 s outlasts the duration,
    // so it has to rest on the target without overshooting.
    scene.Step(10);
    EXPECT_GT(glider->transform()->position().x, 3.f);
    scene.world().RunFor(0.5);
    EXPECT_NEAR(glider->transform()->position().x, 6.f, 1e-4f);
    EXPECT_FALSE(glide->isCanFootWork);
}
