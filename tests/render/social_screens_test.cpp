// The kit editor, a profile and a leaderboard drawn in the window from replies as the server sends them: the
// preview wears the picked kit, the statistics and the ranked rows are on screen. RENDER_TEST_PICTURES=folder
// keeps the pictures.
#include <memory>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/LobbyCalls.h"
#include "net/SocketEventReceiver.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "social/AvatarScreen.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

using platform::Json;

// Boots the game into the Menu with a known player, then lets each test open a screen and hand it
// a reply through Receive, which calls the receiver directly with no connection. The tests then
// run frames and count pixels in rectangles given as x, y, width and height, with y measured from
// the bottom of the window.
class SocialScreens : public GameWindowFixture {
protected:
    void SetUp() override {
        // Without a window the set-up stops here, and each test skips itself on the same condition
        // before it touches the game.
        if (!OpenGame()) return;
        game_->Boot();
        platform::Prefs::SetInt("HELP", 1);
        // Adds a receiver only when there is none yet. It has to be kept across scene loads,
        // because GoTo below changes the scene and Receive goes through Inst.
        if (SocketEventReceiver::Inst == nullptr) {
            platform::GameObject* link = platform::GameObject::Create("Receiver");
            platform::DontDestroyOnLoad(link);
            link->AddComponent<SocketEventReceiver>();
        }
        ASSERT_TRUE(game_->GoTo("Menu"));
        // The same id is used to open the profile and marks the second leaderboard row, so both
        // are about this player.
        game_->gs().userInfo->ID = "me";
        game_->gs().userInfo->name = "Asha";
        game_->gs().CoinsCount = 2500;
        Step(90);
    }
    static void Receive(const Json& message) { SocketEventReceiver::Inst->ReceiveData(message); }
};

TEST_F(SocialScreens, TheKitEditorShowsThePickOnThePreviewAndTheCatalogueInItsGrid) {
    if (!window_) GTEST_SKIP() << "no window";
    // The screen is opened before the reply is handed over, so that it is there to take it.
    ASSERT_TRUE(LobbyCalls::LoadScreen("PC", "PlayercstmzPrefb"));
    Step(10);
    const char* dress[] = {"#1565C0", "#C62828", "#2E7D32", "#F9A825", "#6A1B9A", "#212121"};
    // Holds five arrays in a fixed order: shirt colours, patterns, then the c, a and s items. The
    // picks in pdc and pdcid follow the same order, so d1 goes with #1565C0 and p2 with "2".
    Json list = Json::array();
    Json colours = Json::array();
    // The first two colours are owned and free, the other four cost 500. The one picked later,
    // index 1, is an owned one.
    for (int i = 0; i < 6; ++i)
        colours.push_back({{"_id", "d" + std::to_string(i + 1)},
                           {"code", dress[i]},
                           {"isPurchased", i < 2 ? "true" : "false"},
                           {"price", i < 2 ? "0" : "500"}});
    list.push_back(colours);
    Json patterns = Json::array();
    for (int i = 1; i <= 4; ++i)
        patterns.push_back({{"_id", "p" + std::to_string(i)},
                            {"code", ""},
                            {"isPurchased", i == 1 ? "true" : "false"},
                            {"price", "750"}});
    list.push_back(patterns);
    // Two owned items for each remaining array, told apart by the prefix of their ids: c1 and c2,
    // a1 and a2, s1 and s2.
    for (const char* prefix : {"c", "a", "s"})
        list.push_back(Json::array(
            {{{"_id", std::string(prefix) + "1"}, {"code", "#FFFFFF"}, {"isPurchased", "true"}, {"price", "0"}},
             {{"_id", std::string(prefix) + "2"}, {"code", "#212121"}, {"isPurchased", "true"}, {"price", "0"}}}));
    Receive({{"en", "AVDR"},
             {"data",
              {{"list", list},
               {"pdc", Json::array({"#1565C0", "2", "#FFFFFF", "#212121", "#E0AC69"})},
               {"pdcid", Json::array({"d1", "p2", "c1", "a2", "s1"})}}}});
    Step(5);
    // Category 0 is chosen first, so index 1 in the next call means the second entry of the first
    // array, #C62828. The reply had the player in #1565C0, so red on the preview comes from the
    // pick and not from the saved kit.
    PlayerCustomization::Inst->OnBtnClick(0);
    PlayerCustomization::Inst->OnSelectColor(1);  // the red shirt
    Step(30);
    const platform::Color red = GS::HascodeToColor("#C62828");
    EXPECT_GT(CountNear({150.f, 260.f, 200.f, 190.f}, red, 14), 5000) << "the preview's shirt in the picked red";
    // The fifth colour is neither owned nor picked, so finding it shows that the grid draws the
    // colours still for sale too.
    EXPECT_GT(CountNear({500.f, 120.f, 620.f, 380.f}, GS::HascodeToColor("#6A1B9A"), 14), 3000) << "the swatches";
}

TEST_F(SocialScreens, AProfileShowsThePlayersStatistics) {
    if (!window_) GTEST_SKIP() << "no window";
    game_->gs().PrevScreen = Halvex::Cricket::Engine::UIScreen::Dashboard;
    ASSERT_TRUE(ProfileScreen::Open("me"));
    Step(10);
    // The numbers and the flags are sent as strings, "false" included.
    Receive({{"en", "INFOR"},
             {"data",
              {{"un", "Asha"},
               {"pp", ""},
               {"wick", "14"},
               {"run", "321"},
               {"win", "5"},
               {"nmp", "9"},
               {"hro", "7.5"},
               {"ba", "35.6"},
               {"six", "3"},
               {"four", "12"},
               {"be", "6.1"},
               {"AF", "false"},
               {"ME", "false"},
               {"BL", "false"},
               {"RE", "false"}}}});
    Step(30);
    // Counts the pixels that differ from the panel's dark green. This shows that something is
    // written there, not that the figures are right.
    EXPECT_GT(CountNotNear({700.f, 90.f, 400.f, 380.f}, {0.03f, 0.14f, 0.08f, 1.f}, 30), 1000)
        << "the statistics' text";
}

TEST_F(SocialScreens, ALeaderboardRanksItsRows) {
    if (!window_) GTEST_SKIP() << "no window";
    ASSERT_TRUE(LobbyCalls::LoadScreen("Leaderboard", "LeaderBoardPrebf"));
    Step(45);
    Json rows = Json::array();
    const char* names[] = {"Ravi", "Asha", "Chen", "Dara", "Elif"};
    const char* ids[] = {"ravi", "me", "chen", "dara", "elif"};
    // The runs fall from 420 to 180 in steps of 60, so the rows arrive already ranked. The player
    // is the second row, which agrees with position "2" in the reply.
    for (int i = 0; i < 5; ++i)
        rows.push_back({{"_id", ids[i]},
                        {"un", names[i]},
                        {"pp", ""},
                        {"result", {{"run", std::to_string(420 - 60 * i)}}},
                        {"Message", i != 1 ? "true" : "false"}});
    Receive({{"en", "LBF"}, {"type", "run"}, {"data", rows}, {"UserData", {{"position", "2"}}}});
    Step(90);
    const platform::Color row{0.04f, 0.16f, 0.3f, 1.f};
    int stripes = 0;
    // Turns distances from the top into y from the bottom: row 0 is at 720 - 198 = 522 and row 4
    // at 720 - 526 = 194.
    for (int k = 0; k < 5; ++k) {
        // Row k's middle, between the name and the value (the list starts at y 160 of 720).
        const float y = 720.f - (198.f + 82.f * static_cast<float>(k));
        // The strip is 200 by 10, or 2000 pixels, so three quarters of it must have the row
        // colour. Stripes are counted rather than checked one by one, so a failure says how many
        // rows were found.
        if (CountNear({400.f, y - 5.f, 200.f, 10.f}, row, 12) > 1500) ++stripes;
    }
    EXPECT_EQ(stripes, 5);
}

TEST_F(SocialScreens, TheProfilesEditorShowsTheStockAvatarsInItsGrid) {
    if (!window_) GTEST_SKIP() << "no window";
    game_->gs().PrevScreen = Halvex::Cricket::Engine::UIScreen::Dashboard;
    ASSERT_TRUE(ProfileScreen::Open("me"));
    Step(10);
    ProfileScreen::Inst->OnButotnClick("edit");
    Step(10);
    // Stops here if the edit button didn't open the avatar screen, as the reply below is meant for
    // it.
    ASSERT_NE(AvatarScreen::Inst, nullptr);
    Json avatars = Json::array();
    // Seven is more than one row of five holds, so the grid has to wrap.
    for (int i = 0; i < 7; ++i) {
        avatars.push_back({{"_id", std::to_string(i)}, {"AvatarImage", "avatars/" + std::to_string(i) + ".png"}});
    }
    Receive({{"en", "AVATARR"}, {"data", avatars}});
    Step(60);
    // Seven light tiles, five in the first row and two in the second (the grid's top at y 500 of 720).
    EXPECT_GT(CountNear({560.f, 330.f, 620.f, 270.f}, {0.92f, 0.92f, 0.92f, 1.f}, 20), 40000) << "the tiles";
    EXPECT_GT(CountNotNear({80.f, 180.f, 420.f, 140.f}, {0.03f, 0.14f, 0.08f, 1.f}, 30), 5000) << "the name field";
}

}  // namespace
}  // namespace render_test
