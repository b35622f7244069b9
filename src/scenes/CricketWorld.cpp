#include "scenes/CricketWorld.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/BoundaryTrigger.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/engine/PullBall.h"
#include "match/engine/RegionScanner.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/Stump.h"
#include "match/engine/StumpControler.h"
#include "match/engine/SwingTargetManager.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/NonStriker.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/SpiderCamera.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/physics/Physics.h"
#include "scenes/BatsmenWorld.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldingSide.h"
#include "scenes/MatchCanvas.h"
#include "scenes/kit/World.h"

namespace CricketWorld {

platform::GameObject* Make(const std::string& name, platform::Transform* parent, platform::Vector3 localPosition) {
    return kit::Object({.name = name, .parent = parent, .position = localPosition});
}

platform::MeshRenderer* Paint(platform::GameObject& object, platform::PrimitiveKind kind, platform::Color color) {
    return kit::Paint(object, kind, color);
}

namespace {

using platform::BoxCollider;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

constexpr const char* kStrikerRight = "BatsManRight";
constexpr const char* kStrikerLeft = "BatsManLeft";
constexpr const char* kFieldTarget = "FieldTarget";
constexpr float kTriggerFloor = 0.01f;  // trigger volumes start just above the ground
// Where the delivery heads after pitching (see the swing target below).
constexpr float kSwingHolderZ = -21.f;
constexpr float kSwingHolderY = -0.75f;
constexpr float kSwingHeightScale = 0.1f;
// The ball comes into the striker's reach 1.2 m in front of him, a frame ahead of his pads, so that a stroke
// timed for it meets the ball before the pads do, whether he stands at the crease or has stepped out.
constexpr float kReachFront = 1.2f;
constexpr float kReachDepth = 2.0f;
// Across the crease the bat reaches as far as the wide marker: a ball inside it can be played.
constexpr float kReachWidth = 7.0f;

// The bails: "W" knocks them off, "Reset" puts them back.
constexpr const char* kBailsController = R"({
  "parameters": [ { "name": "W", "type": "trigger" }, { "name": "Reset", "type": "trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Set", "states": [
    { "name": "Set", "length": 0.5, "loop": true,
      "transitions": [ { "to": "Off", "conditions": [ { "parameter": "W", "mode": "if" } ] } ] },
    { "name": "Off", "length": 0.5,
      "transitions": [ { "to": "Set", "conditions": [ { "parameter": "Reset", "mode": "if" } ] } ] }
  ] } ]
})";

// Colours for a renderer to draw the world with.
namespace colour {
constexpr Color grass{0.24f, 0.53f, 0.22f};
constexpr Color pitch{0.8f, 0.72f, 0.52f};
constexpr Color stands{0.45f, 0.45f, 0.5f};
constexpr Color rope{0.95f, 0.95f, 0.95f};
constexpr Color stump{0.93f, 0.87f, 0.7f};
constexpr Color ball{0.75f, 0.08f, 0.08f};
constexpr Color kit{0.9f, 0.9f, 0.92f};
constexpr Color fielder{0.2f, 0.35f, 0.8f};
constexpr Color umpire{0.1f, 0.1f, 0.1f};
constexpr Color mark{1.f, 0.85f, 0.1f};
constexpr Color zone{0.2f, 0.6f, 1.f, 0.35f};
}  // namespace colour

// A visible part with its own scale under `parent`, so that the parent keeps unit scale.
platform::MeshRenderer* AddMesh(GameObject& parent, const std::string& name, platform::PrimitiveKind kind,
                                Vector3 localPosition, Vector3 scale, Color color) {
    return kit::Mesh(parent, {.name = name, .kind = kind, .position = localPosition, .scale = scale, .color = color});
}

BoxCollider* AddBox(GameObject& object, Vector3 size, Vector3 center, bool trigger) {
    return kit::Box(object, {.size = size, .center = center, .trigger = trigger});
}

// A trigger volume standing on the ground.
BoxCollider* AddGroundTrigger(GameObject& object, Vector3 size) {
    return AddBox(object, size, {0.f, kTriggerFloor + size.y * 0.5f, 0.f}, true);
}

platform::Camera* AddCamera(const std::string& tagName, Transform* parent, Vector3 localPosition, Vector3 lookAt,
                            bool enabled) {
    return kit::Camera({.name = tagName,
                        .parent = parent,
                        .position = localPosition,
                        .lookAt = lookAt,
                        .fieldOfView = 45.f,
                        .enabled = enabled});
}

platform::PhysicMaterial Surface(float bounciness, float friction) {
    platform::PhysicMaterial surface;
    surface.bounciness = bounciness;
    surface.dynamicFriction = friction;
    surface.staticFriction = friction;
    return surface;
}

// Colliders on `layer` touch colliders on the `others` layers and nothing else.
void MeetOnly(int layer, std::initializer_list<int> others) {
    for (int other = 0; other < platform::Physics::kLayerCount; ++other) {
        const bool meets = std::find(others.begin(), others.end(), other) != others.end();
        platform::Physics::IgnoreLayerCollision(layer, other, !meets);
    }
}

struct Ring {
    float inner, outer, height;
    int segments;
};

// A ring standing on the ground (the boundary rope, the stands).
GameObject* BuildRing(const std::string& name, Ring ring, int layer, bool trigger) {
    return kit::Ring({.name = name,
                      .position = {0.f, kTriggerFloor + ring.height * 0.5f, 0.f},
                      .inner = ring.inner,
                      .outer = ring.outer,
                      .height = ring.height,
                      .segments = ring.segments,
                      .layer = layer,
                      .trigger = trigger});
}

// ---- the striker's templates ----

void BuildStriker(GameObject& root, float yaw) {
    root.SetName("BatsMan");
    root.transform()->SetLocalPosition({0.f, 0.f, -20.f});
    root.transform()->SetLocalEulerAngles({0.f, yaw, 0.f});
    AddMesh(root, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.8f, 0.f}, {0.8f, 1.8f, 0.8f}, colour::kit);
    // In the striker's own frame, local -x points down the pitch towards the bowler.
    GameObject* reach = Make("BatsManRange", root.transform(), {kReachDepth * 0.5f - kReachFront, 0.f, 0.f});
    reach->SetLayer(kRangeLayer);
    BoxCollider* batRange = AddGroundTrigger(*reach, {kReachDepth, 3.6f, kReachWidth});
    batRange->SetEnabled(false);
    struct Part {
        const char* name;
        const char* tag;
        Vector3 at;
        Vector3 size;
    };
    constexpr std::array<Part, 5> parts{{
        {"LegFront", "LEG", {-0.35f, 0.9f, 0.05f}, {0.3f, 1.8f, 0.3f}},
        {"LegBack", "LEG", {0.25f, 0.9f, -0.05f}, {0.3f, 1.8f, 0.3f}},
        {"Shoes", "SHOES", {-0.35f, 0.1f, 0.15f}, {0.4f, 0.2f, 0.4f}},
        {"Spine", "SPINE", {0.f, 2.5f, 0.f}, {0.5f, 1.2f, 0.6f}},
        {"Arm", "ARM", {-0.3f, 2.4f, 0.5f}, {0.9f, 0.3f, 0.3f}},
    }};
    for (const Part& part : parts) {
        GameObject* body = Make(part.name, root.transform(), part.at);
        body->SetLayer(kPadLayer);
        body->SetTag(part.tag);
        AddBox(*body, part.size, platform::vec3::zero, true);
    }
    BatsMan* striker = root.AddComponent<BatsMan>();
    striker->batRange = batRange;
    BatsmenWorld::DressStriker(root, *striker, yaw < 0.f);
}

void BuildFieldTarget(GameObject& root) {
    root.SetTag("FIELD_TARGET");
    auto* zone = root.AddComponent<platform::SphereCollider>();
    zone->SetRadius(0.5f);
    zone->SetIsTrigger(true);
}

// ---- the world ----

void BuildGround() {
    GameObject* level = Make("Level", nullptr, platform::vec3::zero);
    level->SetLayer(kGroundLayer);
    BoxCollider* ground = AddBox(*level, {400.f, 1.f, 400.f}, {0.f, -0.5f, 0.f}, false);
    // The outfield's grip: a well-timed ground stroke slows down before the rope unless it finds a gap.
    ground->SetMaterial(Surface(0.45f, 0.8f));
    // The grass reaches under the stands.
    const float grass = 2.f * (kStandsRadius + 10.f) / 10.f;
    AddMesh(*level, "Grass", platform::PrimitiveKind::Plane, platform::vec3::zero, {grass, 1.f, grass}, colour::grass);
    AddMesh(*level, "Strip", platform::PrimitiveKind::Plane, {0.f, 0.015f, 0.f}, {0.305f, 1.f, 4.5f}, colour::pitch);

    // The stands beyond the rope: a ball arriving on the full is lost there.
    BuildRing("col_stadium", {.inner = kStandsRadius, .outer = kStandsRadius + 29.f, .height = 30.f, .segments = 48},
              kStandsLayer, false);
    GameObject* standsMesh = Make("StandsMesh", nullptr, {0.f, 15.f, 0.f});
    const float stands = 2.f * (kStandsRadius + 19.f);
    AddMesh(*standsMesh, "Stands", platform::PrimitiveKind::Cylinder, platform::vec3::zero, {stands, 15.f, stands},
            colour::stands);

    // The rope: a deep ring so that the ball's ground follower always lands inside it.
    BuildRing("BoundaryRope", {.inner = kRopeRadius, .outer = kRopeRadius + 20.f, .height = 10.f, .segments = 64},
              kBoundaryLayer, true)
        ->AddComponent<BoundaryTrigger>();
    GameObject* ropeMesh = Make("RopeMesh", nullptr, {0.f, 0.05f, 0.f});
    AddMesh(*ropeMesh, "Rope", platform::PrimitiveKind::Cylinder, platform::vec3::zero,
            {2.f * kRopeRadius, 0.02f, 2.f * kRopeRadius}, colour::rope);

    // Fielders running into this strip just inside the rope hold up there; a catch can be taken up to its edge.
    BuildRing("col_boundary", {.inner = kRopeRadius - 6.f, .outer = kRopeRadius - 0.5f, .height = 10.f, .segments = 64},
              kBoundaryLayer, true);
}

StumpControler* BuildStumps(const std::string& name, float z, const std::string& cameraName, float cameraZ) {
    GameObject* end = Make(name, nullptr, {0.f, 0.f, z});
    auto* bails = end->AddComponent<platform::Animator>();
    const auto parsed = platform::AnimatorController::Parse(kBailsController, "bails");
    if (parsed.controller) {
        bails->SetController(parsed.controller);
    } else {
        platform::LogError("CricketWorld", "bails controller: " + parsed.error);
    }
    // Stumps and bails stand tall enough to take a throw at 1 m.
    constexpr std::array<float, 3> stumpX{-0.2f, 0.f, 0.2f};
    constexpr std::array<const char*, 3> stumpNames{"StumpOff", "StumpMiddle", "StumpLeg"};
    for (std::size_t i = 0; i < stumpX.size(); ++i) {
        GameObject* stump = Make(stumpNames[i], end->transform(), {stumpX[i], 0.f, 0.f});
        AddBox(*stump, {0.12f, 1.4f, 0.12f}, {0.f, 0.7f, 0.f}, false);
        stump->AddComponent<Stump>();
        AddMesh(*stump, "StumpMesh", platform::PrimitiveKind::Cylinder, {0.f, 0.7f, 0.f}, {0.07f, 0.7f, 0.07f},
                colour::stump);
    }
    auto* controller = end->AddComponent<StumpControler>();
    // Crease points in world x: LeftPoint at -x.
    controller->LeftPoint = Make("LeftPoint", end->transform(), {-1.5f, 0.f, 0.f})->transform();
    controller->RightPoint = Make("RightPoint", end->transform(), {1.5f, 0.f, 0.f})->transform();
    const Vector3 cameraAt{0.f, 0.7f, cameraZ};
    controller->StumpCam = AddCamera(cameraName, end->transform(), cameraAt, {0.f, 0.7f, z}, false);
    return controller;
}

// Sector "7" straight down the pitch, then clockwise seen from above: "0" at 45 degrees ... "6" at 315.
void BuildSectors() {
    GameObject* sectors = Make("RegionSectors", nullptr, {0.f, 0.f, -20.f});
    constexpr std::array<int, 8> sectorAtStep{7, 0, 1, 2, 3, 4, 5, 6};
    for (int step = 0; step < 8; ++step) {
        GameObject* sector = Make(std::to_string(sectorAtStep[static_cast<std::size_t>(step)]), sectors->transform(),
                                  platform::vec3::zero);
        sector->transform()->SetLocalEulerAngles({0.f, 45.f * static_cast<float>(step), 0.f});
        sector->SetLayer(kSectorLayer);
        AddBox(*sector, {8.3f, 2.f, 4.f}, {0.f, 1.f, 10.f}, true);
    }
}

struct BattingEnd {
    platform::Handle<GameObject> hit, footwork, wideParent, wide1, wide2;
    std::vector<platform::Handle<GameObject>> timing;
};

BattingEnd BuildTriggerRig() {
    BattingEnd rig;
    GameObject* hit = Make("BatsmanHitTriger", nullptr, {0.f, 0.f, -5.f});
    hit->SetLayer(kRigLayer);
    AddGroundTrigger(*hit, {12.f, 4.f, 1.f});
    rig.hit = hit;
    GameObject* footwork = Make("BatsmanFootworkTriger", nullptr, {0.f, 0.f, 5.f});
    footwork->SetLayer(kRigLayer);
    AddGroundTrigger(*footwork, {12.f, 4.f, 1.f});
    rig.footwork = footwork;
    // From the bowler's side: "2" early, "1", "0" perfect, "-1", "-2" late (just in front of the striker).
    struct Band {
        const char* name;
        float nearZ;
        float farZ;
    };
    constexpr std::array<Band, 5> bands{{
        {"2", -15.f, -12.f},
        {"1", -17.f, -15.f},
        {"0", -18.5f, -17.f},
        {"-1", -19.5f, -18.5f},
        {"-2", -21.f, -19.5f},
    }};
    GameObject* timing = Make("TimingTriggers", nullptr, platform::vec3::zero);
    for (const Band& band : bands) {
        GameObject* trigger = Make(band.name, timing->transform(), {0.f, 0.f, (band.nearZ + band.farZ) * 0.5f});
        trigger->SetTag("TIMINGTRIGGER");
        trigger->SetLayer(kRigLayer);
        AddGroundTrigger(*trigger, {12.f, 4.f, band.farZ - band.nearZ});
        rig.timing.push_back(trigger);
    }
    // The wide lines at the striker's crease; the striker moves them for his stance.
    GameObject* wides = Make("WideTriggers", nullptr, {0.f, 0.f, -20.f});
    // Each marker's line is the inner edge of its volume: 2 m out from the middle stump on the off side (the
    // 4.8 marker, which follows the striker), 2.4 m on the leg side (a left-hander's markers are the mirror).
    GameObject* wide1 = Make("WDTarget1", wides->transform(), {-4.8f, 0.f, 0.f});
    wide1->SetLayer(kRigLayer);
    AddGroundTrigger(*wide1, {5.6f, 4.f, 6.f});
    GameObject* wide2 = Make("WDTarget2", wides->transform(), {6.6f, 0.f, 0.f});
    wide2->SetLayer(kRigLayer);
    AddGroundTrigger(*wide2, {8.4f, 4.f, 6.f});
    wides->SetActive(false);
    rig.wideParent = wides;
    rig.wide1 = wide1;
    rig.wide2 = wide2;
    return rig;
}

Ball* BuildBall() {
    GameObject* object = Make("Ball", nullptr, {1.f, 2.4f, 20.f});
    auto* sphere = object->AddComponent<platform::SphereCollider>();
    sphere->SetRadius(kBallRadius);
    sphere->SetMaterial(Surface(0.55f, 0.4f));
    auto* body = object->AddComponent<platform::Rigidbody>();
    body->SetMass(0.16f);
    body->SetDrag(0.f);
    // Spin dies away on the ground, so a rolling ball slows down through the grass's friction.
    body->SetAngularDrag(3.f);
    body->SetConstraints(platform::RigidbodyConstraints::FreezeAll);
    auto* trail = object->AddComponent<platform::TrailRenderer>();
    trail->emitting = false;
    trail->SetEnabled(false);
    auto* ball = object->AddComponent<Ball>();
    // Drawn larger than it is, so that the far cameras still show it.
    ball->_rend = AddMesh(*object, "BallMesh", platform::PrimitiveKind::Sphere, platform::vec3::zero,
                          Vector3(3.5f * kBallRadius), colour::ball);
    ball->_trailRend = trail;
    ball->_rend->SetEnabled(false);
    return ball;
}

BallPointer* BuildBallPointer(Ball& ball, std::vector<platform::Handle<GameObject>>& scanners) {
    GameObject* object = Make("BallPointer", nullptr, {1.f, 0.f, 20.f});
    object->SetLayer(kPointerLayer);
    auto* sphere = object->AddComponent<platform::SphereCollider>();
    sphere->SetRadius(0.1f);
    sphere->SetIsTrigger(true);
    // Kinematic, so that its moves are swept and no thin trigger is stepped over.
    auto* body = object->AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* pointer = object->AddComponent<BallPointer>();
    pointer->FieldTargetPrefb = platform::Templates::Get(kFieldTarget);
    for (const float yaw : {36.f, -36.f}) {
        GameObject* scanner = Make("scaner", object->transform(), platform::vec3::zero);
        scanner->SetLayer(kPointerLayer);
        scanner->transform()->SetLocalEulerAngles({0.f, yaw, 0.f});
        // Long enough to reach the deep fielders at the far end of the ground.
        constexpr float kReach = kRopeRadius + 20.f;
        AddBox(*scanner, {2.f, 4.f, kReach}, {0.f, 2.f, kReach * 0.5f}, true);
        scanner->SetActive(false);
        scanners.push_back(scanner);
    }
    ball.ballPointer = object;
    // Far enough ahead of the ball that a fielder beside its path can dive across to meet it.
    ball.forwdTarget = Make("BallForward", object->transform(), {0.f, 0.f, 10.f});
    return pointer;
}

std::vector<platform::Handle<Transform>> BuildFielders() {
    std::vector<platform::Handle<Transform>> fielders;
    for (int i = 1; i <= GroundView::kFielders; ++i) {
        // Spread round the ring until the field preset places them.
        GameObject* fielder = Make("Fielder_" + std::to_string(i), nullptr, {0.f, 0.f, 40.f});
        fielder->transform()->RotateAround(platform::vec3::zero, platform::vec3::up, 40.f * static_cast<float>(i));
        fielder->SetTag("Player");
        fielder->SetLayer(kFielderLayer);
        auto* zone = fielder->AddComponent<platform::SphereCollider>();
        zone->SetRadius(10.f);
        zone->SetIsTrigger(true);
        AddMesh(*fielder, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.8f, 0.f}, {0.8f, 1.8f, 0.8f},
                colour::fielder);
        FieldingSide::DressFielder(*fielder);
        fielders.push_back(fielder->transform());
    }
    return fielders;
}

void BuildPlayers() {
    // At the top of his run-up for the bowling side Left.
    GameObject* bowler = Make("Bowler", nullptr, {2.f, 0.f, 40.f});
    bowler->transform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
    bowler->SetLayer(kFielderLayer);
    AddGroundTrigger(*bowler, {6.f, 4.f, 6.f})->SetEnabled(false);
    bowler->AddComponent<Bowler>();
    AddMesh(*bowler, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.8f, 0.f}, {0.8f, 1.8f, 0.8f}, colour::kit);
    AddCamera("BOWLER", bowler->transform(), {0.f, 4.f, -6.f}, {0.f, 0.f, -20.f}, false);
    FieldingSide::DressBowler(*bowler);

    GameObject* keeper = Make("WicketKeeper", nullptr, {1.f, 0.f, -30.f});
    keeper->AddComponent<WicketKeeper>();
    AddMesh(*keeper, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.4f, 0.f}, {0.8f, 1.4f, 0.8f}, colour::kit);
    AddCamera("KEEPER", keeper->transform(), {0.f, 3.f, -4.f}, {0.f, 1.f, 0.f}, false);
    FieldingSide::DressKeeper(*keeper);

    BatsmenWorld::BuildNonStriker();
    BatsmenWorld::BuildUmpires();
}

void BuildCameras(CameraMovements& director) {
    // The broadcast view from behind the bowler: a long lens on the striker's end.
    platform::Camera* pitchCam = AddCamera("PITCHCAM", nullptr, {0.f, 7.f, 48.f}, {0.f, 1.f, -20.f}, true);
    pitchCam->gameObject()->SetTag("MainCamera");
    pitchCam->fieldOfView = 24.f;
    AddCamera("UMPIRE", nullptr, {0.f, 3.f, 34.f}, {0.f, 2.f, 26.f}, false);
    AddCamera("SCORECAM", nullptr, {60.f, 40.f, 60.f}, platform::vec3::zero, false);
    AddCamera("ENTRYOUT", nullptr, {10.f, 4.f, -10.f}, {0.f, 1.f, -20.f}, false);
    AddCamera("BATSMAN", nullptr, {6.f, 3.f, -14.f}, {0.f, 1.5f, -20.f}, false);
    AddCamera("WINCAM1", nullptr, {-8.f, 4.f, -4.f}, {0.f, 1.5f, -10.f}, false);
    AddCamera("LED", nullptr, {0.f, 20.f, 60.f}, {0.f, 30.f, 150.f}, false);
    platform::Camera* spider = AddCamera("SPIDERCAM", nullptr, {0.f, 30.f, -10.f}, {0.f, 0.f, 0.f}, false);
    spider->gameObject()->AddComponent<SpiderCamera>();
    // The spider camera's viewpoints: 0 for ground strokes, the rest for lofts.
    GameObject* points = Make("SpiderCamVP", nullptr, platform::vec3::zero);
    constexpr std::array<Vector3, 5> viewpoints{
        {{8.f, 28.f, -45.f}, {-40.f, 45.f, 20.f}, {40.f, 45.f, 20.f}, {-50.f, 50.f, -60.f}, {50.f, 50.f, -60.f}}};
    for (std::size_t i = 0; i < viewpoints.size(); ++i) {
        director.spiderCamVP.push_back(Make("VP" + std::to_string(i), points->transform(), viewpoints[i])->transform());
    }
}

}  // namespace

void Register() {
    FieldingSide::Register();
    BatsmenWorld::Register();
    MatchCanvas::Register();
    StrockSeletion::RegisterMethods();
    PullBall::RegisterMethods();
    SwingTargetManager::RegisterMethods();
    kit::StoredTemplate(kStrikerRight, [](GameObject& root) { BuildStriker(root, 90.f); });
    kit::StoredTemplate(kStrikerLeft, [](GameObject& root) { BuildStriker(root, -90.f); });
    kit::StoredTemplate(kFieldTarget, BuildFieldTarget);
}

void Build() {
    Register();
    MatchTimeScale::SetPaused(false);
    platform::Physics::SetGravity({0.f, -9.81f, 0.f});
    MeetOnly(kGroundLayer, {0});
    MeetOnly(kStandsLayer, {0});
    MeetOnly(kBoundaryLayer, {kPointerLayer, kFielderLayer});
    MeetOnly(kRigLayer, {kPointerLayer});
    MeetOnly(kSectorLayer, {kRegionScanLayer});
    MeetOnly(kRegionScanLayer, {kSectorLayer});

    // The holder of the ball in play comes first: its start places the striker.
    GameObject* match = Make("GamePlay", nullptr, platform::vec3::zero);
    GamePlay* play = match->AddComponent<GamePlay>();
    match->AddComponent<StrockSeletion>();
    TargetRegion* region = match->AddComponent<TargetRegion>();
    play->BatsManPrefb = {platform::Templates::Get(kStrikerRight), platform::Templates::Get(kStrikerLeft)};

    BuildGround();
    play->BattingEnd = BuildStumps("Stump1", -21.f, "BOWLED", -23.f);
    play->BowlingEnd = BuildStumps("Stump2", 21.f, "STUMPCAM", 23.f);
    // The ball heads for this point after pitching; the bowler's swing moves it across. Its holder stands at the
    // striker's stumps and maps the delivery's heights (2.5 for pace, 1 for spin) to just below the ground there,
    // so that a full ball hits the stumps low, a good length one at the bails and a short one climbs over.
    GameObject* swingHolder = Make("SwingTargetHolder", nullptr, {0.f, kSwingHolderY, kSwingHolderZ});
    swingHolder->transform()->SetLocalScale({1.f, kSwingHeightScale, 1.f});
    GameObject* swing = Make("SwingTarget", swingHolder->transform(), {0.f, 2.5f, 0.f});
    play->swingTarget = swing->transform();

    GameObject* lbw = Make("LBWMark", nullptr, {0.f, 0.f, -19.f});
    AddGroundTrigger(*lbw, {0.5f, 1.6f, 4.f});
    play->LBWMarkObj =
        AddMesh(*lbw, "LBWMarkMesh", platform::PrimitiveKind::Cube, {0.f, 0.8f, 0.f}, {0.5f, 1.6f, 4.f}, colour::zone);
    play->LBWMarkObj->SetEnabled(false);
    play->LBWCam = AddCamera("LBWCam", nullptr, {6.f, 2.f, -19.f}, {0.f, 0.8f, -19.f}, false);

    BuildSectors();
    GameObject* scanner = Make("FieldScaner", nullptr, {0.f, 0.f, -20.f});
    region->fieldScaner = scanner->transform();
    GameObject* regionScan = Make("RegionScan", scanner->transform(), {0.f, 0.f, 10.f});
    regionScan->SetLayer(kRegionScanLayer);
    AddBox(*regionScan, {0.05f, 0.5f, 0.05f}, {0.f, 1.f, 0.f}, true);
    regionScan->AddComponent<RegionScanner>();
    // The boundary target: on the shot's line, about at the rope (the scanner stands at the striker's end).
    play->BoundaryTarget = Make("BoundaryTarget", scanner->transform(), {0.f, 0.f, kRopeRadius + 5.f})->transform();
    GameObject* landing = Make("LandingTarget", nullptr, {0.f, 0.f, 40.f});
    region->LandingTarget = landing->transform();

    const BattingEnd rig = BuildTriggerRig();
    play->BatsmanHitTrigger = rig.hit;
    play->BatsmanFootworkTrigger = rig.footwork;
    play->TimingTrigger = rig.timing;
    play->WDTarget1 = rig.wide1->transform();
    play->WDTarget2 = rig.wide2->transform();

    Ball* ball = BuildBall();
    std::vector<platform::Handle<GameObject>> scanners;
    BuildBallPointer(*ball, scanners);
    play->fielderScaner = scanners;

    GameObject* pitch = Make("PitchMark", nullptr, {0.f, kBallRadius, -10.f});
    Paint(*pitch, platform::PrimitiveKind::Quad, colour::mark);
    GameObject* arrow = Make("pitchmarkArrow", pitch->transform(), {0.f, 1.f, 0.f});
    Paint(*arrow, platform::PrimitiveKind::Cube, colour::mark);
    pitch->AddComponent<PitchMark>()->pitchmarkArrow = arrow;

    BuildPlayers();

    GameObject* boards = Make("ScoreBoard", nullptr, platform::vec3::zero);
    boards->AddComponent<ScoreBoard>();
    boards->AddComponent<HighLightEffect>();
    boards->AddComponent<GameResult>();
    boards->AddComponent<EndlessResult>();

    GameObject* directorObject = Make("CameraDirector", nullptr, platform::vec3::zero);
    CameraMovements* director = directorObject->AddComponent<CameraMovements>();
    BuildCameras(*director);

    MatchCanvas::Build(BuildFielders());
    FieldDressing::Dress();
}

}  // namespace CricketWorld
