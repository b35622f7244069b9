// The start-up against a scripted server: the probe's 3 s retries behind the banner, the server choice (also
// retried when its reply lacks a key), maintenance, the version gate and its pop-up, and the reaction to a lost
// server by scene and user state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LinkWorld.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/LoginScreen.h"
#include "net/Maintenance.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "net/VersionUpdate.h"
#include "platform/device/Device.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::UserCurSatus;
using link_test::LinkWorld;

namespace {

const std::string kCheck = std::string(LinkWorld::kBase) + "check";
// Put together from the host and port of the server choice, so a match proves that the reply was
// read.
const std::string kSocketUrl = "wss://127.0.0.1:7443/socket.io/?EIO=4&transport=websocket";

bool InLoading(LinkWorld& game) {
    return game.activeScene() == "Loading";
}

// Asks for the socket first, as there may be none yet. True means that a socket with the right
// address exists, not that it has connected.
bool LinkSetUp(LinkWorld& game) {
    return game.hasSocket() && game.socket().address() == kSocketUrl;
}

TEST(StartUp, UnreachableServerIsProbedEveryThreeSecondsBehindTheBanner) {
    LinkWorld game;
    game.SetCheck(false);
    game.Boot("Splash");
    // The first probe marks time zero for the waits below.
    ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(kCheck) == 1; }, 5.0));
    // Retries fall at 3, 6 and 9 s, which with the first probe makes 4. The extra 0.1 s keeps the
    // last one clear of the edge.
    game.RunFor(9.1);
    EXPECT_EQ(game.CountRequests(kCheck), 4);
    EXPECT_TRUE(NetworkPreLoader::Inst->IsShown());
    EXPECT_FALSE(Loading::Inst->IsShown());
    // The social SDK is not initialised until the server has answered.
    EXPECT_EQ(game.sdk().initCalls, 0);
    // The wait is game time: a paused game does not probe.
    platform::Time::SetTimeScale(0.f);
    // In running time these 9 s would bring three more probes.
    game.RunFor(9.0);
    EXPECT_EQ(game.CountRequests(kCheck), 4);
    platform::Time::SetTimeScale(1.f);
    game.SetCheck(true);
    // Set together with the check, because the start-up asks for the server choice once the probe
    // succeeds.
    game.SetChoice(LinkWorld::Choice());
    ASSERT_TRUE(game.RunUntil([&] { return LinkSetUp(game); }, 5.0));
    EXPECT_EQ(game.sdk().initCalls, 1);
    EXPECT_TRUE(NetworkPreLoader::Inst->IsShown()) << "the banner stays until the first pong";
}

TEST(StartUp, ServerChoiceAsksWithThePlatformAndTheShortestVersionText) {
    LinkWorld game;
    game.StartUpToLink();
    // Requests are counted by their exact address, so a version written as "1.70" or "1.700000"
    // would give 0 here.
    EXPECT_EQ(game.CountRequests(LinkWorld::ChoiceUrl("android", "1.7")), 1);
    EXPECT_EQ(HalvexConfig::ServerUrl, kSocketUrl);
    EXPECT_EQ(HalvexConfig::RateME_Android, "https://store.test/cricket");
}

TEST(StartUp, ServerChoiceLackingAKeyShowsTheBannerAndRetries) {
    // Each key is removed in a world of its own, so no case can profit from values that an earlier
    // reply filled in.
    for (const char* missing : {"host", "port", "AV", "AFDNV", "RATEME_ANDROID"}) {
        LinkWorld game;
        game.SetCheck(true);
        platform::Json reply = LinkWorld::Choice();
        reply.erase(missing);
        game.SetChoice(reply);
        game.Boot("Splash");
        ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(LinkWorld::ChoiceUrl()) == 1; }, 5.0)) << missing;
        // Two frames for the reply to be handled and the banner to appear.
        game.Step(2);
        EXPECT_TRUE(NetworkPreLoader::Inst->IsShown()) << missing;
        EXPECT_FALSE(LinkSetUp(game)) << missing;
        // Shorter than the 3 s wait, so a second request by now would mean a faster loop.
        game.RunFor(2.5);
        EXPECT_EQ(game.CountRequests(LinkWorld::ChoiceUrl()), 1) << "no 0.1 s loop: " << missing;
        game.SetChoice(LinkWorld::Choice());
        // The retry is due about 3 s after the first request; 2.5 s have passed, so 2 s more are
        // enough. The full reply then sets up the link with exactly one further request.
        EXPECT_TRUE(game.RunUntil([&] { return LinkSetUp(game); }, 2.0)) << missing;
        EXPECT_EQ(game.CountRequests(LinkWorld::ChoiceUrl()), 2) << missing;
    }
}

TEST(StartUp, FailedServerChoiceRetriesEveryThreeSeconds) {
    LinkWorld game;
    game.SetCheck(true);
    game.SetChoiceFailing();
    game.Boot("Splash");
    ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(LinkWorld::ChoiceUrl()) == 1; }, 5.0));
    // Retries at 3 and 6 s, plus the first request, make 3.
    game.RunFor(6.1);
    EXPECT_EQ(game.CountRequests(LinkWorld::ChoiceUrl()), 3);
    EXPECT_TRUE(NetworkPreLoader::Inst->IsShown());
}

TEST(StartUp, MaintenanceWithoutTimeLeftGoesToLoginAndAsksAgain) {
    LinkWorld game;
    game.SetCheck(true);
    // Both values are texts here and a true bool and a number in the next test; the start-up has
    // to accept either form.
    game.SetChoice({{"m_mode", "True"}, {"RemoveAfter", "0"}});
    game.Boot("Splash");
    ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == "Login"; }, 8.0));
    EXPECT_FALSE(TimerController::Inst->isRunningMMR);
    EXPECT_FALSE(LinkSetUp(game));
    // Counted on arrival at the login scene, so that a rise within the next 10 s shows that the
    // start-up still runs behind it.
    const int checks = game.CountRequests(kCheck);
    game.RunFor(10.0);
    EXPECT_GT(game.CountRequests(kCheck), checks) << "the start-up asks again";
    EXPECT_EQ(std::count(game.world().sceneHistory().begin(), game.world().sceneHistory().end(), "Login"), 1)
        << "the login scene is not loaded again while it shows";
    game.SetChoice(LinkWorld::Choice());
    ASSERT_TRUE(game.RunUntil([&] { return LinkSetUp(game); }, 5.0)) << "the start-up never ran again";
}

TEST(StartUp, MaintenanceWithTimeLeftCountsDownOnTheLoginScreenThenProbesAgain) {
    LinkWorld game;
    game.SetCheck(true);
    // 65 s, so that after 5 s the timer reads exactly 01:00 and the minutes part is checked too.
    game.SetChoice({{"m_mode", true}, {"RemoveAfter", 65}});
    game.Boot("Splash");
    ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == "Login"; }, 8.0));
    game.Step(2);
    ASSERT_TRUE(TimerController::Inst->isRunningMMR);
    // The two screens trade places through their scale: maintenance at 1 hides the login screen at
    // 0, and closing it brings the login screen back while the countdown goes on.
    EXPECT_EQ(Maintenance::Inst->transform()->localScale().x, 1.f);
    EXPECT_EQ(LoginScreen::Instance->LoginScreenrect->localScale().x, 0.f);
    game.RunFor(5.0);
    EXPECT_EQ(Maintenance::Inst->timer->text(), "01:00");
    Maintenance::Inst->OnCloseScreen("close");
    EXPECT_EQ(LoginScreen::Instance->LoginScreenrect->localScale().x, 1.f);
    // Changed during the countdown; it is only read when the probe runs again at its end.
    game.SetChoice(LinkWorld::Choice());
    ASSERT_TRUE(game.RunUntil([&] { return !TimerController::Inst->isRunningMMR; }, 70.0));
    // The countdown stops without writing 00:00.
    EXPECT_EQ(Maintenance::Inst->timer->text(), "00:01") << "the text keeps its last value";
    EXPECT_TRUE(game.RunUntil([&] { return LinkSetUp(game); }, 2.0)) << "the probe ran again";
}

// The minimum version and the forced flag that the server sends, and whether they should bring up
// the pop-up.
struct GateCase {
    float minimum;
    bool forced;
    bool popup;
};

// The program's version is 1.7. A minimum of 1.7 passes because equal is enough, 1.8 brings up the
// pop-up, and 1.0 passes even when forced: the flag matters only for a version that is too old.
TEST(StartUp, VersionGateComparesTheVersionAsANumber) {
    for (const GateCase& c : {GateCase{1.7f, false, false}, GateCase{1.8f, false, true}, GateCase{1.8f, true, true},
                              GateCase{1.0f, true, false}}) {
        LinkWorld game;
        game.SetCheck(true);
        game.SetChoice(LinkWorld::Choice(c.minimum, c.forced));
        game.Boot("Splash");
        ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(LinkWorld::ChoiceUrl()) == 1; }, 5.0));
        game.Step(3);
        // The pop-up holds the start-up back, so the link exists exactly when there is no pop-up.
        EXPECT_EQ(LinkSetUp(game), !c.popup) << c.minimum;
        if (!c.popup) continue;
        VersionUpdate& popup = *VersionUpdate::Inst;
        EXPECT_EQ(popup.transform()->localScale().x, 1.f);
        EXPECT_EQ(popup.laterBtn->gameObject()->activeSelf(), !c.forced);
        // A forced update has no "later" button, so the update button moves from x = 300 to the
        // middle.
        EXPECT_EQ(popup.UpdateBtn->anchoredPosition(), (c.forced ? glm::vec2{0.f, 140.f} : glm::vec2{300.f, 140.f}));
        EXPECT_EQ(popup.Title->text(), c.forced ? "Mandatory Version Update" : "New Version Available");
        // The pop-up grows to its full size over time; after 1.1 s it must have arrived.
        game.RunFor(1.1);
        EXPECT_FLOAT_EQ(popup.Popup->localScale().x, 1.f);
        HalvexConfig::Inst->OnButtonClick("update");
        EXPECT_EQ(platform::Device::Instance()->OpenedUrls().back(), "https://store.test/cricket");
        // Opening the store does not let the player past the gate.
        EXPECT_FALSE(LinkSetUp(game));
        if (c.forced) continue;
        HalvexConfig::Inst->OnButtonClick("later");
        // No frame passes between the click and this check: "later" sets up the link within the
        // call.
        EXPECT_TRUE(LinkSetUp(game));
        game.RunFor(0.5);
        EXPECT_LT(popup.Popup->localScale().x, 1.f) << "the pop-up shrinks away";
        EXPECT_EQ(game.activeScene(), "Loading");
        // A second later the stored login is resumed: there is none, so the login scene.
        EXPECT_TRUE(game.RunUntil([&] { return game.activeScene() == "Login"; }, 2.0));
    }
}

TEST(StartUp, AStoredGuestLoginConnectsAtOnceOnAndroidAndASecondLaterOnIos) {
    for (const char* platformName : {"android", "ios"}) {
        const bool ios = std::string(platformName) == "ios";
        LinkWorld game(LinkWorld::Options{.platform = platformName});
        // Written before the boot, since the start-up reads the stored login to decide how to go
        // on.
        platform::Prefs::SetString("SSN", "GUEST");
        game.SetCheck(true);
        // Carries the keys of both platforms, so the platform alone decides which are used. The
        // iOS flag and version are texts and the Android ones are not.
        platform::Json reply = {{"m_mode", false}, {"host", "127.0.0.1"}, {"port", "7443"},
                                {"IV", "1.5"},     {"IFDNV", "false"},    {"RATEME_IOS", "https://store.test/ios"},
                                {"AV", 1.0},       {"AFDNV", false},      {"RATEME_ANDROID", "https://store.test/a"}};
        game.http().SetReply(LinkWorld::ChoiceUrl(platformName), link_test::Ok(reply.dump()));
        game.Boot("Splash");
        ASSERT_TRUE(game.RunUntil([&] { return LinkSetUp(game); }, 6.0)) << platformName;
        // Link set-up and connecting are separate steps: at this point the iOS socket exists but
        // has not been told to connect.
        EXPECT_EQ(game.socket().connectCalls(), ios ? 0 : 1) << platformName;
        game.RunFor(1.05);
        // Exactly 1 on both: the iOS call has come by now, and Android has not connected a second
        // time.
        EXPECT_EQ(game.socket().connectCalls(), 1) << platformName;
        EXPECT_EQ(LoginProcess::Inst->LoginType, "GUEST");
        // The iOS store address stays empty on Android.
        EXPECT_EQ(HalvexConfig::RateME_iOS, ios ? "https://store.test/ios" : "");
    }
}

TEST(StartUp, OtherPlatformsStopAtTheVersionGate) {
    LinkWorld game(LinkWorld::Options{.platform = "desktop"});
    game.SetCheck(true);
    game.SetChoice(LinkWorld::Choice());
    game.Boot("Splash");
    // The desktop does ask for the server choice, so the missing link below comes from the version
    // gate and not from a start-up that never got there.
    ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(LinkWorld::ChoiceUrl()) == 1; }, 5.0));
    game.RunFor(2.0);
    EXPECT_FALSE(LinkSetUp(game));
    EXPECT_EQ(HalvexConfig::deviceTyp, "dec");
}

TEST(StartUp, LostServerReactionFollowsSceneAndUserState) {
    // `banner` is the network banner and `busy` the busy indicator; no case expects both.
    struct Case {
        UserCurSatus state;
        GameMode mode;
        bool banner;
        bool busy;
    };
    // An online game or a challenge needs the server and gets the banner, while a practice game is
    // left alone. The lobby gets the busy indicator, and a logged-out user sees nothing.
    const Case cases[] = {
        {UserCurSatus::None, GameMode::Online, true, false},
        {UserCurSatus::Game, GameMode::Online, true, false},
        {UserCurSatus::Game, GameMode::RTChallenge, true, false},
        {UserCurSatus::Game, GameMode::Practice, false, false},
        {UserCurSatus::Lobby, GameMode::Online, false, true},
        {UserCurSatus::Logout, GameMode::Online, false, false},
    };
    LinkWorld game;
    game.SetCheck(true);
    game.Boot("Splash");
    NetworkPreLoader::Inst->OnNwConnetionSlow();
    EXPECT_FALSE(NetworkPreLoader::Inst->IsShown()) << "nothing in the splash";
    ASSERT_TRUE(game.RunUntil([&] { return InLoading(game); }, 5.0));
    for (const Case& c : cases) {
        // Both are hidden first, so a row that expects nothing is not spoilt by what the row
        // before it showed.
        NetworkPreLoader::Inst->OnNwConnected();
        Loading::Inst->HideLodingIndicator();
        GS::Inst->userCurstate = c.state;
        GS::Inst->gameMode = c.mode;
        NetworkPreLoader::Inst->OnNwConnetionSlow();
        EXPECT_EQ(NetworkPreLoader::Inst->IsShown(), c.banner) << static_cast<int>(c.state);
        EXPECT_EQ(Loading::Inst->IsShown(), c.busy) << static_cast<int>(c.state);
    }
}

}  // namespace
