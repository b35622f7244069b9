// Rigid bodies: frozen bodies moved by script, kinematic pushing, forces, constraints, run-time radius.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "physics_support.h"
#include "platform/log/Log.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

// Short physics scenes are stepped frame by frame, then checked for where bodies end up, how fast
// they move and which contacts were reported. One world.Step() is 0.02 s, so 50 steps make one
// second, and the expected distances and speeds follow from that. Scripts move objects through
// their transforms between steps, and the next step picks the new poses up. ContactLog writes
// lines such as "Ball enter LBWMark", with the receiver first, and objects without one stay
// silent, so each expected list depends on who carries a log.
class BodyTest : public PhysicsTest {
protected:
    // A frozen ball: gravity on, every axis locked, as the delivery arc holds it.
    Rigidbody* FrozenBall(const Vector3& at) {
        // Also kept in the fixture, so a test can move the object while it holds just the returned
        // body.
        ball = MakeObject("Ball", at);
        AddSphere(ball, 0.035f, false);
        ball->AddComponent<ContactLog>();
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
        return body;
    }
    GameObject* ball = nullptr;
};

TEST_F(BodyTest, FrozenBodyStaysExactlyWhereScriptPutsIt) {
    Rigidbody* body = FrozenBall({1.f, 2.f, 3.f});
    ball->transform()->SetRotation(Euler(10.f, 20.f, 30.f));
    // Read back after being set, so the later check can ask for exact equality without rounding
    // from the angle conversion getting in the way.
    const Quaternion rotation = ball->transform()->rotation();
    body->SetVelocity({5.f, 5.f, 5.f});
    body->AddForce({0.f, 100.f, 0.f}, ForceMode::Impulse);
    // One second, in which a free ball would have fallen almost 5 m.
    world.Step(50);
    EXPECT_EQ(ball->transform()->position(), Vector3(1.f, 2.f, 3.f));
    EXPECT_EQ(ball->transform()->rotation(), rotation);
    // With all axes locked neither the set velocity nor the impulse is kept, so nothing is stored
    // up to burst out when the body is freed.
    EXPECT_EQ(body->velocity(), Vector3(0.f));

    ball->transform()->SetPosition({4.f, 5.f, 6.f});
    world.Step(10);
    EXPECT_EQ(ball->transform()->position(), Vector3(4.f, 5.f, 6.f));
}

TEST_F(BodyTest, FrozenBodyMovedByScriptTouchesTriggersAndColliders) {
    BoxObject("LBWMark", {0.f, 0.5f, -18.f}, {3.f, 1.f, 2.f}, true);
    // Thinner than one frame of travel. The ball overlaps it while its centre is within 0.02 +
    // 0.035 = 0.055 m of z = -20, and in steps of 0.1 m from -15 only frame 50 comes that close.
    BoxObject("Stump", {0.f, 0.35f, -20.f}, {0.04f, 0.7f, 0.04f}, false);
    FrozenBall({0.f, 0.3f, -15.f});

    // The scripted arc: 0.1 m per frame towards the stumps.
    for (int i = 0; i < 60; ++i) {
        ball->transform()->Translate({0.f, 0.f, -0.1f}, Space::World);
        world.Step();
    }
    // One line for each side and no repeats, although the ball spends many frames inside the 2 m
    // deep box.
    EXPECT_EQ(Only("enter"), (Lines{"LBWMark enter Ball", "Ball enter LBWMark"}));
    EXPECT_EQ(Only("exit"), (Lines{"LBWMark exit Ball", "Ball exit LBWMark"}));
    EXPECT_EQ(Only("hit"), (Lines{"Stump hit Ball", "Ball hit Stump"}));
    // The stump did not push it: it is where the script moved it.
    EXPECT_NEAR(ball->transform()->position().z, -21.f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 0.3f);
}

TEST_F(BodyTest, FreeingAFrozenBodyLetsItFallAgain) {
    Rigidbody* body = FrozenBall({0.f, 5.f, 0.f});
    world.Step(10);
    // Freed before the velocity is set: a locked axis drops its velocity, so in the other order
    // the 3 m/s would be lost.
    body->SetConstraints(RigidbodyConstraints::None);
    body->SetVelocity({0.f, 0.f, 3.f});
    // Half a second: the fall is about 0.5 * 9.81 * 0.25 = 1.2 m, enough to pass the 1 m check,
    // and 3 m/s carries it 1.5 m along z.
    world.Step(25);
    EXPECT_LT(ball->transform()->position().y, 5.f - 1.f);
    EXPECT_NEAR(ball->transform()->position().z, 1.5f, 0.01f);
}

TEST_F(BodyTest, FrozenAxesDropTheirVelocity) {
    GameObject* object = SphereObject("Ball", {0.f, 5.f, 0.f}, 0.1f, false, false);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionY);
    body->SetVelocity({1.f, 5.f, 0.f});
    // Read without a step in between, so the locked y part is already dropped when the velocity is
    // set.
    EXPECT_EQ(body->velocity(), Vector3(1.f, 0.f, 0.f));
    world.Step(50);
    EXPECT_FLOAT_EQ(object->transform()->position().y, 5.f);  // gravity holds no sway over a frozen axis
    EXPECT_NEAR(object->transform()->position().x, 1.f, 1e-3f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    GameObject* pusher = BoxObject("Pusher", {-1.f, 0.f, 0.f}, {0.5f, 1.f, 1.f}, false, false);
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    // The boxes are 0.5 m wide with centres 1 m apart, so there is a 0.5 m gap to close before the
    // push begins.
    GameObject* crate = BoxObject("Crate", {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, false, false);
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    crate->AddComponent<ContactLog>();

    // 2 m/s along +x for 1 s, moved by script.
    for (int i = 0; i < 50; ++i) {
        // 0.04 m in a 0.02 s step is 2 m/s. No velocity is set on the pusher, so the speed it
        // passes on can come only from this movement.
        pusher->transform()->Translate({0.04f, 0.f, 0.f}, Space::World);
        world.Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.f, 1e-4f);  // the push did not move the kinematic body back
    // The pusher's face ends at 1.25, which puts the crate's centre near 1.5 if they just touch;
    // asking for 1.3 leaves room for some overlap.
    EXPECT_GT(crate->transform()->position().x, 1.f + 0.3f);     // ahead of the pusher's face
    EXPECT_GE(body->velocity().x, 1.5f);
    // A single line for the whole push: staying in contact is not reported as a new hit.
    EXPECT_EQ(Only("hit"), Lines{"Crate hit Pusher"});
}

struct ForceCase {
    ForceMode mode;
    Vector3 applied;
    Vector3 velocityAfterOneStep;  // for a body of mass 2, without gravity, from rest
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter. The table
// is indexed by the enum's value, so its order has to match that of ForceMode.
void PrintTo(const ForceCase& c, std::ostream* out) {
    static const char* const names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    *out << names[static_cast<int>(c.mode)];
}

// Joins the physics fixture with GoogleTest's parameter source, so the test body runs once for
// each ForceCase.
class ForceModes : public BodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByMassAndTime) {
    GameObject* object = SphereObject("Cheer", {0.f, 0.f, 0.f}, 0.1f, false, false);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetMass(2.f);
    body->SetUseGravity(false);
    body->AddForce(GetParam().applied, GetParam().mode);
    world.Step();
    const Vector3 v = body->velocity();
    const Vector3 expected = GetParam().velocityAfterOneStep;
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

// With mass 2 and a 0.02 s step: an impulse of 10 gives 10 / 2 = 5, a velocity change of 10 is
// taken as it is, a force of 100 gives 100 / 2 * 0.02 = 1, and an acceleration of 100 gives 100 *
// 0.02 = 2, whatever the mass.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Impulse, {0.f, 10.f, 0.f}, {0.f, 5.f, 0.f}},
                                           ForceCase{ForceMode::VelocityChange, {0.f, 10.f, 0.f}, {0.f, 10.f, 0.f}},
                                           ForceCase{ForceMode::Force, {100.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
                                           ForceCase{ForceMode::Acceleration, {100.f, 0.f, 0.f}, {2.f, 0.f, 0.f}}));

TEST_F(BodyTest, ImpulseTakesEffectAtOnceAndTorqueSpins) {
    GameObject* object = SphereObject("Cheer", {0.f, 0.f, 0.f}, 0.1f, false, false);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->AddForce({0.f, 10.f, 0.f}, ForceMode::Impulse);
    // No step has run yet. The mass was left at its default, and 10 in gives 10 out, so that
    // default is 1.
    EXPECT_NEAR(body->velocity().y, 10.f, 1e-5f);
    // VelocityChange skips the inertia of the sphere, so the spin equals the number given.
    body->AddTorque({0.f, 3.f, 0.f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->angularVelocity().y, 3.f, 1e-5f);
}

TEST_F(BodyTest, NonFiniteValuesAreDroppedWithAWarning) {
    testing_support::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Centred at -0.5 and 1 m thick, so its top is at y = 0 and the ball of radius 0.1 comes to
    // rest at 0.1.
    BoxObject("Level", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, false, false);
    GameObject* object = SphereObject("Ball", {0.f, 1.f, 0.f}, 0.1f, false, false);
    auto* body = object->AddComponent<Rigidbody>();
    GameObject* pointer = SphereObject("BallPointer", {0.f, 0.f, 0.f}, 0.05f, true, false);
    body->SetVelocity({nan, 0.f, 0.f});
    body->AddForce({0.f, std::numeric_limits<float>::infinity(), 0.f}, ForceMode::Impulse);
    Physics::SetGravity({0.f, nan, 0.f});
    // The bad value goes into the transform, not through a body call, so physics meets it only
    // when it reads the pose in a step.
    pointer->transform()->SetPosition({nan, 0.f, 0.f});
    world.Step(60);
    const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    // The old gravity stays in force after the refused one, which is why the ball still falls and
    // lands.
    EXPECT_EQ(Physics::gravity(), Vector3(0.f, -9.81f, 0.f));
    EXPECT_NEAR(object->transform()->position().y, 0.1f, 0.01f);  // fell and rests on the ground
    EXPECT_TRUE(std::isfinite(body->velocity().x));
    EXPECT_LT(Magnitude(body->velocity()), 0.01f);
    // One each for the velocity, the impulse, the gravity and the pointer's pose.
    EXPECT_EQ(warnings.size(), 4u);  // the pose warning comes once, not every step
}

TEST_F(BodyTest, NonFiniteDragIsDroppedWithAWarningAndANegativeOneRefused) {
    testing_support::LogCapture log;
    GameObject* object = SphereObject("Ball", {0.f, 10.f, 0.f}, 0.1f, false, false);
    auto* body = object->AddComponent<Rigidbody>();
    body->SetDrag(0.5f);
    body->SetDrag(std::numeric_limits<float>::quiet_NaN());
    body->SetAngularDrag(std::numeric_limits<float>::infinity());
    world.Step(10);
    const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    // A refused value leaves the last good one: 0.5 as set above, and for the angular drag the
    // 0.05 it began with.
    EXPECT_EQ(body->drag(), 0.5f);
    EXPECT_EQ(body->angularDrag(), 0.05f);
    EXPECT_TRUE(std::isfinite(object->transform()->position().y));
    EXPECT_LT(object->transform()->position().y, 10.f);
    EXPECT_EQ(warnings.size(), 2u);
    // Unlike a non-finite value, which is dropped with a warning, a negative one ends the process;
    // the death test runs it in a child process.
    EXPECT_DEATH(body->SetDrag(-1.f), "must not be negative");
}

TEST_F(BodyTest, SphereRadiusChangesAtRunTime) {
    GameObject* fielder = MakeObject("Fielder", {0.f, 0.f, 0.f});
    fielder->SetLayer(9);
    SphereCollider* zone = AddSphere(fielder, 10.f, true);
    fielder->AddComponent<ContactLog>();
    // At 8 m it lies inside a radius of 10 and outside one of 6, so changing the radius alone
    // makes it enter and leave.
    SphereObject("BallPointer", {8.f, 0.f, 0.f}, 0.05f, true, false);

    world.Step();
    EXPECT_EQ(Log(), Lines{"Fielder enter BallPointer"});
    zone->SetRadius(6.f);
    EXPECT_FLOAT_EQ(zone->radius(), 6.f);
    world.Step();
    // Nothing has moved, yet the pair is looked at again because the sphere changed. The log keeps
    // its earlier lines, so the exit is added after the enter.
    EXPECT_EQ(Log(), (Lines{"Fielder enter BallPointer", "Fielder exit BallPointer"}));
    zone->SetRadius(10.f);
    world.Step();
    EXPECT_EQ(Log().back(), "Fielder enter BallPointer");
}

// Shrinks its sphere the first time something enters it, as a fielder picked to chase does.
class ShrinkOnEnter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override {
        auto* sphere = GetComponent<SphereCollider>();
        // The test on the radius makes this a one-time change: the first enter takes it from 10 to
        // 6, and later ones find 6 and leave it alone.
        if (sphere->radius() > 6.f) sphere->SetRadius(6.f);
    }
};

TEST_F(BodyTest, RadiusChangedInsideAHandlerAppliesFromTheNextStep) {
    GameObject* fielder = SphereObject("Fielder", {0.f, 0.f, 0.f}, 10.f, true, false);
    fielder->AddComponent<ShrinkOnEnter>();
    fielder->AddComponent<ContactLog>();
    SphereObject("BallPointer", {8.f, 0.f, 0.f}, 0.05f, true, false);
    // The first step reports the enter and shrinks the sphere, and the exit follows in a later
    // step. The spare step would reveal a pair that went on entering and leaving.
    world.Step(3);
    EXPECT_EQ(Log(), (Lines{"Fielder enter BallPointer", "Fielder exit BallPointer"}));
}

TEST_F(BodyTest, CollidersReportTheBodyTheyMoveWith) {
    GameObject* object = MakeObject("Ball", {0.f, 0.f, 0.f});
    SphereCollider* own = AddSphere(object, 0.1f, false);
    GameObject* child = GameObject::Create("Seam", object->transform());
    SphereCollider* childSphere = AddSphere(child, 0.05f, true);
    GameObject* loose = MakeObject("Loose", {5.f, 0.f, 0.f});
    SphereCollider* looseSphere = AddSphere(loose, 0.1f, false);
    // Added after the colliders, so ones that already exist must be taken over by the new body,
    // including the one on the child.
    auto* body = object->AddComponent<Rigidbody>();
    EXPECT_EQ(own->attachedRigidbody(), body);
    EXPECT_EQ(childSphere->attachedRigidbody(), body);
    EXPECT_EQ(looseSphere->attachedRigidbody(), nullptr);
}

TEST_F(BodyTest, ATriggerOnABodysChildMovesWithTheBody) {
    // Fills y from -3.5 to -2.5, in the path of the fall.
    BoxObject("Zone", {0.f, -3.f, 0.f}, {4.f, 1.f, 4.f}, true);
    GameObject* object = SphereObject("Ball", {0.f, 0.f, 0.f}, 0.1f, false, false);
    object->AddComponent<Rigidbody>();
    GameObject* child = GameObject::Create("Seam", object->transform());
    child->transform()->SetLocalPosition({0.f, 0.5f, 0.f});
    AddSphere(child, 0.05f, true);
    // 1.2 s of falling is about 7 m, which takes both the ball and the trigger 0.5 m above it
    // right through the box.
    world.Step(60);
    // The ball hangs lower, so it enters first. The child has no body of its own and can reach the
    // zone only if the parent's body carries it along.
    EXPECT_EQ(Only("enter"), (Lines{"Zone enter Ball", "Zone enter Seam"}));
    EXPECT_EQ(Only("exit"), (Lines{"Zone exit Ball", "Zone exit Seam"}));
}

}  // namespace
