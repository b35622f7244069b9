// The 3D views as drawn: what a camera looks at appears where it projects, cameras stack by depth, a
// camera with a small viewport draws only there, renderers follow their enabled flag and materials, trails
// streak, and players stand as figures in their kit.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/GS.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/FigureKit.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/object/GameObject.h"
#include "scenes/KitPatterns.h"

namespace render_test {

// A player component as the game's players are named (the figure is chosen by the class name).
class Fielder : public platform::Behaviour {};

namespace {

using platform::Color;
using platform::GameObject;
using platform::MeshRenderer;
using platform::PrimitiveKind;

const Color kGrass{0.2f, 0.5f, 0.2f, 1.f};
const Color kPitch{0.8f, 0.7f, 0.45f, 1.f};
const Color kSky{0.4f, 0.6f, 0.9f, 1.f};
// Surfaces facing straight up are drawn at this share of their colour (sky light plus the sun's angle).
constexpr float kUpLight = 0.984f;

// The colour expected on the screen for a lit surface: each channel times the light share, opaque.
// With the default share the grass's green of 0.5 becomes 0.492, about 125 of 255. Backgrounds are
// compared without it, as they are not lit.
Color Lit(const Color& c, float light = kUpLight) {
    return {c.r * light, c.g * light, c.b * light, 1.f};
}

// Position and scale are local, so with a parent they are relative to it. Each call makes a
// material for its mesh; a test that wants several meshes to share one replaces it afterwards
// through the returned renderer.
MeshRenderer* AddMesh(const std::string& name, PrimitiveKind kind, glm::vec3 position, glm::vec3 scale, Color color,
                      platform::Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalScale(scale);
    auto* mesh = object->AddComponent<MeshRenderer>();
    mesh->primitive = kind;
    auto material = platform::Material::Create(name);
    material->set_color(color);
    mesh->SetSharedMaterial(material);
    return mesh;
}

// The position is set before LookAt, because the direction to the target depends on where the
// camera stands. Depth, viewport and projection keep their defaults; tests change them on the
// returned camera.
platform::Camera* AddCamera(const std::string& name, glm::vec3 position, glm::vec3 lookAt, Color background = kSky) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->transform()->LookAt(lookAt);
    auto* camera = object->AddComponent<platform::Camera>();
    camera->backgroundColor = background;
    return camera;
}

// Ground and a pitch of 3 x 20 m centred on the origin.
void BuildGround() {
    AddMesh("Level", PrimitiveKind::Plane, {0.f, 0.f, 0.f}, {30.f, 1.f, 30.f}, kGrass);
    // Centred at 0.01 and 0.02 high, the slab reaches from the ground to 0.02, so its top lies
    // clear of the grass and the two do not fight for the same depth.
    AddMesh("Pitch", PrimitiveKind::Cube, {0.f, 0.01f, 0.f}, {3.f, 0.02f, 20.f}, kPitch);
}

// Projects a world point to a pixel of the 1280 x 720 picture, counted from the bottom left as At
// expects. Fractions are cut off and the depth is dropped, so a point behind the camera is not
// noticed here.
glm::ivec2 ScreenOf(const platform::Camera& camera, glm::vec3 world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world, {1280.f, 720.f});
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

struct ViewCase {
    const char* name;
    glm::vec3 eye;
    glm::vec3 lookAt;
};

// GoogleTest finds this by its name and uses it to print the parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class PitchView : public RenderFixture, public ::testing::WithParamInterface<ViewCase> {};

// Compares two independent paths to the same pixel: the camera's own projection says where a world
// point should be, and the drawn picture must have that point's colour there.
TEST_P(PitchView, PitchAppearsWhereTheCameraLooks) {
    const ViewCase& c = GetParam();
    platform::Camera* camera = nullptr;
    Boot([&] {
        BuildGround();
        camera = AddCamera("PITCHCAM", c.eye, c.lookAt);
    });
    // 0.02 is the height of the pitch's top face. The grass point at x = 8 is well outside the
    // pitch, whose edge is at 1.5.
    const glm::ivec2 pitch = ScreenOf(*camera, {0.f, 0.02f, 0.f});
    const glm::ivec2 grass = ScreenOf(*camera, {8.f, 0.f, 0.f});
    // An assertion rather than an expectation, since a pixel outside the picture would tell
    // nothing about the drawing.
    ASSERT_TRUE(pitch.x > 0 && pitch.x < 1280 && pitch.y > 0 && pitch.y < 720) << "the pitch is in view";
    EXPECT_TRUE(At(pitch.x, pitch.y).Near(Lit(kPitch)));
    EXPECT_TRUE(At(grass.x, grass.y).Near(Lit(kGrass)));
    // Row 719 is the top of the picture. The background is not shaded, so a tolerance of 2 is
    // enough.
    EXPECT_TRUE(At(640, 719).Near(kSky, 2)) << "the sky above the horizon is the background";
}

// LookingAway aims 6 m to the side of the pitch's line, which puts the origin away from the middle
// of the picture; a drawing that merely centred the pitch would fail there. The last argument
// turns each case's name into the test's suffix, so names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cameras, PitchView,
                         ::testing::Values(ViewCase{"BehindTheStriker", {0.f, 6.f, -32.f}, {0.f, 0.f, 0.f}},
                                           ViewCase{"FromSquareLeg", {-25.f, 8.f, 0.f}, {0.f, 0.f, 2.f}},
                                           ViewCase{"LookingAway", {0.f, 5.f, -10.f}, {-6.f, 0.f, 20.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

using SceneDrawing = RenderFixture;

TEST_F(SceneDrawing, CameraOfHigherDepthDrawsOverTheOther) {
    const Color red{1.f, 0.f, 0.f, 1.f};
    const Color blue{0.f, 0.f, 1.f, 1.f};
    platform::Camera* nearCamera = nullptr;
    platform::Camera* farCamera = nullptr;
    Boot([&] {
        // Two quads far apart, each in front of its own camera.
        AddMesh("Red", PrimitiveKind::Cube, {0.f, 0.f, 5.f}, glm::vec3(2.f), red);
        // 100 m to the side of the red one, so each camera has only its own cube in front of it
        // and the middle pixel tells which camera was drawn last.
        AddMesh("Blue", PrimitiveKind::Cube, {100.f, 0.f, 5.f}, glm::vec3(2.f), blue);
        nearCamera = AddCamera("RedCam", {0.f, 0.f, 0.f}, {0.f, 0.f, 5.f});
        farCamera = AddCamera("BlueCam", {100.f, 0.f, 0.f}, {100.f, 0.f, 5.f});
        nearCamera->depth = 1.f;
        farCamera->depth = 2.f;
    });
    EXPECT_FALSE(At(640, 360).Near(red, 60));
    EXPECT_GT(At(640, 360).b, 120) << "the camera of depth 2 is drawn last";
    // Raises the red camera from 1 to 3, above the blue one's 2. The order must follow at the next
    // frame, so Step comes before the pixels are read again.
    nearCamera->depth = 3.f;
    Step();
    EXPECT_GT(At(640, 360).r, 120);
    EXPECT_LT(At(640, 360).b, 60);
    // The covered camera still counts: both are drawn, one over the other.
    EXPECT_EQ(window_->sceneStats().cameras, 2);
}

TEST_F(SceneDrawing, ALaterCameraOverTheWholeScreenHidesTheEarlierOne) {
    // The earlier camera sees nothing but a large red cube; the later one a small blue cube on its sky. Where the
    // later one sees only sky, its sky shows, not the red of the picture under it.
    const Color red{1.f, 0.f, 0.f, 1.f};
    const Color blue{0.f, 0.f, 1.f, 1.f};
    Boot([&] {
        AddMesh("Red", PrimitiveKind::Cube, {0.f, 0.f, 5.f}, glm::vec3(20.f), red);
        AddMesh("Blue", PrimitiveKind::Cube, {100.f, 0.f, 5.f}, glm::vec3(1.f), blue);
        // The red cube reaches from z = -5 to 15, so the camera at z = -10 stands 5 m outside its
        // near face instead of within it.
        AddCamera("RedCam", {0.f, 0.f, -10.f}, {0.f, 0.f, 5.f})->depth = 1.f;
        AddCamera("BlueCam", {100.f, 0.f, 0.f}, {100.f, 0.f, 5.f})->depth = 2.f;
    });
    EXPECT_GT(At(640, 360).b, 120) << "the later camera's cube";
    EXPECT_TRUE(At(20, 20).Near(kSky, 2)) << "the later camera's sky in the corner";
    EXPECT_FALSE(At(20, 20).Near(red, 60));
}

TEST_F(SceneDrawing, SmallViewportCameraDrawsOnlyInItsRectangle) {
    const Color mapBackground{1.f, 1.f, 0.f, 1.f};
    Boot([&] {
        BuildGround();
        AddCamera("PITCHCAM", {0.f, 6.f, -32.f}, {0.f, 0.f, 0.f});
        // The target is 0.001 off the point straight below, because a view exactly along the
        // vertical leaves LookAt without a heading.
        platform::Camera* map = AddCamera("GroundMap", {0.f, 50.f, 0.f}, {0.f, 0.f, 0.001f}, mapBackground);
        map->orthographic = true;
        map->orthographicSize = 200.f;  // more than the ground, so its background shows around it
        map->depth = 2.f;
        // Fractions of the screen: x from 0.75 * 1280 = 960, 320 wide and 180 high from the bottom
        // edge. The middle of the map is therefore pixel (1120, 90), which the checks below use.
        map->rect = {0.75f, 0.f, 0.25f, 0.25f};
    });
    EXPECT_TRUE(At(1270, 10).Near(mapBackground, 2)) << "the map's corner is its background";
    EXPECT_TRUE(At(1120, 90).Near(Lit(kPitch))) << "the map's middle is the pitch seen from above";
    EXPECT_TRUE(At(1090, 60).Near(Lit(kGrass))) << "and the ground around it";
    // Equal counts over the whole screen and over the map's rectangle mean that no pixel of the
    // map's background lies outside it. This works because nothing else in the scene is yellow.
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, mapBackground, 2),
              CountNear({960.f, 0.f, 320.f, 180.f}, mapBackground, 2));
}

TEST_F(SceneDrawing, DisabledRendererAndInactiveObjectAreNotDrawn) {
    const Color red{1.f, 0.f, 0.f, 1.f};
    MeshRenderer* ball = nullptr;
    Boot([&] {
        BuildGround();
        AddCamera("PITCHCAM", {0.f, 6.f, -32.f}, {0.f, 0.f, 0.f});
        ball = AddMesh("Ball", PrimitiveKind::Sphere, {0.f, 1.f, -10.f}, glm::vec3(1.f), red);
    });
    // The wide tolerance of 80 takes in the shaded parts of the sphere as well as its bright side.
    const int shown = CountNear({0.f, 0.f, 1280.f, 720.f}, red, 80);
    EXPECT_GT(shown, 100);
    ball->SetEnabled(false);
    Step();
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, red, 80), 0);
    // Switched on again first, so that the second count of zero is owed to the inactive object and
    // not to the disabled renderer.
    ball->SetEnabled(true);
    ball->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, red, 80), 0);
}

TEST_F(SceneDrawing, SharedMaterialRecolourShowsOnEveryUser) {
    std::shared_ptr<platform::Material> stumps;
    Boot([&] {
        // On a black background every pixel that is not black belongs to a stump, which is what
        // the two counts rely on.
        AddCamera("STUMPCAM", {0.f, 0.5f, -4.f}, {0.f, 0.5f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        stumps = platform::Material::Create("Stumps");
        stumps->set_color({1.f, 1.f, 1.f, 1.f});
        for (const float x : {-0.11f, 0.f, 0.11f}) {
            // The material AddMesh made is replaced by the common one, so all three stumps point
            // to the same object.
            AddMesh("Stump", PrimitiveKind::Cylinder, {x, 0.36f, 0.f}, {0.04f, 0.36f, 0.04f}, Color::white)
                ->SetSharedMaterial(stumps);
        }
    });
    const int white = CountNotNear({0.f, 0.f, 1280.f, 720.f}, {0.f, 0.f, 0.f, 1.f}, 20);
    EXPECT_GT(white, 1500);
    // One change to the shared object, with no renderer touched. Black stays black under any
    // light, so the stumps should vanish into the background.
    stumps->set_color({0.f, 0.f, 0.f, 1.f});
    Step();
    EXPECT_EQ(CountNotNear({0.f, 0.f, 1280.f, 720.f}, {0.f, 0.f, 0.f, 1.f}, 20), 0) << "all three went black";
}

TEST_F(SceneDrawing, BallTrailStreaksBehindTheMovingBall) {
    platform::TrailRenderer* trail = nullptr;
    GameObject* ball = nullptr;
    Boot([&] {
        AddCamera("SIDECAM", {0.f, 0.f, -10.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        // The ball has no mesh, so whatever is drawn in this view can only be the trail.
        ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({-4.f, 0.f, 0.f});
        trail = ball->AddComponent<platform::TrailRenderer>();
        // Much longer than the eight moves take, so the start of the streak has not expired when
        // the pixels are read.
        trail->time = 10.f;
        trail->startWidth = 0.3f;
        trail->endWidth = 0.3f;
    });
    // Eight moves of 1 m take the ball from x = -4 to 4, past the middle of the view at 0. A Step
    // after each move lets the trail record the positions in between; a single jump would not test
    // a path.
    for (int i = 0; i < 8; ++i) {
        ball->transform()->Translate({1.f, 0.f, 0.f}, platform::Space::World);
        Step();
    }
    const glm::ivec2 middle{640, 360};
    EXPECT_GT(At(middle.x, middle.y).r, 100) << "the streak crosses the middle of the view";
    EXPECT_EQ(window_->sceneStats().trails, 1);
    // Clear removes the streak already laid and switching off emitting keeps the next Step from
    // adding to it; both come before that Step, so its picture should be empty.
    trail->Clear();
    trail->emitting = false;
    Step();
    EXPECT_TRUE(At(middle.x, middle.y).Near({0.f, 0.f, 0.f, 1.f}, 2));
}

TEST_F(SceneDrawing, PlayerStandsAsAFigureInHisSideKit) {
    const Color kitRed{0.9f, 0.1f, 0.1f, 1.f};
    const Color magenta{1.f, 0.f, 1.f, 1.f};
    platform::Camera* camera = nullptr;
    Boot([&] {
        GS* gs = GameObject::Create("GS")->AddComponent<GS>();
        gs->O_rend_dress = {platform::Material::Create("O_dress_0"), platform::Material::Create("O_dress_1")};
        // Entry 1 carries the dress colour, the one looked for on the chest; entry 0 keeps its
        // default colour.
        gs->O_rend_dress[1]->set_color(kitRed);
        camera = AddCamera("FIELDCAM", {0.f, 1.2f, 6.f}, {0.f, 1.2f, 0.f}, {0.f, 0.f, 0.f, 1.f});
        GameObject* model = GameObject::Create("Fielder_1");
        model->AddComponent<Fielder>();
        // The model's skinned jersey wears the opponent's kit: the figure stands for it.
        GameObject* jersey = GameObject::Create("Jersey", model->transform());
        auto* skinned = jersey->AddComponent<platform::SkinnedMeshRenderer>();
        skinned->SetSharedMaterials(gs->O_rend_dress);
        // The figure's kit is the same set of materials as the jersey's, so the colour set above
        // reaches it.
        model->AddComponent<platform::FigureKit>()->dress = gs->O_rend_dress;
        GameObject* jumper = GameObject::Create("Jumper", model->transform());
        // A second skinned mesh in a colour the kit does not have. If skinned meshes were drawn as
        // meshes beside the figure, it would leave a large magenta area for the count below to
        // find.
        jumper->transform()->SetLocalScale(glm::vec3(0.5f));
        auto* jumperMesh = jumper->AddComponent<platform::SkinnedMeshRenderer>();
        jumperMesh->SetSharedMaterial(platform::Material::Create("Magenta"));
        jumperMesh->sharedMaterial()->set_color(magenta);
        // A plain mesh on the model (the ball in his hand) is drawn as it is.
        AddMesh("HandBall", PrimitiveKind::Sphere, {0.6f, 1.f, 0.f}, glm::vec3(0.2f), magenta, model->transform());
    });
    // Heights on the standing figure: 1.3 m is the chest and 1.73 m the head. The head is only
    // required to differ from the black background, not to have a certain colour.
    const glm::ivec2 chest = ScreenOf(*camera, {0.f, 1.3f, 0.f});
    const Pixel shirt = At(chest.x, chest.y);
    EXPECT_GT(shirt.r, 150);
    EXPECT_LT(shirt.g, 60) << "the jersey is the opponent kit's dress colour";
    const glm::ivec2 head = ScreenOf(*camera, {0.f, 1.73f, 0.f});
    EXPECT_FALSE(At(head.x, head.y).Near({0.f, 0.f, 0.f, 1.f}, 10)) << "a head above the shirt";
    const glm::ivec2 ball = ScreenOf(*camera, {0.6f, 1.f, 0.f});
    EXPECT_GT(CountNear({static_cast<float>(ball.x - 20), static_cast<float>(ball.y - 20), 40.f, 40.f}, magenta, 90),
              100)
        << "the hand ball is drawn";
    // The hand ball is magenta too, so the limit is not zero: it leaves room for the ball but not
    // for the jumper.
    EXPECT_LT(CountNear({0.f, 0.f, 1280.f, 720.f}, magenta, 90), 2000) << "the skinned cube is not";
    // One figure for the whole model, although it has two skinned meshes.
    EXPECT_EQ(window_->sceneStats().figures, 1);
}

// A bought pattern on the match model: its bands in the pattern colour over the dress colour, on the chest of the
// figure; the plain kit shows none.
TEST_F(SceneDrawing, PlayerWearsHisKitsPatternOverTheShirt) {
    const Color dressRed{0.9f, 0.1f, 0.1f, 1.f};
    const Color patternBlue{0.1f, 0.2f, 0.9f, 1.f};
    struct Case {
        int pattern;
        bool bands;
    };
    bool first = true;
    // Pattern 0 is the plain kit and the control: it shows that the blue counted for 1 and 4 comes
    // from the pattern and not from the material's colour alone.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{4, true}}) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern));
        // Each later case needs a fresh world before Boot builds its scene; the first uses the one
        // the fixture has already set up.
        if (!first) Restart();
        first = false;
        platform::Camera* camera = nullptr;
        Boot([&] {
            GS* gs = GameObject::Create("GS")->AddComponent<GS>();
            gs->P_rend_dress = {platform::Material::Create("P_dress_0"), platform::Material::Create("P_dress_1")};
            gs->P_rend_dress[0]->set_color(patternBlue);
            gs->P_rend_dress[1]->set_color(dressRed);
            // The pattern takes both materials: entry 0 gives the colour of the bands, and the
            // alpha map on entry 1 says where they cover the dress colour.
            gs->P_rend_dress[1]->SetTexture(platform::Material::kAlphaMap, KitPatterns::AlphaMap(c.pattern));
            camera = AddCamera("FIELDCAM", {0.f, 1.2f, 6.f}, {0.f, 1.2f, 0.f}, {0.f, 0.f, 0.f, 1.f});
            GameObject* model = GameObject::Create("Fielder_1");
            model->AddComponent<Fielder>();
            model->AddComponent<platform::FigureKit>()->dress = gs->P_rend_dress;
        });
        // The shirt, from the waist to the shoulders.
        const glm::ivec2 top = ScreenOf(*camera, {-0.2f, 1.55f, 0.f});
        const glm::ivec2 bottom = ScreenOf(*camera, {0.2f, 1.f, 0.f});
        // The smaller coordinate and the absolute difference give a proper rectangle whichever way
        // world x runs across the screen for this camera, which looks along -z.
        const platform::Rect shirt{
            static_cast<float>(std::min(top.x, bottom.x)), static_cast<float>(std::min(top.y, bottom.y)),
            static_cast<float>(std::abs(bottom.x - top.x)), static_cast<float>(std::abs(bottom.y - top.y))};
        // The chest faces the camera and not the sky, so a share of 0.9 is used: the red of 0.9 is
        // expected near 0.81, about 207 of 255. The tolerance of 60 allows for the shading around
        // the body.
        EXPECT_GT(CountNear(shirt, Lit(dressRed, 0.9f), 60), 200) << "the dress colour";
        const int blue = CountNear(shirt, Lit(patternBlue, 0.9f), 60);
        if (c.bands) {
            EXPECT_GT(blue, 100) << "the bands in the pattern colour";
        } else {
            // A few stray pixels are allowed, far below the 100 that bands must exceed.
            EXPECT_LT(blue, 20) << "no band on the plain kit";
        }
    }
}

}  // namespace
}  // namespace render_test
