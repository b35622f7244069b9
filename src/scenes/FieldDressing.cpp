#include "scenes/FieldDressing.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "scenes/CricketWorld.h"
#include "scenes/GroundMarker.h"

namespace FieldDressing {
namespace {

using platform::Color;
using platform::GameObject;
using platform::PrimitiveKind;
using platform::Vector3;

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 180.f / kPi;

// Heights above the ground of the flat layers, far enough apart not to flicker from the far cameras.
constexpr float kStripeY = 0.01f;
constexpr float kLineY = 0.02f;

namespace colour {
constexpr Color stripe{0.3f, 0.62f, 0.27f};
constexpr Color pitch{0.8f, 0.72f, 0.52f};
constexpr Color line{0.97f, 0.97f, 0.95f};
constexpr Color rope{0.96f, 0.96f, 0.96f};
constexpr Color screen{0.98f, 0.98f, 0.98f};
constexpr Color wall{0.5f, 0.5f, 0.54f};
constexpr Color roof{0.78f, 0.8f, 0.83f};
constexpr Color tower{0.62f, 0.63f, 0.66f};
constexpr Color lamp{1.f, 0.98f, 0.85f};
constexpr Color bail{0.93f, 0.87f, 0.7f};
constexpr Color shadow{0.f, 0.f, 0.f, 0.4f};
constexpr Color mark{1.f, 0.85f, 0.1f};
constexpr Color sky{0.53f, 0.75f, 0.95f, 0.f};
// The boards carry the sponsors' colours, the seats the crowd's.
constexpr std::array<Color, 4> boards{
    {{0.1f, 0.25f, 0.7f}, {0.85f, 0.12f, 0.15f}, {0.95f, 0.95f, 0.95f}, {0.1f, 0.55f, 0.3f}}};
constexpr std::array<Color, 7> crowd{{{0.55f, 0.2f, 0.2f},
                                      {0.2f, 0.28f, 0.5f},
                                      {0.72f, 0.7f, 0.62f},
                                      {0.35f, 0.38f, 0.42f},
                                      {0.2f, 0.45f, 0.45f},
                                      {0.8f, 0.62f, 0.25f},
                                      {0.45f, 0.3f, 0.45f}}};
}  // namespace colour

GameObject* Shape(GameObject& parent, const std::string& name, PrimitiveKind kind, Vector3 at, Vector3 scale,
                  Color color, float yaw = 0.f) {
    GameObject* object = CricketWorld::Make(name, parent.transform(), at);
    object->transform()->SetLocalScale(scale);
    if (yaw != 0.f) object->transform()->SetLocalEulerAngles({0.f, yaw, 0.f});
    CricketWorld::Paint(*object, kind, color);
    return object;
}

// A flat strip on the ground, `width` along x and `depth` along z (planes are 10 m square).
GameObject* Flat(GameObject& parent, const std::string& name, float x, float z, float width, float depth, float y,
                 Color color) {
    return Shape(parent, name, PrimitiveKind::Plane, {x, y, z}, {width / 10.f, 1.f, depth / 10.f}, color);
}

// `count` boxes round the centre at `radius` (their middle), `depth` across the ring and `height` tall
// standing on `base`, each a little longer than its share of the ring so that no gap shows.
template <class ColourOf>
void RingOfBoxes(GameObject& parent, const std::string& name, int count, float radius, float depth, float base,
                 float height, ColourOf colourOf) {
    const float outer = radius + depth * 0.5f;
    const float length = 2.f * kPi * outer / static_cast<float>(count) + 0.15f;
    for (int i = 0; i < count; ++i) {
        const float angle = 2.f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const Vector3 at{radius * std::sin(angle), base + height * 0.5f, radius * std::cos(angle)};
        // The box's length runs along the ring: its local x is the tangent.
        Shape(parent, name + std::to_string(i), PrimitiveKind::Cube, at, {length, height, depth}, colourOf(i),
              angle * kDegrees);
    }
}

void Outfield(GameObject& root) {
    GameObject* group = CricketWorld::Make("Outfield", root.transform(), platform::vec3::zero);
    // Mowing stripes along the pitch, every other one lighter, inside the stands.
    constexpr float kStripe = 9.f;
    constexpr float kReach = CricketWorld::kStandsRadius - 1.f;
    for (int k = -8; k <= 8; ++k) {
        const float x = static_cast<float>(k) * 2.f * kStripe;
        const float half =
            std::sqrt(std::max(kReach * kReach - (std::abs(x) + kStripe * 0.5f) * (std::abs(x) + kStripe * 0.5f), 0.f));
        if (half <= 0.f) continue;
        Flat(*group, "Stripe" + std::to_string(k + 8), x, 0.f, kStripe, 2.f * half, kStripeY, colour::stripe);
    }
    // The inner circle, 55 m out, in white dots.
    GameObject* circle = CricketWorld::Make("InnerCircle", group->transform(), platform::vec3::zero);
    constexpr int kDots = 90;
    for (int i = 0; i < kDots; ++i) {
        const float angle = 2.f * kPi * static_cast<float>(i) / kDots;
        Flat(*circle, "Dot" + std::to_string(i), 55.f * std::sin(angle), 55.f * std::cos(angle), 0.6f, 0.6f, kLineY,
             colour::line);
    }
}

// The creases of one end: `stumpsZ` is the line of the stumps, `towardCentre` +1 or -1.
void Creases(GameObject& parent, float stumpsZ, float towardCentre, const std::string& end) {
    constexpr float kLine = 0.08f;
    const float popping = stumpsZ + towardCentre * 1.f;
    Flat(parent, "PoppingCrease" + end, 0.f, popping, 3.66f, kLine, kLineY, colour::line);
    Flat(parent, "BowlingCrease" + end, 0.f, stumpsZ, 2.64f, kLine, kLineY, colour::line);
    // The return creases, from the popping crease to well behind the stumps.
    const float back = popping - towardCentre * 2.44f;
    for (const float x : {-1.32f, 1.32f}) {
        Flat(parent, "ReturnCrease" + end + (x < 0.f ? "L" : "R"), x, (popping + back) * 0.5f, kLine, 2.44f, kLineY,
             colour::line);
    }
}

void Pitch(GameObject& root) {
    GameObject* group = CricketWorld::Make("PitchLines", root.transform(), platform::vec3::zero);
    Creases(*group, -21.f, 1.f, "Batting");
    Creases(*group, 21.f, -1.f, "Bowling");
    // Bails across the tops of the stumps of both ends.
    for (const char* end : {"Stump1", "Stump2"}) {
        GameObject* stumps = GameObject::Find(end);
        if (!stumps) continue;
        for (const float x : {-0.1f, 0.1f}) {
            GameObject* bail = Shape(*stumps, std::string("Bail") + (x < 0.f ? "Off" : "Leg"), PrimitiveKind::Cylinder,
                                     {x, 1.42f, 0.f}, {0.05f, 0.1f, 0.05f}, colour::bail);
            bail->transform()->SetLocalEulerAngles({0.f, 0.f, 90.f});
        }
    }
}

void Boundary(GameObject& root) {
    GameObject* group = CricketWorld::Make("BoundaryDressing", root.transform(), platform::vec3::zero);
    RingOfBoxes(*group, "RopePiece", 144, CricketWorld::kRopeRadius, 0.3f, 0.f, 0.22f,
                [](int) { return colour::rope; });
    RingOfBoxes(*group, "Board", 112, CricketWorld::kRopeRadius + 4.f, 0.15f, 0.f, 1.1f,
                [](int i) { return colour::boards[static_cast<std::size_t>(i / 3) % colour::boards.size()]; });
    // Sight screens behind both ends, in line with the pitch.
    constexpr float kScreens = CricketWorld::kRopeRadius + 9.f;
    for (const float z : {-kScreens, kScreens}) {
        Shape(*group, z < 0.f ? "SightScreenBatting" : "SightScreenBowling", PrimitiveKind::Cube, {0.f, 5.f, z},
              {22.f, 10.f, 0.6f}, colour::screen);
    }
}

void Stands(GameObject& root) {
    GameObject* group = CricketWorld::Make("Terraces", root.transform(), platform::vec3::zero);
    constexpr int kSegments = 60;
    constexpr int kTiers = 6;
    // Each tier is only the step it adds on top of the one in front, so that no face hides behind another.
    constexpr float kDepth = 4.5f;
    constexpr float kRise = 3.f;
    constexpr float kFront = 1.8f;
    for (int tier = 0; tier < kTiers; ++tier) {
        const float radius = CricketWorld::kStandsRadius + 2.f + kDepth * (static_cast<float>(tier) + 0.5f);
        const float base = tier == 0 ? 0.f : kFront + kRise * static_cast<float>(tier - 1);
        const float top = kFront + kRise * static_cast<float>(tier);
        RingOfBoxes(
            *group, "Tier" + std::to_string(tier) + "_", kSegments, radius, kDepth, base, top - base,
            [tier](int i) { return colour::crowd[static_cast<std::size_t>(i * 3 + tier * 5) % colour::crowd.size()]; });
    }
    const float wallBase = kFront + kRise * static_cast<float>(kTiers - 1);
    RingOfBoxes(*group, "BackWall", kSegments, CricketWorld::kStandsRadius + 30.f, 1.f, wallBase, 25.f - wallBase,
                [](int) { return colour::wall; });
    RingOfBoxes(*group, "Roof", kSegments, CricketWorld::kStandsRadius + 21.f, 19.f, 24.f, 0.8f,
                [](int) { return colour::roof; });
    // Floodlight towers between the stands' corners, their lamps turned to the middle.
    for (int i = 0; i < 4; ++i) {
        const float angle = kPi * (0.25f + 0.5f * static_cast<float>(i));
        const float r = CricketWorld::kStandsRadius + 19.f;
        const Vector3 foot{r * std::sin(angle), 0.f, r * std::cos(angle)};
        Shape(*group, "Tower" + std::to_string(i), PrimitiveKind::Cylinder, {foot.x, 26.f, foot.z}, {1.4f, 26.f, 1.4f},
              colour::tower);
        Shape(*group, "Lamps" + std::to_string(i), PrimitiveKind::Cube, {foot.x, 53.f, foot.z}, {10.f, 5.f, 1.f},
              colour::lamp, angle * kDegrees);
    }
}

void HideSolidStandIns() {
    // The rope's and the stands' solid shapes stay (their objects are the game's), but are not drawn.
    for (const char* name : {"RopeMesh/Rope", "StandsMesh/Stands"}) {
        if (GameObject* object = GameObject::Find(name)) {
            if (auto* renderer = object->GetComponent<platform::MeshRenderer>()) renderer->SetEnabled(false);
        }
    }
}

void BallDressing(GameObject& root) {
    GameObject* ball = GameObject::Find("Ball");
    GameObject* ballMesh = GameObject::Find("Ball/BallMesh");
    if (!ball || !ballMesh) return;
    // The ball's own trail shows only on some strokes; a streak of the dressing's follows it always.
    auto material = platform::Material::Create("BallTrail");
    material->set_color({1.f, 1.f, 1.f, 0.55f});
    if (auto* trail = ball->GetComponent<platform::TrailRenderer>()) {
        trail->startWidth = 0.22f;
        trail->endWidth = 0.03f;
        trail->time = 0.35f;
        trail->SetSharedMaterial(material);
    }
    GameObject* streak = CricketWorld::Make("BallStreak", root.transform(), ball->transform()->position());
    auto* streakTrail = streak->AddComponent<platform::TrailRenderer>();
    streakTrail->startWidth = 0.2f;
    streakTrail->endWidth = 0.02f;
    streakTrail->time = 0.3f;
    streakTrail->SetSharedMaterial(material);
    auto* streakMarker = streak->AddComponent<GroundMarker>();
    streakMarker->source = ballMesh->GetComponent<platform::MeshRenderer>();
    streakMarker->follow = ball->transform();
    streakMarker->onGround = false;
    GameObject* shadow =
        Shape(root, "BallShadow", PrimitiveKind::Cylinder, platform::vec3::zero, {0.3f, 0.005f, 0.3f}, colour::shadow);
    auto* marker = shadow->AddComponent<GroundMarker>();
    marker->source = ballMesh->GetComponent<platform::MeshRenderer>();
    marker->follow = ball->transform();
    marker->groundY = kLineY + 0.005f;
    marker->size = 0.5f;
}

// The game shows and hides the pitch mark's own renderer and that of its arrow; a flat disc on the pitch and
// a diamond over it are drawn in their place.
void PitchMarker(GameObject& root) {
    GameObject* mark = GameObject::Find("PitchMark");
    if (!mark) return;
    auto* own = mark->GetComponent<platform::MeshRenderer>();
    if (own && own->sharedMaterial()) own->sharedMaterial()->set_color({1.f, 1.f, 1.f, 0.f});
    GameObject* disc =
        Shape(root, "PitchMarkDisc", PrimitiveKind::Cylinder, platform::vec3::zero, {0.9f, 0.005f, 0.9f}, colour::mark);
    auto* follower = disc->AddComponent<GroundMarker>();
    follower->source = own;
    follower->follow = mark->transform();
    follower->groundY = kLineY + 0.01f;
    follower->size = 0.9f;
    if (GameObject* arrow = GameObject::Find("PitchMark/pitchmarkArrow")) {
        auto* arrowOwn = arrow->GetComponent<platform::MeshRenderer>();
        if (arrowOwn && arrowOwn->sharedMaterial()) arrowOwn->sharedMaterial()->set_color({1.f, 1.f, 1.f, 0.f});
        GameObject* head =
            Shape(*arrow, "ArrowHead", PrimitiveKind::Cube, platform::vec3::zero, {0.3f, 0.3f, 0.3f}, colour::mark);
        head->transform()->SetLocalEulerAngles({0.f, 45.f, 45.f});
        head->AddComponent<GroundMarker>()->source = arrowOwn;
    }
}

// The mini-map's ground (a square the game tints and blinks) gets the rope, the inner circle and the pitch
// drawn over it, so that it reads as the field seen from above.
void MiniMap() {
    GameObject* map = GameObject::Find("GroundView");
    if (!map) return;
    GameObject* marks = CricketWorld::Make("MapMarkings", map->transform(), platform::vec3::zero);
    // The map's camera sees 120 m either side of the centre: the field is drawn a little smaller, so that the
    // whole rope shows.
    constexpr float kMapScale = 116.f / CricketWorld::kRopeRadius;
    marks->transform()->SetLocalScale({kMapScale, 1.f, kMapScale});
    RingOfBoxes(*marks, "MapRope", 72, CricketWorld::kRopeRadius, 2.5f, 0.2f, 0.1f, [](int) { return colour::rope; });
    RingOfBoxes(*marks, "MapCircle", 48, 55.f, 1.2f, 0.2f, 0.1f, [](int) { return colour::stripe; });
    Shape(*marks, "MapPitch", PrimitiveKind::Cube, {0.f, 0.25f, 0.f}, {5.f, 0.1f, 44.f}, colour::pitch);
}

void Sky() {
    platform::detail::World* world = platform::detail::World::Current();
    if (!world) return;
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        const GameObject* object = world->objectAt(i);
        if (!object) continue;
        for (platform::Camera* camera : object->GetComponents<platform::Camera>()) {
            if (!camera->orthographic) camera->backgroundColor = colour::sky;
        }
    }
}

}  // namespace

void Dress() {
    GameObject* root = CricketWorld::Make("FieldDressing", nullptr, platform::vec3::zero);
    HideSolidStandIns();
    Outfield(*root);
    Pitch(*root);
    Boundary(*root);
    Stands(*root);
    BallDressing(*root);
    PitchMarker(*root);
    MiniMap();
    Sky();
}

}  // namespace FieldDressing
