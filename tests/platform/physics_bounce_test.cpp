// A ball dropped on the ground: gravity, bounce by material, coming to rest, collision reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "physics_support.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physics_test;
using testing_support::TestWorld;

namespace {

// Drives a single ball through a TestWorld at one 0.02 s physics step per frame and checks speeds,
// heights and contact lines against hand-worked mechanics. DropBall builds the ground and the ball
// for most tests; the others place their own objects. ContactLog appends to the shared Log(),
// which the PhysicsTest fixture clears before each test, so whole-log comparisons hold. Positions
// and velocities are read only between calls to world.Step.
struct Drop {
    GameObject* ball;
    Rigidbody* body;
};

// A ball of radius 0.5 with its centre at height `height` above a ground box whose top is at y 0.
Drop DropBall(float height, float bounciness) {
    PhysicMaterial material;
    material.bounciness = bounciness;
    // The last argument keeps the ground from getting a ContactLog, so a landing writes "Ball hit
    // Level" without a mirrored line from Level.
    BoxObject("Level", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}, false, false)
        ->GetComponent<Collider>()
        ->SetMaterial(material);
    GameObject* ball = SphereObject("Ball", {0.f, height, 0.f}, 0.5f, false, false);
    ball->GetComponent<Collider>()->SetMaterial(material);
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<ContactLog>();
    return {ball, body};
}

using BounceTest = PhysicsTest;

TEST_F(BounceTest, GravityDefaultsToEarthsAndCanChange) {
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
    Physics::SetGravity({0.f, -1.62f, 0.f});
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -1.62f, 0.f));
}

TEST_F(BounceTest, FreeFallFollowsGravityAndWritesTheTransform) {
    GameObject* ball = SphereObject("Ball", {0.f, 100.f, 0.f}, 0.1f, false, false);
    auto* body = ball->AddComponent<Rigidbody>();
    world.Step(50);  // 1 s
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // Stepwise integration drifts from the closed form: moving by the already updated velocity
    // falls 9.81 * 0.02² * 1275 = 5.003 m in 50 steps, not 4.905 m. The tolerance covers that
    // 0.098 m.
    EXPECT_NEAR(ball->transform()->position().y, 100.f - 0.5f * 9.81f, 0.15f);
    EXPECT_FLOAT_EQ(ball->transform()->position().x, 0.f);
}

struct BounceCase {
    float bounciness;
    // Both limits allow 15 % around the ideal rebound. For bounciness 0.6 that is 0.36 * 4.5 =
    // 1.62 m above the resting centre, giving 1.877 to 2.363 m. The test ignores them when
    // bounciness is 0.
    float peakLow;  // height of the top of the first rebound, centre of the ball
    float peakHigh;
    int minHits;
    int maxHits;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BounceCase.
void PrintTo(const BounceCase& c, std::ostream* out) {
    *out << "bounciness " << c.bounciness;
}

class BounceByMaterial : public BounceTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceByMaterial, ReboundsByItsBouncinessAndComesToRest) {
    const BounceCase c = GetParam();
    Drop drop = DropBall(5.f, c.bounciness);
    // Fall 4.5 m to the ground; the rebound peak is bounciness^2 of that above the resting height.
    bool landed = false;
    float peak = 0.f;
    for (int i = 0; i < 250; ++i) {
        world.Step();
        const float y = drop.ball->transform()->position().y;
        // The first upward velocity marks the rebound. A ball that stops dead may never set this,
        // which leaves peak at 0 and the loop running its full 250 steps.
        if (!landed && drop.body->velocity().y > 0.f) landed = true;
        if (landed && drop.body->velocity().y > 0.f) peak = std::max(peak, y);
        // Leaves at the first descent after the rebound, with the ball still in the air; the later
        // bounces happen in the long run below.
        if (landed && drop.body->velocity().y < 0.f && peak > 0.f) break;
    }
    if (c.bounciness == 0.f) {
        EXPECT_LT(peak, 0.52f);
    } else {
        EXPECT_GT(peak, c.peakLow);
        EXPECT_LT(peak, c.peakHigh);
    }

    world.Step(500);  // 10 s more
    EXPECT_LT(Magnitude(drop.body->velocity()), 0.02f);
    EXPECT_NEAR(drop.ball->transform()->position().y, 0.5f, 0.01f);
    // Only collision enters are logged, so lying on the ground adds no lines. The upper limit
    // catches a ball that keeps losing and regaining contact instead of settling.
    const int hits = static_cast<int>(std::count(Log().begin(), Log().end(), "Ball hit Level"));
    EXPECT_GE(hits, c.minHits);
    EXPECT_LE(hits, c.maxHits);
}

INSTANTIATE_TEST_SUITE_P(Materials, BounceByMaterial,
                         ::testing::Values(BounceCase{0.f, 0.f, 0.f, 1, 1},
                                           BounceCase{0.6f, 0.5f + 0.85f * 1.62f, 0.5f + 1.15f * 1.62f, 2, 40},
                                           BounceCase{0.8f, 0.5f + 0.85f * 2.88f, 0.5f + 1.15f * 2.88f, 2, 60}));

class FastBounce : public BounceTest, public ::testing::WithParamInterface<float> {};

TEST_P(FastBounce, ASmallFastBallBouncesOffTheGroundWithItsMaterialAndReportsTheHit) {
    const float speed = GetParam();
    PhysicMaterial material;
    material.bounciness = 0.5f;
    BoxObject("Level", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}, false, false)
        ->GetComponent<Collider>()
        ->SetMaterial(material);
    GameObject* ball = SphereObject("Ball", {0.f, 1.f, 0.f}, 0.035f, false, false);
    ball->GetComponent<Collider>()->SetMaterial(material);
    auto* body = ball->AddComponent<Rigidbody>();
    ball->AddComponent<ContactLog>();
    // Pitching at 20 degrees below the horizontal.
    body->SetVelocity(speed * Vector3(0.f, -0.34202f, 0.93969f));
    float upward = 0.f;
    float impact = 0.f;
    for (int i = 0; i < 100 && upward <= 0.f; ++i) {
        // Sampled before the step, because the step that hits already leaves the velocity
        // reversed.
        impact = -body->velocity().y;
        world.Step();
        upward = body->velocity().y;
    }
    EXPECT_EQ(Log(), std::vector<std::string>{"Ball hit Level"});
    EXPECT_GT(ball->transform()->position().y, 0.f);  // never through the ground
    // Besides 15 %, this allows 0.2 m/s, since impact lacks the gravity of the step that hits, up
    // to 9.81 * 0.02 = 0.196 m/s.
    EXPECT_NEAR(upward, 0.5f * impact, 0.15f * 0.5f * impact + 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBounce, ::testing::Values(10.f, 25.f, 40.f, 60.f));

TEST_F(BounceTest, CollisionReportsTheGroundContactFromTheBallsSide) {
    Drop drop = DropBall(2.f, 0.f);
    world.Step(60);
    // Must hold before lastCollision is read, as that field is filled only by a hit.
    ASSERT_EQ(Log(), std::vector<std::string>{"Ball hit Level"});
    const Collision& hit = drop.ball->GetComponent<ContactLog>()->lastCollision;
    EXPECT_EQ(hit.gameObject->name(), "Level");
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The ground moved towards the falling ball at its impact speed; the normal pushes the ball up.
    EXPECT_GT(hit.relativeVelocity.y, 4.f);
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.f, 1e-3f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.f, 0.05f);
}

TEST_F(BounceTest, WithoutGravityTheBodyKeepsItsVelocity) {
    Drop drop = DropBall(5.f, 0.f);
    drop.body->SetUseGravity(false);
    drop.body->SetVelocity({1.f, 0.f, 0.f});
    world.Step(50);
    EXPECT_NEAR(drop.body->velocity().x, 1.f, 1e-5f);
    EXPECT_NEAR(drop.ball->transform()->position().y, 5.f, 1e-5f);
    EXPECT_NEAR(drop.ball->transform()->position().x, 1.f, 1e-3f);
}

TEST_F(BounceTest, DragSlowsTheBody) {
    Drop drop = DropBall(5.f, 0.f);
    drop.body->SetUseGravity(false);
    drop.body->SetDrag(1.f);
    drop.body->SetVelocity({10.f, 0.f, 0.f});
    // Each step divides the speed by 1 + drag * 0.02, leaving 3.715 m/s. Continuous decay would
    // give 3.679, outside the tolerance, so this pins the per-step formula.
    world.Step(50);
    // 1 / (1 + 0.02)^50
    EXPECT_NEAR(drop.body->velocity().x, 10.f * std::pow(1.f / 1.02f, 50.f), 1e-3f);
}

TEST_F(BounceTest, TimeScaleZeroRunsNoStep) {
    Drop drop = DropBall(5.f, 0.f);
    Time::SetTimeScale(0.f);
    world.Step(30);
    // Exact equality is intended: even one step of gravity would lower the ball by about 4 mm.
    EXPECT_EQ(drop.ball->transform()->position().y, 5.f);
    Time::SetTimeScale(1.f);
    // Shows that the ball was merely paused and falls once time runs again.
    world.Step(5);
    EXPECT_LT(drop.ball->transform()->position().y, 5.f);
}

}  // namespace
