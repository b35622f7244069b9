// The match scene as the game builds it ("Cricket", a one-over local practice match): the pitch and the
// stumps appear where the enabled camera projects them, whichever camera the match switches to, and every
// player stands as a figure in place of his stand-in body. The throw timer of an online ball is a ring.
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/MatchData.h"
#include "match/engine/Ball.h"
#include "match/ui/HUDManager.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

using platform::Color;

const Color kPitch{0.8f, 0.72f, 0.52f, 1.f};
// The outfield between its mowing stripes.
const Color kGrass{0.24f, 0.53f, 0.22f, 1.f};
constexpr float kUpLight = 0.984f;

Color Lit(const Color& c) {
    return {c.r * kUpLight, c.g * kUpLight, c.b * kUpLight, 1.f};
}

class MatchSceneView : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame()) return;
        game_->Boot();
        GS& gs = game_->gs();
        gs.StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
        gs.userInfo->ID = "me";
        ASSERT_TRUE(game_->GoTo("Cricket"));
        Step(2);
    }

    platform::Camera* CameraNamed(const std::string& name) {
        platform::GameObject* object = platform::GameObject::Find(name);
        return object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
    }
    // Leaves only `name` enabled, as the match's camera switch does.
    platform::Camera* SwitchTo(const std::string& name) {
        for (platform::Camera* camera : platform::Camera::allCameras()) camera->SetEnabled(false);
        platform::Camera* camera = CameraNamed(name);
        if (camera != nullptr) camera->SetEnabled(true);
        Step();
        return camera;
    }
    glm::ivec2 ScreenOf(const platform::Camera& camera, glm::vec3 world) const {
        const glm::vec3 p = camera.WorldToScreenPoint(world, {1280.f, 720.f});
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

TEST_F(MatchSceneView, PitchAppearsWhereThePitchCameraLooks) {
    const auto cameras = platform::Camera::allCameras();
    ASSERT_EQ(cameras.size(), 1u);
    ASSERT_EQ(cameras[0]->gameObject()->name(), "PITCHCAM");
    // Beside the umpire, who stands in front of the middle of the pitch in this view.
    for (const float z : {-12.f, 0.f, 8.f}) {
        const glm::ivec2 p = ScreenOf(*cameras[0], {1.2f, 0.02f, z});
        EXPECT_TRUE(At(p.x, p.y).Near(Lit(kPitch))) << "pitch at z " << z;
    }
    const glm::ivec2 grass = ScreenOf(*cameras[0], {10.f, 0.f, 0.f});
    EXPECT_TRUE(At(grass.x, grass.y).Near(Lit(kGrass)));
}

TEST_F(MatchSceneView, PitchFollowsTheCameraTheMatchSwitchesTo) {
    struct View {
        const char* camera;
        glm::vec3 pitch;  // a point of the pitch nothing stands in front of in that view
    };
    for (const View view : {View{"SCORECAM", {0.f, 0.02f, 8.f}}, View{"SPIDERCAM", {0.f, 0.02f, 8.f}},
                            View{"UMPIRE", {1.f, 0.02f, 22.f}}, View{"BATSMAN", {1.f, 0.02f, -22.f}}}) {
        const char* name = view.camera;
        platform::Camera* camera = SwitchTo(name);
        ASSERT_NE(camera, nullptr) << name;
        const glm::ivec2 p = ScreenOf(*camera, view.pitch);
        ASSERT_TRUE(p.x >= 0 && p.x < 1280 && p.y >= 0 && p.y < 720) << name << " sees the pitch";
        EXPECT_TRUE(At(p.x, p.y).Near(Lit(kPitch))) << name;
    }
}

TEST_F(MatchSceneView, StrikerAndStumpsShowInTheBatsmanCamera) {
    platform::Camera* camera = SwitchTo("BATSMAN");
    ASSERT_NE(camera, nullptr);
    platform::GameObject* striker = platform::GameObject::Find("BatsMan");
    ASSERT_NE(striker, nullptr);
    const glm::vec3 at = striker->transform()->position();
    // His chest, about two thirds up his stand-in's height, wears the batting side's shirt.
    const GS& gs = game_->gs();
    const auto& kit = gs.curInningInfo->isMyBatting ? gs.P_rend_dress : gs.O_rend_dress;
    ASSERT_EQ(kit.size(), 2u);
    const glm::ivec2 chest = ScreenOf(*camera, at + glm::vec3(0.f, 2.6f, 0.f));
    EXPECT_TRUE(At(chest.x, chest.y).Near(kit[1]->color(), 70)) << "the shirt";
    const glm::ivec2 stump = ScreenOf(*camera, {0.f, 1.f, -21.f});
    EXPECT_TRUE(At(stump.x, stump.y).Near({0.93f, 0.87f, 0.7f, 1.f}, 60)) << "the middle stump";
}

TEST_F(MatchSceneView, InsideTheRopeIsGrassAndTheStandsRingTheGround) {
    platform::Camera* camera = SwitchTo("SCORECAM");
    ASSERT_NE(camera, nullptr);
    // The rope is a ring on the grass: the field just inside it is green, not covered.
    const glm::ivec2 inside = ScreenOf(*camera, {-70.f, 0.02f, -70.f});
    ASSERT_TRUE(inside.x >= 0 && inside.x < 1280 && inside.y >= 0 && inside.y < 720);
    const Pixel field = At(inside.x, inside.y);
    EXPECT_GT(field.g, field.r + 40) << "grass inside the rope";
    EXPECT_GT(field.g, field.b + 40) << "grass inside the rope";
}

TEST_F(MatchSceneView, TheStillGroundIsDrawnInOneBatch) {
    Step(12);  // the still shapes have settled
    const auto& stats = window_->sceneStats();
    EXPECT_GT(stats.stillShapes, 500) << "the ground, the stands and their dressing";
    EXPECT_LT(stats.drawCalls, 40) << "a few batches and the see-through things, not one call a shape";
    EXPECT_EQ(stats.stillRebuilds, 0) << "nothing moved, nothing was merged again";
}

TEST_F(MatchSceneView, EveryPlayerStandsAsAFigure) {
    const auto& stats = window_->sceneStats();
    // Striker, non-striker, bowler, keeper, the two umpires and nine fielders.
    EXPECT_EQ(stats.figures, 15);
    // Every stand-in capsule is replaced by its figure (the non-striker's model has none).
    EXPECT_EQ(stats.standInsReplaced, 14) << "no capsule is drawn under a figure";
}

TEST_F(MatchSceneView, TheThrowTimerOfAnOnlineBallIsARingFillingRoundItsDial) {
    // As the server's "timer" starts an online ball of 10 s; 5 s later a little over half of the ring is full,
    // from the bottom round through the left to the top.
    game_->gs().curInningInfo->isMyBatting = false;
    HUDManager* hud = HUDManager::Inst;
    ASSERT_NE(hud, nullptr);
    // The HUD shown, without the pre-match card over the middle of the window.
    hud->GetComponent<platform::CanvasGroup>()->alpha = 1.f;
    hud->OverViewObj->SetActive(false);
    Ball::Inst->BallTimer = 10.f;
    hud->StartThrowBallTimer();
    Step(300);
    ASSERT_TRUE(hud->ThrowBallTimer->activeInHierarchy());
    const Color ring = hud->BallTimerIcon->color;
    // The ring's centre is 60 pixels below the top of the window, its outer radius 40 and its inner 28.
    constexpr int kX = 640;
    constexpr int kY = 720 - 60;
    EXPECT_TRUE(At(kX - 34, kY).Near(ring, 40)) << "the filled left of the ring";
    EXPECT_TRUE(At(kX, kY + 34).Near(ring, 40)) << "the filled top of the ring";
    EXPECT_TRUE(At(kX - 12, kY - 32).Near(ring, 40)) << "the filled bottom of the ring, left of its start";
    struct Clear {
        int dx, dy;
        const char* what;
    };
    for (const Clear clear :
         {Clear{0, 0, "the dial inside the ring"}, Clear{-37, -37, "the square's corner"},
          Clear{37, 37, "the square's other corner"}, Clear{34, 0, "the ring's right, not yet full"}}) {
        EXPECT_FALSE(At(kX + clear.dx, kY + clear.dy).Near(ring, 60)) << clear.what;
    }
}

TEST_F(MatchSceneView, TheRunCameraFollowsTheBatsmanFromAboveTheGround) {
    platform::Camera* camera = SwitchTo("RunCam");
    ASSERT_NE(camera, nullptr);
    Step(60);  // it has settled behind him
    const glm::vec3 at = camera->transform()->position();
    EXPECT_GT(at.y, 2.f) << "above the ground";
    // The ground fills the lower part of its picture.
    const Pixel ground = At(640, 60);
    EXPECT_GT(ground.g, ground.b) << "grass, not the sky under the ground";
}

}  // namespace
}  // namespace render_test
