// The friends window and a chat drawn in the window, from replies as the server sends them: the rows and the
// bubbles are on screen where the windows put them. RENDER_TEST_PICTURES=folder keeps the pictures.
#include <memory>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/GenericWindow.h"
#include "net/SocketEventReceiver.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "social/Buddies.h"
#include "social/Chat.h"
#include "support/GameWorld.h"

namespace render_test {
namespace {

using platform::Json;

class SocialWindows : public GameWindowFixture {
protected:
    void SetUp() override {
        if (!OpenGame()) return;
        GenericWindow::RegisterMethods();
        game_->Boot();
        platform::GameObject* link = platform::GameObject::Create("Receiver");
        platform::DontDestroyOnLoad(link);
        link->AddComponent<SocketEventReceiver>();
        platform::Prefs::SetInt("HELP", 1);
        ASSERT_TRUE(game_->GoTo("Menu"));
        if (!game_->gs().userInfo) game_->gs().userInfo = std::make_shared<Halvex::Cricket::Engine::UserData>();
        game_->gs().userInfo->ID = "me";
        Step(90);
    }
    static void Receive(const Json& message) { SocketEventReceiver::Inst->ReceiveData(message); }
};

TEST_F(SocialWindows, TheBuddyListShowsItsRowsUnderTheTabs) {
    if (!window_) GTEST_SKIP() << "no window";
    ASSERT_TRUE(Buddies::Open());
    Step(40);
    Json rows = Json::array();
    const char* names[] = {"Asha", "Bilal", "Chen", "Dara"};
    for (int i = 0; i < 4; ++i) {
        rows.push_back({{"_id", std::string("u-") + names[i]},
                        {"un", names[i]},
                        {"pp", ""},
                        {"result", {{"run", std::to_string(120 - 25 * i)}, {"wic", std::to_string(9 - 2 * i)}}},
                        {"_io", i % 2 == 0 ? 1 : 0}});
    }
    Receive({{"en", "BLR"}, {"data", rows}});
    Step(90);
    // Four rows of the row colour below the tabs, 76 pixels apart, the first one's middle 294 pixels from the top.
    const platform::Color row{0.1f, 0.2f, 0.34f, 1.f};
    int stripes = 0;
    for (int k = 0; k < 4; ++k) {
        const float y = 720.f - (294.f + 76.f * static_cast<float>(k));
        if (CountNear({400.f, y - 5.f, 80.f, 10.f}, row, 10) > 600) ++stripes;
    }
    EXPECT_EQ(stripes, 4);
    // Below the last row the list is empty.
    EXPECT_LT(CountNear({400.f, 720.f - 600.f, 80.f, 10.f}, row, 10), 50);
    // The chosen tab's name in the selected colour on the tab, the others in the normal one.
    EXPECT_GT(CountNear({560.f, 720.f - 210.f, 160.f, 20.f}, {1.f, 0.8f, 0.f, 1.f}, 40), 100);
}

TEST_F(SocialWindows, AChatShowsTheConversationAsBubblesOnTwoSides) {
    if (!window_) GTEST_SKIP() << "no window";
    ASSERT_TRUE(Chat::Open("u-asha"));
    Step(10);
    Receive({{"en", "MESSAGER"},
             {"oppdata", {{"_id", "u-asha"}, {"un", "Asha"}, {"pp", ""}}},
             {"data", Json::array({{{"to", "me"}, {"msg", "Ready%20when%20you%20are%21"}},
                                   {{"to", "u-asha"}, {"msg", "One%20over%2C%20100%20coins%3F"}},
                                   {{"to", "me"}, {"msg", "Good%20game%20yesterday"}}})}});
    Receive({{"en", "SMR"}, {"sender", "me"}, {"type", "sender"}, {"data", "See%20you%20on%20the%20pitch"}});
    Step(30);
    const platform::Color mine{0.15f, 0.5f, 0.25f, 1.f};
    const platform::Color theirs{0.25f, 0.28f, 0.36f, 1.f};
    EXPECT_GT(CountNear({660.f, 100.f, 500.f, 420.f}, mine, 10), 20000) << "the player's own bubbles at the right";
    EXPECT_GT(CountNear({120.f, 100.f, 500.f, 420.f}, theirs, 10), 20000) << "the partner's at the left";
}

}  // namespace
}  // namespace render_test
