// Enter / stay / exit of triggers: every pair kind, every step, ends by disable and destroy, handlers
// that change the world during delivery, the delivery order and the layer matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

#include "physics_support.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using namespace physics_test;
using testing_support::TestWorld;
using Lines = std::vector<std::string>;

namespace {

using TriggerTest = PhysicsTest;

// Repeats the two lines of a pair `times` times.
Lines Repeat(const Lines& pair, int times) {
    Lines out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pair.begin(), pair.end());
    return out;
}

Lines Join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST_F(TriggerTest, TriggerMovedByScriptThroughAnotherTriggerEntersStaysEveryStepAndExits) {
    BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    GameObject* pointer = SphereObject("Pointer", {-2.05f, 0.f, 0.f}, 0.25f, true);

    // Centres -1.75, -1.45, ... : the sphere overlaps the box at -0.55, -0.25, 0.05, 0.35 and 0.65.
    for (int i = 0; i < 12; ++i) {
        pointer->transform()->Translate({0.3f, 0.f, 0.f}, Space::World);
        world.Step();
    }
    EXPECT_EQ(Log(), Join({{"Zone enter Pointer", "Pointer enter Zone"},
                           Repeat({"Zone stay Pointer", "Pointer stay Zone"}, 4),
                           {"Zone exit Pointer", "Pointer exit Zone"}}));
}

TEST_F(TriggerTest, DynamicBodyFallingThroughATriggerEntersStaysAndExits) {
    BoxObject("LBWMark", {0.f, 1.f, 0.f}, {2.f, 0.5f, 2.f}, true);
    GameObject* ball = SphereObject("Ball", {0.f, 3.f, 0.f}, 0.1f, false, false);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<ContactLog>();

    world.Step(60);
    const Lines enters = Only("enter");
    const Lines stays = Only("stay");
    const Lines exits = Only("exit");
    EXPECT_EQ(enters, (Lines{"LBWMark enter Ball", "Ball enter LBWMark"}));
    EXPECT_EQ(exits, (Lines{"LBWMark exit Ball", "Ball exit LBWMark"}));
    EXPECT_GE(stays.size(), 4u);
    EXPECT_EQ(Log().front(), "LBWMark enter Ball");
    EXPECT_EQ(Log().back(), "Ball exit LBWMark");
    // A trigger does not stop a body.
    EXPECT_LT(ball->transform()->position().y, 0.f);
}

TEST_F(TriggerTest, TriggerMovedOntoAStaticColliderTouchesIt) {
    BoxObject("Stump", {0.f, 0.f, 0.f}, {0.04f, 0.7f, 0.04f}, false);
    GameObject* pointer = SphereObject("Pointer", {0.f, 0.f, -1.f}, 0.05f, true);

    world.Step();
    pointer->transform()->SetPosition({0.f, 0.f, 0.f});
    world.Step(2);
    pointer->transform()->SetPosition({0.f, 0.f, 1.f});
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Stump enter Pointer", "Pointer enter Stump", "Stump stay Pointer", "Pointer stay Stump",
                            "Stump exit Pointer", "Pointer exit Stump"}));
}

TEST_F(TriggerTest, StayComesEveryPhysicsStepNotEveryFrame) {
    TestWorld slow(0.05);  // 2.5 fixed steps per frame
    Log().clear();
    BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    SphereObject("Inside", {0.f, 0.f, 0.f}, 0.1f, true, false);

    slow.Step(20);  // 1 s: 50 steps
    EXPECT_EQ(Only("enter").size(), 1u);
    EXPECT_EQ(Only("stay").size(), 49u);
}

// Stays reach an object only while it has a component that listens for them, however often one comes
// and goes; a component that does not listen changes nothing.
TEST_F(TriggerTest, StaysFollowTheListenersAnObjectHasNow) {
    struct Deaf : Behaviour {};
    GameObject* zone = BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true, false);
    SphereObject("Inside", {0.f, 0.f, 0.f}, 0.1f, true, false);
    world.Step();
    zone->AddComponent<Deaf>();
    world.Step();
    EXPECT_TRUE(Log().empty());

    auto* first = zone->AddComponent<ContactLog>();
    auto* second = zone->AddComponent<ContactLog>();
    world.Step();
    EXPECT_EQ(Log(), Repeat({"Zone stay Inside"}, 2));
    Destroy(first);
    world.Step(2);  // the first goes at the end of the first of these frames
    EXPECT_EQ(Log(), Repeat({"Zone stay Inside"}, 5));
    Destroy(second);
    world.Step(3);
    EXPECT_EQ(Log(), Repeat({"Zone stay Inside"}, 6));
}

TEST_F(TriggerTest, PhysicalPairsWithoutADynamicBodyReportNothing) {
    BoxObject("A", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, false);
    GameObject* b = BoxObject("B", {0.2f, 0.f, 0.f}, {1.f, 1.f, 1.f}, false, false);
    b->AddComponent<Rigidbody>()->SetIsKinematic(true);
    b->AddComponent<ContactLog>();
    world.Step(5);
    EXPECT_TRUE(Log().empty());
}

// ---- pairs of colliders with no body ----

// Two triggers with no body touch; one change to them; what the next two steps hear.
struct StandingCase {
    const char* name;
    void (*change)(GameObject& zone, GameObject& probe);
    Lines expected;
};

void PrintTo(const StandingCase& c, std::ostream* out) {
    *out << c.name;
}

class StandingPairs : public TriggerTest, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StandingPairs, AChangeToEitherIsSeenAtTheNextStep) {
    GameObject* holder = MakeObject("Holder", {0.f, 0.f, 0.f});
    GameObject* zone = BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    // Spans 0.35 to 0.85 along x: inside the zone's half-width of 0.5.
    GameObject* probe = SphereObject("Probe", {0.6f, 0.f, 0.f}, 0.25f, true);
    probe->transform()->SetParent(holder->transform());
    world.Step();
    ASSERT_EQ(Log(), (Lines{"Zone enter Probe", "Probe enter Zone"}));
    Log().clear();

    GetParam().change(*zone, *probe);
    world.Step(2);
    EXPECT_EQ(Log(), GetParam().expected);
}

const Lines kStill{"Zone stay Probe", "Probe stay Zone", "Zone stay Probe", "Probe stay Zone"};
const Lines kParted{"Zone exit Probe", "Probe exit Zone"};

INSTANTIATE_TEST_SUITE_P(
    Changes, StandingPairs,
    ::testing::Values(
        StandingCase{"Nothing", [](GameObject&, GameObject&) {}, kStill},
        StandingCase{"ProbeMovedWithinTheZone",
                     [](GameObject&, GameObject& probe) {
                         probe.transform()->SetPosition({0.5f, 0.1f, 0.f});
                     },
                     kStill},
        StandingCase{"ProbeMovedAway",
                     [](GameObject&, GameObject& probe) {
                         probe.transform()->SetPosition({2.f, 0.f, 0.f});
                     },
                     kParted},
        StandingCase{"ProbeCarriedAwayByItsParent",
                     [](GameObject&, GameObject& probe) {
                         probe.transform()->parent()->SetPosition({0.f, 3.f, 0.f});
                     },
                     kParted},
        StandingCase{"ProbeScaledDown",
                     [](GameObject&, GameObject& probe) {
                         probe.transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
                     },
                     kParted},
        StandingCase{"ZoneShrunk",
                     [](GameObject& zone, GameObject&) {
                         zone.GetComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
                     },
                     kParted},
        StandingCase{"ProbeOnAnIgnoredLayer",
                     [](GameObject&, GameObject& probe) {
                         Physics::IgnoreLayerCollision(0, 13);
                         probe.SetLayer(13);
                     },
                     kParted},
        StandingCase{"ZoneAndProbeIgnoredAfterwards",
                     [](GameObject&, GameObject&) { Physics::IgnoreLayerCollision(0, 0); }, kParted},
        StandingCase{"ProbeGetsABody",
                     [](GameObject&, GameObject& probe) { probe.AddComponent<Rigidbody>()->SetIsKinematic(true); },
                     kStill},
        // The body goes at the end of the frame, after the first of the two steps.
        StandingCase{"ProbeGetsABodyAndLosesItAgain",
                     [](GameObject&, GameObject& probe) { Destroy(probe.AddComponent<Rigidbody>()); }, kStill}));

TEST_F(TriggerTest, AStandingTriggerMovedFromOneZoneIntoAnotherLeavesTheFirstAndEntersTheSecond) {
    BoxObject("Left", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    BoxObject("Right", {5.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    GameObject* probe = SphereObject("Probe", {0.f, 0.f, 0.f}, 0.25f, true);
    world.Step();
    ASSERT_EQ(Log(), (Lines{"Left enter Probe", "Probe enter Left"}));
    Log().clear();
    probe->transform()->SetPosition({5.f, 0.f, 0.f});  // as many zones touched as before, another one
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Left exit Probe", "Probe exit Left", "Right enter Probe", "Probe enter Right"}));
}

// A sphere trigger moved from deep inside another trigger to a place just either side of touching it:
// whether the two still touch is told by the shapes as the simulation sees them (boxes with their edges
// rounded by the simulation's margin of 0.04 m), with the probe standing alone or carried by a body.
struct NearCase {
    const char* name;
    GameObject* (*zone)();
    Vector3 start;  // deep inside the zone
    Vector3 end;
    float radius;
    bool touches;
};

void PrintTo(const NearCase& c, std::ostream* out) {
    *out << c.name;
}

GameObject* UnitBox() {
    return BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
}
GameObject* TurnedBox() {
    GameObject* zone = UnitBox();
    zone->transform()->SetRotation(glm::angleAxis(Mathf::PI / 4.f, Vector3(0.f, 1.f, 0.f)));
    return zone;
}
GameObject* Ball() {
    return SphereObject("Zone", {0.f, 0.f, 0.f}, 0.5f, true);
}
// 9 to 10 m, 64 boxes: the inner face of the box on +z lies 9 cos(pi / 64) = 8.98916 m out.
GameObject* Rope() {
    GameObject* zone = MakeObject("Zone", {0.f, 0.f, 0.f});
    auto* ring = zone->AddComponent<RingCollider>();
    ring->SetRadii(9.f, 10.f);
    ring->SetIsTrigger(true);
    zone->AddComponent<ContactLog>();
    return zone;
}

class NearlyTouching : public TriggerTest, public ::testing::WithParamInterface<std::tuple<NearCase, bool>> {};

TEST_P(NearlyTouching, TouchesExactlyWhereTheShapesMeet) {
    const auto& [c, withBody] = GetParam();
    c.zone();
    GameObject* probe = SphereObject("Probe", c.start, c.radius, true);
    if (withBody) probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    world.Step();
    ASSERT_EQ(Log(), (Lines{"Zone enter Probe", "Probe enter Zone"}));
    Log().clear();
    probe->transform()->SetPosition(c.end);
    world.Step();
    EXPECT_EQ(Log(), c.touches ? (Lines{"Zone stay Probe", "Probe stay Zone"}) : kParted);
}

const float kCorner = 0.5f / std::sqrt(3.f);  // along the diagonal, per unit of distance
const NearCase kNearCases[] = {
    {"InsideABox", UnitBox, {0.1f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.25f, true},
    {"OverlappingABoxFaceBy2mm", UnitBox, {0.f, 0.f, 0.f}, {0.748f, 0.f, 0.f}, 0.25f, true},
    {"ClearOfABoxFaceBy2mm", UnitBox, {0.f, 0.f, 0.f}, {0.752f, 0.f, 0.f}, 0.25f, false},
    // Along the diagonal a sharp corner would reach the probe from 0.25 m out, the rounded one from 0.221.
    {"OverlappingARoundedCorner", UnitBox, {0.f, 0.f, 0.f}, Vector3(0.5f + 0.21f * 2.f * kCorner), 0.25f, true},
    {"ClearOfARoundedCorner", UnitBox, {0.f, 0.f, 0.f}, Vector3(0.5f + 0.235f * 2.f * kCorner), 0.25f, false},
    // Turned by 45 degrees, its rounded upright edge faces the probe 0.69054 m out.
    {"OverlappingATurnedBoxEdge", TurnedBox, {0.f, 0.f, 0.f}, {0.936f, 0.f, 0.f}, 0.25f, true},
    {"ClearOfATurnedBoxEdge", TurnedBox, {0.f, 0.f, 0.f}, {0.945f, 0.f, 0.f}, 0.25f, false},
    {"OverlappingASphereBy5mm", Ball, {0.f, 0.f, 0.f}, {0.745f, 0.f, 0.f}, 0.25f, true},
    {"ClearOfASphereBy5mm", Ball, {0.f, 0.f, 0.f}, {0.755f, 0.f, 0.f}, 0.25f, false},
    {"InTheRingsMiddle", Rope, {0.f, 0.f, 9.4f}, {0.f, 0.f, 9.5f}, 0.25f, true},
    {"InsideTheRing", Rope, {0.f, 0.f, 9.5f}, {0.f, 0.f, 0.f}, 1.f, false},
    {"OverlappingTheRingsInnerFaceBy3mm", Rope, {0.f, 0.f, 9.5f}, {0.f, 0.f, 8.74216f}, 0.25f, true},
    {"ClearOfTheRingsInnerFaceBy3mm", Rope, {0.f, 0.f, 9.5f}, {0.f, 0.f, 8.73616f}, 0.25f, false},
};

INSTANTIATE_TEST_SUITE_P(Shapes, NearlyTouching, ::testing::Combine(::testing::ValuesIn(kNearCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<NearlyTouching::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithABody" : "Standing");
                         });

// A box moved against a unit box: whole boxes, so a face 2 mm past the other touches and 2 mm short does not.
struct BoxCase {
    const char* name;
    Vector3 position;
    float yaw;  // degrees about y
    bool touches;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class BoxesNearlyTouching : public TriggerTest, public ::testing::WithParamInterface<std::tuple<BoxCase, bool>> {};

TEST_P(BoxesNearlyTouching, TouchExactlyWhereTheirFacesMeet) {
    const auto& [c, withBody] = GetParam();
    UnitBox();
    GameObject* probe = BoxObject("Probe", {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, true);
    if (withBody) probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
    world.Step();
    ASSERT_EQ(Log(), (Lines{"Zone enter Probe", "Probe enter Zone"}));
    Log().clear();
    probe->transform()->SetPositionAndRotation(c.position, glm::angleAxis(glm::radians(c.yaw), Vector3(0.f, 1.f, 0.f)));
    world.Step();
    EXPECT_EQ(Log(), c.touches ? (Lines{"Zone stay Probe", "Probe stay Zone"}) : kParted);
}

// Turned by 45 degrees on the diagonal, the probe's face meets the unit box's upright edge at 0.676777 m out.
const BoxCase kBoxCases[] = {
    {"WhollyInside", {0.1f, 0.1f, -0.1f}, 10.f, true},
    {"OverlappingAFaceBy2mm", {0.748f, 0.f, 0.f}, 0.f, true},
    {"ClearOfAFaceBy2mm", {0.752f, 0.f, 0.f}, 0.f, false},
    {"OverlappingAnEdgeWithItsTurnedFace", {0.675363f, 0.f, 0.675363f}, 45.f, true},
    {"ClearOfAnEdgeWithItsTurnedFace", {0.678191f, 0.f, 0.678191f}, 45.f, false},
    // Turned by 0.3 degrees its half reaches 0.25131 m along x.
    {"NearlyAlignedOverlappingBy3mm", {0.748f, 0.2f, 0.1f}, 0.3f, true},
    {"NearlyAlignedClearBy4mm", {0.756f, 0.2f, 0.1f}, 0.3f, false},
};

INSTANTIATE_TEST_SUITE_P(Boxes, BoxesNearlyTouching,
                         ::testing::Combine(::testing::ValuesIn(kBoxCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<BoxesNearlyTouching::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithABody" : "Standing");
                         });

// A body crossing a ring from its empty middle: the pair of the two stands from the first step, and the ring's
// pieces are met only where the body reaches them, whether the ring stands at the origin or moved and turned.
TEST_F(TriggerTest, ABodyLeavingTheRingsEmptyMiddleMeetsItsPiecesWhereTheyAre) {
    for (const bool moved : {false, true}) {
        Log().clear();
        GameObject* zone = Rope();
        const Vector3 origin = moved ? Vector3(3.f, 1.f, -2.f) : Vector3(0.f);
        const Quaternion turn = glm::angleAxis(moved ? Mathf::PI / 64.f : 0.f, Vector3(0.f, 1.f, 0.f));
        zone->transform()->SetPositionAndRotation(origin, turn);
        GameObject* probe = SphereObject("Probe", origin, 0.25f, true);
        probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // Out along the middle of the box on +z (turned with the ring), whose inner face lies 8.98916 m out.
        const auto out = [&](float distance) {
            probe->transform()->SetPosition(origin + turn * Vector3(0.f, 0.f, distance));
            world.Step();
        };
        for (const float distance : {0.f, 4.f, 8.f, 8.72f}) out(distance);
        EXPECT_EQ(Log(), Lines{}) << "moved " << moved;
        out(8.76f);
        EXPECT_EQ(Log(), (Lines{"Zone enter Probe", "Probe enter Zone"})) << "moved " << moved;
        Log().clear();
        out(4.f);
        EXPECT_EQ(Log(), (Lines{"Zone exit Probe", "Probe exit Zone"})) << "moved " << moved;
        Log().clear();
        out(8.76f);
        EXPECT_EQ(Log(), (Lines{"Zone enter Probe", "Probe enter Zone"})) << "moved " << moved;
        Destroy(zone);
        Destroy(probe);
        world.Step();
    }
}

// ---- ends of contact ----

enum class Ending { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

struct EndingCase {
    Ending ending;
    Lines expected;  // what is heard once the ball's contact ends
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    static const char* const names[] = {"DisableCollider", "DeactivateObject", "DestroyObject", "DestroyCollider"};
    *out << names[static_cast<int>(c.ending)];
}

class ContactEnds : public TriggerTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(ContactEnds, ExitsAreDeliveredToTheObjectsStillActive) {
    BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    SphereCollider* sphere = AddSphere(ball, 0.1f, true);
    ball->AddComponent<ContactLog>();
    world.Step();
    ASSERT_EQ(Log(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
    Log().clear();

    switch (GetParam().ending) {
        case Ending::DisableCollider:
            sphere->SetEnabled(false);
            break;
        case Ending::DeactivateObject:
            ball->SetActive(false);
            break;
        case Ending::DestroyObject:
            Destroy(ball);
            break;
        case Ending::DestroyCollider:
            Destroy(sphere);
            break;
    }
    world.Step(3);
    EXPECT_EQ(Log(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, ContactEnds,
                         ::testing::Values(EndingCase{Ending::DisableCollider, {"Zone exit Ball", "Ball exit Zone"}},
                                           EndingCase{Ending::DeactivateObject, {"Zone exit Ball"}},
                                           // Destroy waits for the end of the frame: the frame's step still sees the
                                           // pair, but an object being destroyed hears nothing more.
                                           EndingCase{Ending::DestroyObject, {"Zone stay Ball", "Zone exit Ball"}},
                                           EndingCase{Ending::DestroyCollider,
                                                      {"Zone stay Ball", "Ball stay Zone", "Zone exit Ball",
                                                       "Ball exit Zone"}}));

TEST_F(TriggerTest, DisablingAColliderDeliversItsExitsBeforeItReturns) {
    BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    SphereCollider* sphere = AddSphere(ball, 0.1f, true);
    world.Step();
    Log().clear();
    sphere->SetEnabled(false);
    EXPECT_EQ(Log(), Lines{"Zone exit Ball"});
    // Enabled again while still inside: a fresh enter at the next step.
    sphere->SetEnabled(true);
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Zone exit Ball", "Zone enter Ball"}));
}

// Disables a collider when it enters.
class DisableOnEnter : public Behaviour {
public:
    Collider* target = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (&other == target) target->SetEnabled(false);
    }
};

TEST_F(TriggerTest, AColliderDisabledByAHandlerMissesTheRestOfTheStepButItsExitsAreDelivered) {
    GameObject* zone = BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    auto* disabler = zone->AddComponent<DisableOnEnter>();
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    disabler->target = AddSphere(ball, 0.1f, true);
    ball->AddComponent<ContactLog>();
    SphereObject("Marker", {0.05f, 0.f, 0.f}, 0.1f, true);

    world.Step(2);
    // Pairs in creation order: (Zone, Ball), (Zone, Marker), (Ball, Marker). The ball leaves during the
    // first delivery: the zone hears its exit at once, the ball hears nothing, and (Ball, Marker) is dropped.
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Zone exit Ball", "Zone enter Marker", "Marker enter Zone",
                            "Zone stay Marker", "Marker stay Zone"}));
}

// Turns the ball into a physical collider and back, once, when it enters: it leaves and rejoins the world.
class FlipOnEnter : public Behaviour {
public:
    Collider* target = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (&other != target || flipped) return;
        flipped = true;
        target->SetIsTrigger(false);
    }
    bool flipped = false;
};

TEST_F(TriggerTest, AColliderThatLeavesAndRejoinsInsideAHandlerStartsAfreshAtTheNextStep) {
    GameObject* zone = BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    auto* flipper = zone->AddComponent<FlipOnEnter>();
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    flipper->target = AddSphere(ball, 0.1f, true);
    ball->AddComponent<ContactLog>();
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Zone exit Ball"}));
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Zone exit Ball", "Zone enter Ball", "Ball enter Zone"}));
}

// Destroys its own object when it enters anything (delivery goes on with the other pairs).
class VanishOnEnter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { Destroy(gameObject()); }
};

TEST_F(TriggerTest, AnObjectDestroyedByAHandlerHearsNoMoreAndEndsItsContactsAtTheEndOfTheFrame) {
    BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
    GameObject* ball = SphereObject("Ball", {0.f, 0.f, 0.f}, 0.1f, true, false);
    ball->AddComponent<VanishOnEnter>();
    ball->AddComponent<ContactLog>();
    world.Step(2);
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Zone exit Ball"}));
}

TEST_F(TriggerTest, ObjectsBuiltByASceneTouchFromTheFirstStepAndPartWhenTheSceneGoes) {
    world.AddScene("Physics.Match", [] {
        BoxObject("LBWMark", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true);
        GameObject* ball = SphereObject("Ball", {0.f, 0.f, 0.f}, 0.1f, false, false);
        ball->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        ball->AddComponent<ContactLog>();
    });
    world.AddScene("Physics.Empty", [] {});
    world.Boot("Physics.Match");
    world.Step();
    EXPECT_EQ(Log(), (Lines{"LBWMark enter Ball", "Ball enter LBWMark"}));
    SceneManager::LoadScene("Physics.Empty");
    world.Step(2);
    // The scene's objects go one after another: the ball, still there when the mark goes, hears its exit.
    EXPECT_EQ(Log(), (Lines{"LBWMark enter Ball", "Ball enter LBWMark", "LBWMark stay Ball", "Ball stay LBWMark",
                            "Ball exit LBWMark"}));
}

// ---- order ----

TEST_F(TriggerTest, EventsOfAStepFollowTheCreationOrderOfEachPair) {
    // Created in this order; names deliberately out of alphabetical order.
    for (const char* name : {"D", "B", "A", "C"}) {
        SphereObject(name, {0.f, 0.f, 0.f}, 0.5f, true);
    }
    world.Step();
    EXPECT_EQ(Log(), (Lines{"D enter B", "B enter D", "D enter A", "A enter D", "D enter C", "C enter D", "B enter A",
                            "A enter B", "B enter C", "C enter B", "A enter C", "C enter A"}));
}

TEST_F(TriggerTest, HandlerExceptionsAreLoggedAndTheOtherComponentsStillHear) {
    struct Thrower : Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    testing_support::LogCapture log;
    GameObject* zone = BoxObject("Zone", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, true, false);
    zone->AddComponent<Thrower>();
    zone->AddComponent<ContactLog>();
    SphereObject("Ball", {0.f, 0.f, 0.f}, 0.1f, true);
    world.Step();
    const Lines errors = log.Lines(LogLevel::Error);
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// ---- layer matrix ----

TEST_F(TriggerTest, IgnoredLayersNeverTouchAndTouchAgainWhenAllowed) {
    GameObject* zone = MakeObject("Zone", {0.f, 0.f, 0.f});
    zone->SetLayer(11);
    AddBox(zone, {1.f, 1.f, 1.f}, true);
    zone->AddComponent<ContactLog>();
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    ball->SetLayer(9);
    AddSphere(ball, 0.1f, true);

    Physics::IgnoreLayerCollision(9, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
    world.Step(3);
    EXPECT_TRUE(Log().empty());

    Physics::IgnoreLayerCollision(11, 9, false);
    world.Step();
    EXPECT_EQ(Log(), Lines{"Zone enter Ball"});

    // A layer change of the object is seen at the next step: the pair is ignored again.
    Physics::IgnoreLayerCollision(11, 12);
    ball->SetLayer(12);
    world.Step();
    EXPECT_EQ(Log(), (Lines{"Zone enter Ball", "Zone exit Ball"}));
}

// The layer matrix is indexed by the layer: one outside it is stopped where it is set.
TEST_F(TriggerTest, ALayerOutsideTheMatrixIsRefused) {
    GameObject* ball = MakeObject("Ball", {0.f, 0.f, 0.f});
    EXPECT_DEATH(ball->SetLayer(32), "layers are 0..31");
    EXPECT_DEATH(ball->SetLayer(-1), "layers are 0..31");
    ball->SetLayer(31);
    EXPECT_EQ(ball->layer(), 31);
}

TEST_F(TriggerTest, IgnoredLayersLetABodyFallThroughTheGround) {
    GameObject* ground = MakeObject("Level", {0.f, -0.5f, 0.f});
    ground->SetLayer(3);
    AddBox(ground, {10.f, 1.f, 10.f}, false);
    GameObject* ball = MakeObject("Ball", {0.f, 1.f, 0.f});
    ball->SetLayer(9);
    AddSphere(ball, 0.1f, false);
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(3, 9);
    world.Step(60);
    EXPECT_TRUE(Log().empty());
    EXPECT_LT(ball->transform()->position().y, -2.f);
}

}  // namespace
