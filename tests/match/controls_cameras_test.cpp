// The match cameras: one raise of a tag shows exactly the camera named after it, the spider camera's viewpoints
// and zoom, the ground camera, the step from a contact to the Run button, the between-balls move and the fly-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CricketEventManager.h"
#include "match/controls_support.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/SpiderCamera.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using controls_test::Wait;
using match_test::MatchScene;

namespace {

// The names of the tag-switched cameras that are on.
std::vector<std::string> LiveViews() {
    std::vector<std::string> names;
    // Names are collected in the order the platform lists its cameras. Comparing the result with a
    // one-name vector therefore checks two things at once: that camera is on, and no other
    // tag-switched camera is.
    for (platform::Camera* camera : platform::Camera::allCameras()) {
        const std::string& name = camera->gameObject()->name();
        // The map, the run camera, the leg-before replay and the walk-on scenes switch their own cameras.
        if (name == "GroundMapCam" || name == "RunCam" || name == "LBWCam" || name == "EntryCam") continue;
        names.push_back(name);
    }
    return names;
}

// Looks the instance up on each call and dereferences it unchecked, so a match scene has to be
// alive first.
platform::Camera& Spider() {
    return *SpiderCamera::Inst->cam;
}

}  // namespace

TEST(MatchCameras, ARaiseShowsExactlyTheCameraOfThatName) {
    MatchScene scene;
    const CameraTAG tags[] = {CameraTAG::PITCHCAM, CameraTAG::BOWLED,    CameraTAG::UMPIRE,    CameraTAG::ENTRYOUT,
                              CameraTAG::SCORECAM, CameraTAG::SPIDERCAM, CameraTAG::WININGCAM, CameraTAG::WINCAM1,
                              CameraTAG::LED,      CameraTAG::BATSMAN,   CameraTAG::STUMPCAM};
    // Nothing is switched off between two rounds, so each raise must also put out the camera of
    // the round before. The check works because each camera's object carries the name of its tag.
    for (const CameraTAG tag : tags) {
        CricketEventManager::SetCamera(tag);
        EXPECT_EQ(LiveViews(), std::vector<std::string>{std::string(EnumName(tag))}) << EnumName(tag);
    }
    // NONE has no camera of its own. It only puts out STUMPCAM, the last one raised above, and
    // leaves the list empty.
    CricketEventManager::SetCamera(CameraTAG::NONE);
    EXPECT_TRUE(LiveViews().empty());
}

TEST(MatchCameras, TheSpiderCameraIsWideAgainWhenSwitchedOff) {
    MatchScene scene;
    CricketEventManager::SetCamera(CameraTAG::SPIDERCAM);
    // All four values are moved off their resting state first (30 for 45, -2 for 1, true for
    // false, "Bat" for empty). Otherwise the checks below would pass even if switching off reset
    // nothing.
    Spider().fieldOfView = 30.f;
    GamePlay::Inst->FOVAnimFactor = -2.f;
    SpiderCamera::Inst->isCanStay = true;
    SpiderCamera::Inst->end = "Bat";
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    EXPECT_FLOAT_EQ(Spider().fieldOfView, 45.f);
    EXPECT_FLOAT_EQ(GamePlay::Inst->FOVAnimFactor, 1.f);
    EXPECT_FALSE(SpiderCamera::Inst->isCanStay);
    EXPECT_EQ(SpiderCamera::Inst->end, "");
}

TEST(MatchCameras, ALoftZoomsInFastestForThePoorestTiming) {
    struct Case {
        BatsmanHitSelType timing;
        double seconds;  // from 45 to 25 degrees
    };
    // The zoom covers 20 degrees, so the seconds are 20 divided by the rate: 3 degrees a second
    // for Perfect (6.67 s), 5 for EGood (4 s), 6 for Early and Late (3.33 s).
    const Case cases[] = {{BatsmanHitSelType::Perfect, 20.0 / 3.0},
                          {BatsmanHitSelType::EGood, 4.0},
                          {BatsmanHitSelType::Early, 20.0 / 6.0},
                          {BatsmanHitSelType::Late, 20.0 / 6.0}};
    for (const Case& c : cases) {
        MatchScene scene;
        GamePlay::Inst->shotTyp = ShotType::Loft;
        GamePlay::Inst->ShotTimimgTyp = c.timing;
        // The viewpoint is chosen from the shot type, so the type has to be set before this call,
        // and the call comes before the camera is shown.
        CameraMovements::Inst->UpdateCamPoint();
        CricketEventManager::SetCamera(CameraTAG::SPIDERCAM);
        // The two waits bracket the end of the zoom, 0.1 s before it and 0.05 s after it. A
        // perfect loft is still at about 25.3 degrees at the first check. The exact 25 at the
        // second shows that the zoom stops at its limit.
        Wait(scene, c.seconds - 0.1);
        EXPECT_GT(Spider().fieldOfView, 25.f) << EnumName(c.timing);
        Wait(scene, 0.15);
        EXPECT_FLOAT_EQ(Spider().fieldOfView, 25.f) << EnumName(c.timing);
        // The sign of the factor turns the zoom round and its size scales the rate. For Perfect
        // that is 20 / (2 x 3) = 3.33 s, half the zoom-in time, and the zoom stops at 45.
        GamePlay::Inst->FOVAnimFactor = -2.f;
        Wait(scene, c.seconds / 2.0 + 0.05);
        EXPECT_FLOAT_EQ(Spider().fieldOfView, 45.f) << "the throw-back zooms out at twice the rate";
    }
}

TEST(MatchCameras, AStrokeUsesTheFirstViewpointAndNeverZooms) {
    MatchScene scene;
    GamePlay::Inst->shotTyp = ShotType::Stroke;
    CameraMovements::Inst->UpdateCamPoint();
    EXPECT_EQ(CameraMovements::Inst->spiderCamId, 0);
    EXPECT_EQ(SpiderCamera::Inst->target, CameraMovements::Inst->spiderCamVP[0]);
    CricketEventManager::SetCamera(CameraTAG::SPIDERCAM);
    // Three seconds would be plenty to see a zoom: even the slowest loft rate, 3 degrees a second,
    // would have brought 45 down to 36.
    Wait(scene, 3.0);
    EXPECT_FLOAT_EQ(Spider().fieldOfView, 45.f);
    EXPECT_EQ(SpiderCamera::Inst->transform()->position(), CameraMovements::Inst->spiderCamVP[0]->position());
}

TEST(MatchCameras, ALoftNeverUsesTheFirstViewpoint) {
    MatchScene scene;
    GamePlay::Inst->shotTyp = ShotType::Loft;
    const int count = static_cast<int>(CameraMovements::Inst->spiderCamVP.size());
    // With fewer than two viewpoints a loft would have nothing left to choose from once index 0 is
    // excluded, and the range checked below would be empty.
    ASSERT_GE(count, 2);
    // The draws are not forced here, so the choice is repeated many times and the bounds are
    // checked on each one.
    for (int shot = 0; shot < 200; ++shot) {
        CameraMovements::Inst->UpdateCamPoint();
        EXPECT_GE(CameraMovements::Inst->spiderCamId, 1);
        EXPECT_LT(CameraMovements::Inst->spiderCamId, count);
    }
}

TEST(MatchCameras, TheViewpointsGoBackForTheNextBall) {
    MatchScene scene;
    auto& director = *CameraMovements::Inst;
    // Both references are read before anything moves. The spider viewpoint is compared in local
    // space and the bowling one in world space, each in the space in which it is shifted below.
    const platform::Vector3 first = director.spiderCamVP[1]->localPosition();
    const platform::Vector3 bowling = director.bowlingCamVP->position();
    director.spiderCamVP[1]->SetLocalPosition(first + platform::Vector3(3.f, 0.f, 0.f));
    director.bowlingCamVP->SetPosition(bowling + platform::Vector3(0.f, 0.f, -5.f));
    director.ResetBowlingCamVP();
    EXPECT_EQ(director.spiderCamVP[1]->localPosition(), first);
    EXPECT_EQ(director.bowlingCamVP->position(), bowling);
}

TEST(MatchCameras, TheGroundCameraStartsAtFiftyAndZooms) {
    MatchScene scene;
    CricketEventManager::SetCamera(CameraTAG::SCORECAM);
    platform::Camera& ground = *platform::GameObject::Find("SCORECAM")->GetComponent<platform::Camera>();
    EXPECT_FLOAT_EQ(ground.fieldOfView, 50.f);
    Wait(scene, 1.0);
    EXPECT_NEAR(ground.fieldOfView, 30.f, 0.5f);
    // The checks fit a steady 20 degrees a second: 50 to 30 in the first second, and 15 after 1.75
    // s. At 3 s the zoom has long stopped at its limit, hence the exact comparison.
    Wait(scene, 2.0);
    EXPECT_FLOAT_EQ(ground.fieldOfView, 15.f);
}

TEST(MatchCameras, TheBetweenBallsMoveIsStillSixTimesInTen) {
    struct Case {
        std::vector<int> draws;
        const char* trigger;
    };
    // The first draw decides whether the camera moves: 4 to 9 keep it still with GC0, six values
    // of ten, and 4 and 9 are the ends of that range. With 0 to 3 a second draw from 1 to 3 names
    // the trigger, so {0, 3} gives GC3.
    const std::vector<Case> cases = {{{4}, "GC0"}, {{9}, "GC0"}, {{3, 1}, "GC1"}, {{0, 3}, "GC3"}, {{2, 2}, "GC2"}};
    for (const Case& c : cases) {
        MatchScene scene;
        // Each call adds one value to the forced draws. The two-draw cases need both values to be
        // kept, in this order.
        for (int draw : c.draws) scene.random().ForceInts({draw});
        CameraMovements::Inst->PlayGroundCamAnim();
        EXPECT_TRUE(CameraMovements::Inst->grounCamAnimator->IsTriggerSet(c.trigger)) << c.trigger;
        EXPECT_EQ(LiveViews(), std::vector<std::string>{"SCORECAM"});
    }
}

TEST(MatchCameras, AContactLeadsToTheSpiderCameraAndThenTheRunButton) {
    MatchScene scene;
    BattingController::Inst->Init();
    CameraMovements::Inst->StartCoroutine(CameraMovements::Inst->SetGroundCamera());
    // The checks fall at 0.15, 0.25 and 1.05 s after the contact. The spider camera has to come on
    // between the first two and the Run button between the last two, so the button never precedes
    // the view.
    Wait(scene, 0.15);
    EXPECT_NE(LiveViews(), std::vector<std::string>{"SPIDERCAM"});
    Wait(scene, 0.1);
    EXPECT_EQ(LiveViews(), std::vector<std::string>{"SPIDERCAM"});
    EXPECT_NE(BattingController::Inst->cbState, BattingController::ControlButtonState::Run);
    Wait(scene, 0.8);
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::Run);
    // The field holds a moment on the real-time clock, not a length of time. It must be at most
    // 0.05 s old here, which ties it to the appearance of the Run button.
    EXPECT_NEAR(BatsMan::Inst->delayBtwnRun, platform::Time::realtimeSinceStartup(), 0.05f);
}

TEST(MatchCameras, TheFlyInEndsInTheCountDown) {
    MatchScene scene;
    CameraMovements& director = *CameraMovements::Inst;
    // The coroutine is started directly, so the flag it clears at its end has to be set by hand.
    // The raise of NONE below empties the view, so that the pitch camera can only come from the
    // fly-in.
    director.isStartupAnim = true;
    CricketEventManager::SetCamera(CameraTAG::NONE);
    director.StartCoroutine(director.StartUpCamAnim());
    Wait(scene, 4.45);
    EXPECT_TRUE(LiveViews().empty());
    Wait(scene, 0.1);
    EXPECT_EQ(LiveViews(), std::vector<std::string>{"PITCHCAM"});
    // The clock now stands at 6.45 s: the pitch camera came at about 4.5 s and the fly-in ends
    // about 2 s later. The HUD has to stay fully transparent until then, and is fully visible by
    // 7.15 s.
    Wait(scene, 1.9);
    EXPECT_TRUE(director.isStartupAnim);
    EXPECT_FLOAT_EQ(HUDManager::Inst->_canvasGroup->alpha, 0.f);
    Wait(scene, 0.1);
    EXPECT_FALSE(director.isStartupAnim);
    Wait(scene, 0.6);
    EXPECT_FLOAT_EQ(HUDManager::Inst->_canvasGroup->alpha, 1.f) << "the count-down fades the HUD in";
    EXPECT_TRUE(GroundView::Inst->cam->enabled()) << "and with it the mini-map";
}

TEST(MatchCameras, AWellTimedStrokeIsNoCameraMove) {
    MatchScene scene;
    // A known camera is raised first, so that any switch made by the shake would show in the list.
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    GamePlay::Inst->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    CameraMovements::Inst->ShakeCam();
    EXPECT_EQ(LiveViews(), std::vector<std::string>{"PITCHCAM"});
}
