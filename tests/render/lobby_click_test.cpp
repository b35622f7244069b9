// The lobby in the window: a mouse click on the dashboard's one-over practice card opens the toss against the
// robot; clicks on its buttons make the call (and the choice after a won toss) and the game arrives in the match
// scene. On the live matchmaking screen a click on the friends button opens the grid of online friends. A pop-up's
// shade dims the whole dashboard, and the more-games pop-up without a list says so. The header's coin is round. A
// friend's play-request card shows his picture and its mode line reads on it.
#include <memory>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/GS.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/MainDashBoard.h"
#include "lobby/MoreGames.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/OnlineFrndCell.h"
#include "lobby/TossSelectionPool.h"
#include "net/HalvexConfig.h"
#include "net/NetServices.h"
#include "net/SocketEventReceiver.h"
#include "platform/crypto/Base64.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/web/FakeHttp.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

// Window coordinates: origin top-left, y down.
void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

class LobbyWindow : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame()) return;
        game_->Boot();
        platform::Prefs::SetInt("HELP", 1);  // no first-run welcome over the cards
        ASSERT_TRUE(game_->GoTo("Menu"));
        Step(90);
    }
};

TEST_F(LobbyWindow, ClickingThePracticeCardReachesTheMatchScene) {
    if (!window_) GTEST_SKIP() << "no window";
    // The third card of the mode list ("PRACTICE 1 OVER") sits at x 540..770, y 205..535 of the window.
    Click(655, 380);
    Step(60);
    EXPECT_EQ(world().activeScene(), "Menu") << "the toss against the robot comes first";
    // "HEADS" at x 370..610, y 480..560; after a won toss "BATTING" takes its place.
    Click(490, 520);
    for (int i = 0; i < 900 && world().activeScene() != "Cricket"; ++i) {
        Step();
        if (i % 60 == 59) Click(490, 520);
    }
    EXPECT_EQ(world().activeScene(), "Cricket");
    EXPECT_EQ(game_->gs().gameMode, Halvex::Cricket::Engine::GameMode::Practice);
    EXPECT_EQ(game_->gs().curInningInfo->targetOvers, 1);
}

TEST_F(LobbyWindow, TheFriendsButtonOpensTheGridOfOnlineFriends) {
    if (!window_) GTEST_SKIP() << "no window";
    platform::GameObject::Create("Receiver")->AddComponent<SocketEventReceiver>();
    game_->gs().CurBetCoin = "100";
    TossSelectionPool::Inst->StartLiveMatch(1);  // the bet screen's hand-over
    Step(60);
    // "FRIENDS" at x 330..610, y 96..160; "GLOBAL" beside it.
    const platform::Color friendsBlue{0.06f, 0.32f, 0.62f, 1.f};
    EXPECT_GT(CountNear({340, 720 - 150, 260, 40}, friendsBlue), 5000) << "the friends button is drawn";
    Click(470, 128);
    Step(2);
    ASSERT_EQ(game_->SentWithCode("HSFC").size(), 1u);
    platform::Json list = platform::Json::array();
    for (const char* name : {"Ravi", "Meera", "Arjun"}) list.push_back({{"un", name}, {"id", name}, {"pp", ""}});
    SocketEventReceiver::Inst->ReceiveData({{"en", "OFL"}, {"data", {{"list", list}}}});
    Step(90);
    const std::vector<OnlineFrndCell*> tiles = OnLineFBFrndz::Inst->Cells();
    ASSERT_EQ(tiles.size(), 3u);
    // Tiles 1 and 3 in the left column (x 35..415 of the 800-wide view), 2 in the right, rows of 100 from the top
    // of the grid (y 180 above the centre).
    EXPECT_GT(CountNear({250, 720 - 280, 200, 60}, friendsBlue), 5000) << "the first tile";
    EXPECT_GT(CountNear({880, 720 - 280, 140, 60}, friendsBlue), 4000) << "the second tile";
    EXPECT_GT(CountNear({250, 720 - 380, 200, 60}, friendsBlue), 5000) << "the third tile";
    EXPECT_LT(CountNear({880, 720 - 380, 140, 60}, friendsBlue), 100) << "no fourth tile";
    // A click on the second tile asks whether Meera can be invited.
    Click(1000, 250);
    Step(2);
    ASSERT_EQ(game_->SentWithCode("FR").size(), 1u);
    EXPECT_EQ(game_->SentWithCode("FR")[0]["data"]["rUserId"], "Meera");
}

TEST_F(LobbyWindow, APopUpsShadeDimsTheWholeDashboardAndAnEmptyMoreGamesSaysWhy) {
    if (!window_) GTEST_SKIP() << "no window";
    HalvexConfig::MoreApps_Android.clear();  // no server: no list
    // Window points (y down) inside RATE US, FEEDBACK, the header's coin and the first mode card, clear of the box.
    const int points[][2] = {{1000, 625}, {1185, 630}, {420, 30}, {100, 300}};
    Pixel before[4];
    for (int i = 0; i < 4; ++i) before[i] = At(points[i][0], 720 - points[i][1]);
    MainDashBoard::Inst->OnButtonClick("MG");
    Step(60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Pixel after = At(points[i][0], 720 - points[i][1]);
        EXPECT_LE(after.r + after.g + after.b, (before[i].r + before[i].g + before[i].b) / 2) << "under the shade";
    }
    // The message stands in the middle of the list's view (x 330..950, y 170..570).
    const platform::Color view{0.03f, 0.05f, 0.09f, 1.f};
    EXPECT_GT(CountNotNear({340, 720 - 380, 600, 50}, view, 60), 1000) << "the message is drawn";
}

TEST_F(LobbyWindow, TheHeadersCoinIsRound) {
    if (!window_) GTEST_SKIP() << "no window";
    // The coin beside the balance: 44 across, centred at x 420, y 50 of the window (y down).
    const platform::Color gold{1.f, 0.8f, 0.f, 1.f};
    EXPECT_TRUE(At(420, 720 - 50).Near(gold, 20)) << "the coin's middle";
    for (const int dx : {-20, 20}) {
        for (const int dy : {-20, 20}) {
            EXPECT_FALSE(At(420 + dx, 720 - 50 - dy).Near(gold, 60)) << "the corner " << dx << "," << dy;
        }
    }
}

TEST_F(LobbyWindow, APlayRequestCardShowsTheSendersPicture) {
    if (!window_) GTEST_SKIP() << "no window";
    auto http = std::make_shared<platform::FakeHttp>();
    NetServices::SetHttp(http);
    // A 4x4 orange picture.
    http->SetReply(
        "https://pictures.example/ravi.png",
        {200, *platform::Base64Decode("iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGN4ViECRwzEcQBm"
                                      "shch7bOy7QAAAABJRU5ErkJggg==")});
    FrndReqAlertBox::Inst->ShowAlert(
        {{"comp", {{"_id", "u-ravi"}, {"pp", "https://pictures.example/ravi.png"}, {"un", "Ravi"}}},
         {"gt", "1"},
         {"type", "1"},
         {"coins", "100"}});
    for (int i = 0; i < 40; ++i) {
        Step();
        NetServices::PumpAll();
    }
    // The card at the top right (x 820..1260, y 120..350 of the window), its picture at x 840..920, y 170..250.
    const platform::Color orange{230.f / 255.f, 120.f / 255.f, 20.f / 255.f, 1.f};
    EXPECT_GT(CountNear({845, 720 - 245, 70, 70}, orange), 4500) << "the sender's picture";
    // The mode line "Mode : Play Live Challenge" is centred at x 1090, y 225: all of it reads on the dark card, so
    // its ink is centred there too (with an unreadable "Mode : " the ink would start some 30 pixels right of it).
    const platform::Color card{0.08f, 0.12f, 0.2f, 1.f};
    const platform::Rect ink = InkBox({940, 720 - 237, 300, 24}, card);
    ASSERT_GT(ink.width, 150.f) << "the mode line is drawn";
    EXPECT_NEAR(ink.x + ink.width / 2.f, 1090.f, 6.f)
        << "the line's ink from x " << ink.x << " to " << ink.x + ink.width;
}

}  // namespace
}  // namespace render_test
