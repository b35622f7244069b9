// A fast small ball never steps over a thin trigger or stump: swept contacts for dynamic motion and
// for a frozen ball moved by script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "physics_support.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

constexpr float kBallRadius = 0.035f;

// A dynamic ball, a frozen ball moved by script, or a trigger with a kinematic body moved by script
// (the ball pointer).
enum class Mover { Dynamic, ScriptedFrozen, ScriptedKinematicTrigger };

struct SweepCase {
    float speed;      // m/s: 40 the fastest delivery, 60 the fastest launch
    float thickness;  // of the trigger wall, m
    float angle;      // between the path and the wall's normal, degrees
    Mover mover;
    float offset;  // start shifted along the path, so the steps fall elsewhere relative to the wall
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.speed << "m/s " << c.thickness << "m " << c.angle << "deg "
         << (c.mover == Mover::Dynamic          ? "dynamic"
             : c.mover == Mover::ScriptedFrozen ? "frozen"
                                                : "kinematic trigger")
         << " +" << c.offset;
}

class ThinTrigger : public ::testing::TestWithParam<SweepCase> {
protected:
    void SetUp() override { Log().clear(); }
    void PassThroughTheWall(const SweepCase& c, int wallLayer = 0);
    TestWorld world;  // 60 frames per second: some frames run no step, the path per step varies
};

void ThinTrigger::PassThroughTheWall(const SweepCase& c, int wallLayer) {
    BoxObject("Timing", {0.f, 0.f, 0.f}, {20.f, 20.f, c.thickness}, true)->SetLayer(wallLayer);

    const float a = c.angle * Mathf::Deg2Rad;
    const Vector3 direction{std::sin(a), 0.f, std::cos(a)};
    const bool trigger = c.mover == Mover::ScriptedKinematicTrigger;
    GameObject* ball = SphereObject("Ball", -(3.f + c.offset) * direction, kBallRadius, trigger, false);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    if (c.mover == Mover::Dynamic) {
        body->SetVelocity(c.speed * direction);
        world.RunFor(0.3);
    } else {
        if (trigger) {
            body->SetIsKinematic(true);
        } else {
            body->SetConstraints(RigidbodyConstraints::FreezeAll);
        }
        for (int i = 0; i < 18; ++i) {
            ball->transform()->Translate(c.speed * static_cast<float>(world.frameSeconds()) * direction, Space::World);
            world.Step();
        }
    }
    ASSERT_GT(Dot(ball->transform()->position(), direction), 3.f);  // well past the wall
    EXPECT_EQ(Only("enter"), Lines{"Timing enter Ball"});
    EXPECT_EQ(Only("exit"), Lines{"Timing exit Ball"});
}

TEST_P(ThinTrigger, IsNeverSkipped) {
    PassThroughTheWall(GetParam());
}

// The same inside a big trigger the ball never leaves (the field's regions): it stays touched all along,
// and the wall inside it is still caught.
using ThinTriggerInsideARegion = ThinTrigger;
TEST_P(ThinTriggerInsideARegion, IsNeverSkipped) {
    BoxObject("Region", {0.f, 0.f, 0.f}, {30.f, 30.f, 30.f}, true, false)->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);  // the region and the wall do not touch each other
    PassThroughTheWall(GetParam(), 9);
}

std::vector<SweepCase> AllCases() {
    std::vector<SweepCase> cases;
    for (float speed : {40.f, 60.f}) {
        for (float thickness : {0.02f, 0.035f, 0.05f}) {
            for (float angle : {0.f, 30.f, 60.f, 80.f}) {
                for (Mover mover : {Mover::Dynamic, Mover::ScriptedFrozen, Mover::ScriptedKinematicTrigger}) {
                    for (float offset : {0.f, 0.37f}) cases.push_back({speed, thickness, angle, mover, offset});
                }
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, ThinTrigger, ::testing::ValuesIn(AllCases()));

std::vector<SweepCase> RegionCases() {
    std::vector<SweepCase> cases;
    for (float speed : {40.f, 60.f}) {
        for (float angle : {0.f, 60.f}) {
            for (Mover mover : {Mover::Dynamic, Mover::ScriptedFrozen, Mover::ScriptedKinematicTrigger}) {
                for (float offset : {0.f, 0.37f}) cases.push_back({speed, 0.02f, angle, mover, offset});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Paths, ThinTriggerInsideARegion, ::testing::ValuesIn(RegionCases()));

class SweptContacts : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    TestWorld world;
};

TEST_F(SweptContacts, AFrozenBallThrownAtTheStumpsHitsAThinStump) {
    GameObject* stump = BoxObject("Stump", {0.f, 0.35f, 0.f}, {0.04f, 0.7f, 0.04f}, false);
    GameObject* ball = SphereObject("Ball", {0.f, 0.3f, -5.f}, kBallRadius, false, false);
    ball->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    ball->AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) {
        ball->transform()->Translate({0.f, 0.f, 40.f / 60.f}, Space::World);  // 40 m/s, one move per frame
        world.Step();
    }
    EXPECT_EQ(Log(), (Lines{"Stump hit Ball", "Ball hit Stump"}));
    const Collision& hit = stump->GetComponent<ContactLog>()->lastCollision;
    ASSERT_EQ(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].point.z, -0.02f, 0.01f);  // where the ball met the stump's face
    EXPECT_NEAR(hit.contacts[0].normal.z, 1.f, 1e-3f);    // from the ball towards the stump
}

TEST_F(SweptContacts, AFastDynamicBallDoesNotPassThroughAThinStump) {
    BoxObject("Stump", {0.f, 0.35f, 0.f}, {0.04f, 0.7f, 0.04f}, false);
    GameObject* ball = SphereObject("Ball", {0.f, 0.3f, -5.f}, kBallRadius, false, false);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.f, 0.f, 40.f});
    world.RunFor(0.5);
    EXPECT_EQ(Log(), Lines{"Stump hit Ball"});
    EXPECT_LT(ball->transform()->position().z, 0.f);
}

TEST_F(SweptContacts, AMoveLongerThanTheLongestSweepIsATeleport) {
    BoxObject("Timing", {0.f, 0.f, 0.f}, {20.f, 20.f, 0.05f}, true);
    GameObject* ball = SphereObject("Ball", {0.f, 0.f, -15.f}, kBallRadius, false, false);
    ball->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    world.Step(2);
    ball->transform()->SetPosition({0.f, 0.f, Physics::kLongestSweep - 14.f});  // a reset across the wall
    world.Step(2);
    EXPECT_TRUE(Log().empty());
}

// The fielder scan's long sector turns with the ball pointer: in one step its far part swings across metres, over a
// stump or a fielder's zone that it touches neither where it starts nor where it ends. What it swings across is
// entered; what it only comes near is not.
struct SwingCase {
    const char* what;
    bool sphere;  // a zone, else a thin stump
    float x;
    float z;
    bool crossed;
};

void PrintTo(const SwingCase& c, std::ostream* out) {
    *out << c.what;
}

class SwingingSector : public PhysicsTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingingSector, EntersWhatItSwingsAcrossAndNothingItOnlyComesNear) {
    const SwingCase& c = GetParam();
    GameObject* pointer = MakeObject("Pointer", {0.f, 0.f, 0.f});
    auto* body = pointer->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    GameObject* sector = MakeObject("Sector", {0.f, 0.f, 0.f});
    sector->transform()->SetParent(pointer->transform());
    AddBox(sector, {2.f, 4.f, 90.f}, true)->SetCenter({0.f, 2.f, 45.f});
    if (c.sphere) {
        SphereObject("Zone", {c.x, 1.f, c.z}, 0.3f, true);
    } else {
        BoxObject("Stump", {c.x, 0.7f, c.z}, {0.12f, 1.4f, 0.12f}, true);
    }
    world.Step(2);
    ASSERT_TRUE(Log().empty());
    pointer->transform()->SetPositionAndRotation({0.5f, 0.f, 0.5f}, Euler(0.f, 8.f, 0.f));  // one step's move
    world.Step();
    EXPECT_EQ(Only("enter").size(), c.crossed ? 1u : 0u);
    world.Step();
    EXPECT_EQ(Only("exit").size(), c.crossed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Swings, SwingingSector,
                         ::testing::Values(SwingCase{"StumpSweptOver", false, 2.5f, 30.f, true},
                                           SwingCase{"StumpSweptOverNearTheFarEnd", false, 6.f, 70.f, true},
                                           SwingCase{"StumpOnTheSideItTurnsFrom", false, -2.5f, 30.f, false},
                                           SwingCase{"StumpBeyondTheSwing", false, 6.f, 30.f, false},
                                           SwingCase{"StumpBesideTheNearEnd", false, 2.5f, 5.f, false},
                                           SwingCase{"StumpBehindTheNearEnd", false, 0.f, -1.f, false},
                                           SwingCase{"ZoneSweptOver", true, 3.f, 40.f, true},
                                           SwingCase{"ZoneBeyondTheSwing", true, 7.5f, 40.f, false}));

TEST(SweptTriggers, TriggersPassedInOneStepAreEnteredInCreationOrderAndLeftTheNextStep) {
    TestWorld world(0.02);  // one step per frame
    Log().clear();
    // The five timing triggers, 0.2 m apart, all crossed within one step at 60 m/s.
    for (int i = 0; i < 5; ++i) {
        BoxObject(std::to_string(2 - i), {0.f, 0.f, 0.2f * static_cast<float>(i)}, {3.f, 3.f, 0.02f}, true);
    }
    GameObject* ball = SphereObject("Ball", {0.f, 0.f, -0.1f}, kBallRadius, false, false);
    auto* body = ball->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0.f, 0.f, 60.f});  // 1.2 m per step
    world.Step();
    EXPECT_EQ(Log(), (Lines{"2 enter Ball", "1 enter Ball", "0 enter Ball", "-1 enter Ball", "-2 enter Ball"}));
    Log().clear();
    world.Step();
    EXPECT_EQ(Log(), (Lines{"2 exit Ball", "1 exit Ball", "0 exit Ball", "-1 exit Ball", "-2 exit Ball"}));
}

}  // namespace
