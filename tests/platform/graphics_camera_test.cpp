/*
 * Checks camera order and lookup, the mapping between world and screen points, and two renderers:
 * the material copies of mesh renderers and the points of trails. The tests share a fixture
 * holding the TestWorld their objects live in, which the trail test also steps so that points get
 * recorded. The round-trip suite runs one body over a table of projections: it projects a world
 * point to the screen, maps it back, and checks that the ray through the same pixel meets the
 * point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

class Cameras : public ::testing::Test {
protected:
    // Puts each camera on a game object of its own, so a test can tag or deactivate one without
    // touching the others.
    Camera* MakeCamera(const char* name, float depth) {
        auto* cam = GameObject::Create(name)->AddComponent<Camera>();
        cam->depth = depth;
        return cam;
    }
    testing_support::TestWorld world;
};

TEST_F(Cameras, AllCamerasAreTheEnabledActiveOnesByDepth) {
    // Cameras are made out of depth order on purpose. Two share depth 1, and the one created first
    // is expected first. The keeper, at -1, would lead the list if disabled cameras were counted.
    Camera* ground = MakeCamera("GroundView", 2.1f);
    Camera* spider = MakeCamera("SpiderCamera", 0.f);
    Camera* stumps = MakeCamera("StumpCam", 1.f);
    Camera* keeper = MakeCamera("KeeperCam", -1.f);
    Camera* sameDepth = MakeCamera("Second", 1.f);
    keeper->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{spider, stumps, sameDepth, ground}));
    ground->depth = 1.4f;  // behind the spider camera's overlay no more, but still after 1.0
    // Deactivating the object hides its camera just as disabling the component does. The remaining
    // depths are 0, 1 and 1.4.
    stumps->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{spider, sameDepth, ground}));
}

TEST_F(Cameras, MainIsTheCameraTaggedMainCamera) {
    // Neither a higher depth nor the object name "Main Camera" makes a camera the main one, so
    // main() stays null until the tag is set.
    MakeCamera("Overlay", 5.f);
    Camera* main = MakeCamera("Main Camera", 0.f);
    EXPECT_EQ(Camera::main(), nullptr);
    main->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
}

// One row of the round-trip table. The viewport is given in fractions of the screen, not in
// pixels.
struct RoundTrip {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Rect viewport;
};

// Cameras already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraRoundTrip : public Cameras, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(CameraRoundTrip, ScreenPointAndBackGiveTheWorldPoint) {
    const RoundTrip& c = GetParam();
    Camera* cam = MakeCamera("Cam", 0.f);
    cam->orthographic = c.orthographic;
    // Both the orthographic size and the field of view are set for every row, so the row's flag
    // alone picks the projection.
    cam->orthographicSize = 120.f;
    cam->fieldOfView = 45.f;
    cam->rect = c.viewport;
    cam->transform()->SetPosition(c.position);
    cam->transform()->SetEulerAngles(c.euler);
    const glm::vec2 screen{1280.f, 720.f};
    // These points lie in front of all three cameras. The one above at height 100, for example,
    // sees them at depths 100, 99 and 99.5. A new row must keep this true or the assertion below
    // stops the test.
    for (const Vector3 world : {Vector3{0.f, 0.f, 0.f}, Vector3{3.f, 1.f, -10.f}, Vector3{-20.f, 0.5f, 15.f}}) {
        // The z of the result is the depth in front of the camera. ScreenToWorldPoint needs it,
        // because x and y alone describe a whole line.
        const glm::vec3 s = cam->WorldToScreenPoint(world, screen);
        ASSERT_GT(s.z, 0.f) << "test point must be in front";
        const glm::vec3 back = cam->ScreenToWorldPoint(s, screen);
        EXPECT_NEAR(Distance(back, world), 0.f, 1e-3f) << world.x << "," << world.y << "," << world.z;
        // The ray through that screen point passes through the world point.
        const Ray ray = cam->ScreenPointToRay({s.x, s.y}, screen);
        // Projecting the offset onto the ray's direction gives the distance to the closest point
        // on the ray, provided the direction has unit length. That point equals the world point
        // only if the ray passes through it.
        const float along = Dot(world - ray.origin, ray.direction);
        EXPECT_NEAR(Distance(ray.GetPoint(along), world), 0.f, 1e-3f);
    }
}

// The orthographic row uses part of the screen, x from 896 to 1280 and y from 432 to 720 in
// pixels, so the round trip fails if only one direction honours the viewport. The last argument
// makes test names from the rows, so row names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraRoundTrip,
    ::testing::Values(RoundTrip{"PerspectiveBehindTheBatsman", false, {0, 8, -40}, {10, 0, 0}, {0, 0, 1, 1}},
                      RoundTrip{"PerspectiveTurned", false, {30, 5, 0}, {5, -90, 0}, {0, 0, 1, 1}},
                      RoundTrip{"OrthographicMapFromAbove", true, {0, 100, 0}, {90, 0, 0}, {0.7f, 0.6f, 0.3f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cameras, CentreOfTheViewIsStraightAhead) {
    Camera* cam = MakeCamera("Cam", 0.f);
    cam->transform()->SetPosition({0.f, 2.f, -10.f});
    // The point is level with the camera and 10 units ahead, so it lands on the middle of the
    // screen with depth 10.
    const glm::vec3 s = cam->WorldToScreenPoint({0.f, 2.f, 0.f}, {1280.f, 720.f});
    EXPECT_NEAR(s.x, 640.f, 1e-3f);
    EXPECT_NEAR(s.y, 360.f, 1e-3f);
    EXPECT_NEAR(s.z, 10.f, 1e-4f);
    // 960 / 1280 is 0.75 and 180 / 720 is 0.25. Both are exact in binary, which allows an exact
    // comparison.
    const glm::vec3 v = cam->ScreenToViewportPoint({960.f, 180.f, 0.f}, {1280.f, 720.f});
    EXPECT_EQ(v, glm::vec3(0.75f, 0.25f, 0.f));
}

TEST_F(Cameras, OwnCopyMaterialsStopFollowingTheSharedOne) {
    auto shared = Material::Create("Team");
    auto* bat = GameObject::Create("Bat")->AddComponent<MeshRenderer>();
    auto* gloves = GameObject::Create("Gloves")->AddComponent<MeshRenderer>();
    bat->SetSharedMaterials({shared});
    gloves->SetSharedMaterials({shared});
    // Asking for material() gives the gloves their own copy. It has to happen before the
    // recolouring, so that the copy still holds the default white.
    auto own = gloves->material();
    shared->set_color(Color::blue);
    EXPECT_EQ(bat->sharedMaterial()->color(), Color::blue);
    EXPECT_EQ(own->color(), Color::white);
    EXPECT_EQ(gloves->material(), own) << "the own copy is made once";
    EXPECT_TRUE(gloves->usesOwnCopies());
}

TEST_F(Cameras, TrailClearsAndDropsOldPoints) {
    GameObject* ball = GameObject::Create("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Points live for 0.1 s, and the three steps below are expected to fit in that time, so none
    // has expired when they are counted.
    trail->time = 0.1f;
    for (int i = 0; i < 3; ++i) {
        ball->transform()->SetPosition({0.f, 0.f, static_cast<float>(i)});
        world.Step();
    }
    EXPECT_EQ(trail->points().size(), 3u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    // With emitting off, moving the ball and stepping must add no point, so the cleared trail
    // stays empty.
    trail->emitting = false;
    ball->transform()->SetPosition({0.f, 0.f, 9.f});
    world.Step();
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
}  // namespace platform
