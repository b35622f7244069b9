/*
 * Runs the game's scene flow in simulated time and checks which scenes are visited, what outlives
 * a scene change and what is taken away. Apart from the registration check, each test boots a
 * GameWorld of its own and moves it on by steps, by seconds or until a condition holds. Scene
 * changes pass through Wait on the way to their target, so the history of visited scenes shows the
 * route as well as the end. The fake bridge and device are installed globally and are taken out
 * again after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/LocalNotificationControllerAndroid.h"
#include "lobby/Splash.h"
#include "lobby/WaitScene.h"
#include "net/SocketHandler.h"
#include "platform/device/Device.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/store/Prefs.h"
#include "scenes/GameScenes.h"
#include "support/GameWorld.h"

using testing_support::GameWorld;

// Registers the scenes directly, with no world booted, so it checks the table of names and not the
// loading.
TEST(GameScenes, AllSixScenesAreRegistered) {
    GameScenes::RegisterAll();
    for (const char* scene : {"Splash", "Loading", "Login", "Menu", "Cricket", "Wait"}) {
        EXPECT_TRUE(platform::SceneManager::IsRegistered(scene)) << scene;
    }
}

TEST(GameScenes, SplashLeadsToLoadingThroughWaitAfterTheSplash) {
    GameWorld game;
    game.Boot();
    // Stops 0.2 s short of the splash time to show that the scene doesn't leave early; the next
    // wait then allows up to 0.8 s past it.
    game.world().RunFor(GameScenes::kSplashSeconds - 0.2);
    EXPECT_EQ(game.world().activeScene(), "Splash");
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Loading"; }, 1.0));
    // The whole history is compared, so a detour or a second visit fails as well.
    EXPECT_EQ(game.world().sceneHistory(), (std::vector<std::string>{"Splash", "Wait", "Loading"}));
}

// The logo: the emblem grows in; at 2 s the logo grows away and fades and the divider goes; "Loading" is asked
// for once, while the logo's tweens still run.
TEST(GameScenes, TheSplashLogoGrowsInThenAwayAndLoadingIsAskedForOnce) {
    GameWorld game;
    game.Boot();
    Splash* splash = platform::GameObject::Find("Splash")->GetComponent<Splash>();
    ASSERT_NE(splash, nullptr);
    // At 1.5 s the growing in is over and the growing away hasn't begun, so both scales are
    // exactly 1.
    game.world().RunFor(1.5);
    EXPECT_FLOAT_EQ(splash->LogoIcon->transform()->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(splash->Logo->transform()->localScale().x, 1.f);
    EXPECT_TRUE(splash->div->gameObject()->activeSelf());
    // Now 2.15 s in, 0.15 s after the logo began to go. The emblem must be more than half faded by
    // then, while the logo need only have started.
    game.world().RunFor(0.65);
    EXPECT_GT(splash->Logo->transform()->localScale().x, 1.5f);
    EXPECT_LT(splash->ImgLogoIcon->color.a, 0.5f);
    EXPECT_LT(splash->ImgLogo->color.a, 1.f);
    EXPECT_FALSE(splash->div->gameObject()->activeSelf());
    EXPECT_EQ(game.world().activeScene(), "Splash");
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Loading"; }, 1.0));
    // Two more seconds give a repeated request time to show up in the history.
    game.world().RunFor(2.0);
    EXPECT_EQ(game.world().sceneHistory(), (std::vector<std::string>{"Splash", "Wait", "Loading"}));
}

// The alarm is stopped on a resume and when the hub asks with false; never with the switch off or no login.
TEST(GameScenes, LocalNotificationsAreStoppedOnResumeOnlyWithTheSwitchOnAndALogin) {
    // The first case expects two stops, one from the resume and one from the hub's false. Each of
    // the others changes one condition and expects none.
    const struct {
        const char* what;
        const char* noti;
        const char* ssn;
        std::size_t stops;
    } cases[] = {
        {"switch on, logged in", "ON", "token", 2},
        {"switch off", "OFF", "token", 0},
        {"no login", "ON", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameWorld game;
        game.Boot();
        auto bridge = std::make_shared<platform::FakeNativeBridge>();
        // Installed after the boot, so the calls it records are those made from here on.
        platform::Native::Install(bridge);
        platform::Prefs::SetString("NOTI", c.noti);
        platform::Prefs::SetString("SSN", c.ssn);
        auto* controller =
            platform::GameObject::Find("LocalNotification")->GetComponent<LocalNotificationControllerAndroid>();
        ASSERT_NE(controller, nullptr);
        // The pause and the hub's true are sent as well. The full list of calls is compared, so
        // anything they asked of the bridge would show.
        controller->OnApplicationPause(true);
        controller->OnApplicationPause(false);  // the resume
        CricketEventManager::SetLocalNotification(true);
        CricketEventManager::SetLocalNotification(false);
        // Builds a list with the expected number of "stopAlarm" entries, which is empty for a
        // count of 0.
        EXPECT_EQ(bridge->calls, std::vector<std::string>(c.stops, "stopAlarm"));
        platform::Native::Install(nullptr);
    }
    // Elsewhere than on Android the controller removes itself.
    platform::Device::Install(std::make_shared<platform::DeviceInfo>(platform::DeviceConfig{.platform = "ios"}));
    GameWorld game;
    game.Boot();
    // One step gives the removal time to take effect. The object stays and loses just the
    // component, hence the two checks.
    game.world().Step();
    platform::GameObject* holder = platform::GameObject::Find("LocalNotification");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<LocalNotificationControllerAndroid>(), nullptr);
    platform::Device::Install(nullptr);
}

TEST(GameScenes, SplashObjectsAreKeptForTheWholeRun) {
    GameWorld game;
    game.Boot();
    GS* gs = GS::Inst;
    SoundManager* sound = SoundManager::Inst;
    SocketHandler* socket = SocketHandler::Inst;
    // Without this, the comparisons below would also pass with null on both sides.
    ASSERT_TRUE(gs && sound && socket);
    // Two changes in a row, so the objects have to survive more than the first load away from the
    // splash.
    ASSERT_TRUE(game.GoTo("Menu"));
    ASSERT_TRUE(game.GoTo("Login"));
    EXPECT_EQ(GS::Inst, gs);
    EXPECT_EQ(SoundManager::Inst, sound);
    EXPECT_EQ(SocketHandler::Inst, socket);
}

TEST(GameScenes, WaitSceneIsGoneOnceItsTargetLoaded) {
    GameWorld game;
    game.Boot();
    ASSERT_TRUE(game.GoTo("Cricket"));
    // One more step lets Wait finish going away after its target is up.
    game.world().Step();
    EXPECT_EQ(WaitScene::Inst, nullptr);
}

TEST(GameScenes, WaitWatchdogLeadsToMenuWhenTheTargetNeverLoads) {
    GameWorld game;
    game.Boot();
    game.gs().LoadNextScene("NoSuchScene");
    // Checks one second before the limit that Wait is still there; the change to Menu may then
    // come up to two seconds after it.
    game.world().RunFor(game.gs().UIClickThresholdTime - 1.0);
    EXPECT_EQ(game.world().activeScene(), "Wait");
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Menu"; }, 3.0));
    // The target itself is replaced, not just the scene on show.
    EXPECT_EQ(game.gs().NextScene, "Menu");
}

TEST(GameScenes, WaitingForARejoinHasNoWatchdog) {
    GameWorld game;
    game.Boot();
    game.gs().LoadNextScene("Wait");
    // Three times the limit, so a watchdog that was running would have acted well before the
    // check.
    game.world().RunFor(3 * game.gs().UIClickThresholdTime);
    EXPECT_EQ(game.world().activeScene(), "Wait");
}
