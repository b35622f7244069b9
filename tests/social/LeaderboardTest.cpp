// The leaderboard window headless: the first board, the ranked rows with the player's own, the two tab groups
// and the time-out.
#include "lobby/UIHeader.h"
#include "social/Leaderboard.h"
#include "social/LeaderboardCell.h"
#include "social/ScreensWorld.h"

using platform::Json;
using social_test::ScreensWorld;

namespace {

// One row in the server's shape. "wic" is always 2, and "Message" is left out entirely when no
// message is given, which is a different case from the text "false".
Json Entry(const char* id, const char* name, int runs, const char* message = nullptr) {
    Json e{{"_id", id}, {"pp", "images/user_avatar/1.png"}, {"un", name}, {"result", {{"run", runs}, {"wic", 2}}}};
    if (message) e["Message"] = message;
    return e;
}

class Boards : public ScreensWorld {
protected:
    // The base set-up has to come first, as it boots the game and loads the scene the header lives
    // in. A failed ASSERT here keeps the test body from running, so window() can dereference Inst.
    void SetUp() override {
        ScreensWorld::SetUp();
        UIHeader::Inst->OnButtonClick(4);
        Run(0.6);
        ASSERT_NE(Leaderboard::Inst, nullptr);
    }
    Leaderboard& window() { return *Leaderboard::Inst; }
    // Reads a board's rows from the children of its list, so the result keeps their order on
    // screen. Children without a LeaderboardCell are passed over.
    std::vector<LeaderboardCell*> Rows(Leaderboard::Board board) {
        std::vector<LeaderboardCell*> rows;
        platform::Transform* content = window().boards[board]->ListParent->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            platform::GameObject* row = content->GetChild(i)->gameObject();
            // A row marked for destruction can still be a child of the list, so it must not count
            // as shown.
            if (auto* cell = row->GetComponent<LeaderboardCell>(); cell && !row->isDestroying()) rows.push_back(cell);
        }
        return rows;
    }
    // A tab counts as selected by the colour of its label.
    bool Selected(int tab) {
        return window().Buttons[static_cast<std::size_t>(tab)].Lbl->color == window().SelectedColor;
    }
};

TEST_F(Boards, OpeningShowsTheFriendsRunsBoardWithThePlayersOwnRowAndPosition) {
    ASSERT_EQ(Sent("FRIENDS"), 1u);
    EXPECT_EQ(Sent("GLOBAL"), 0u);
    EXPECT_EQ(Last("FRIENDS"), (Json{{"type", "run"}}));
    // One tab of each group is lit: 0 for friends and 2 for runs.
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(Selected(tab), tab == 0 || tab == 2) << "tab " << tab;
    SocketEventReceiver::Inst->ReceiveData(Json{
        {"en", "LBF"},
        {"type", "run"},
        {"data",
         Json::array({Entry("ravi", "Ravi", 120, "true"), Entry("me", "Asha", 80), Entry("zoe", "Zoe", 95, "false")})},
        {"UserData", {{"position", "2"}}}});
    Run(0.5);
    const auto rows = Rows(Leaderboard::FriendRun);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(window().PositionTxt->text(), "2");
    EXPECT_EQ(rows[0]->RowID->text(), "1");
    EXPECT_EQ(rows[2]->RowID->text(), "3") << "ranks count in the order sent";
    EXPECT_EQ(rows[0]->ValueTxt->text(), "120");
    // The row is the player's own by its id "me", so "You" replaces the name "Asha" that was sent.
    EXPECT_EQ(rows[1]->Name->text(), "You");
    EXPECT_EQ(rows[1]->Name->color, window().SelColor);
    EXPECT_EQ(rows[0]->Name->text(), "Ravi");
    EXPECT_TRUE(rows[0]->MsgBtn->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->MsgBtn->gameObject()->activeSelf()) << "no \"Message\": no message button";
    EXPECT_FALSE(rows[2]->MsgBtn->gameObject()->activeSelf());
    EXPECT_TRUE(game.gs().isCanTouchUI) << "the first board gives touch back to the lobby";
}

TEST_F(Boards, TheTwoTabGroupsPickTheBoardAndTheShownTabAsksNothing) {
    // The opening request has to be answered first, or the tab guard would swallow the switches
    // below.
    SocketEventReceiver::Inst->ReceiveData(
        Json{{"en", "LBF"}, {"type", "run"}, {"data", Json::array()}, {"UserData", {{"position", "0"}}}});
    Run(0.2);
    window().OnSwitchList("frnd");
    EXPECT_EQ(Sent("FRIENDS"), 1u);
    // Only the kind of board changes here: the request still goes out as "FRIENDS".
    window().OnSwitchList("wkt");
    EXPECT_EQ(Last("FRIENDS"), (Json{{"type", "wic"}}));
    window().OnSwitchList("glob");
    EXPECT_EQ(Sent("GLOBAL"), 0u) << "the wickets board is still being asked for";
    SocketEventReceiver::Inst->ReceiveData(
        Json{{"en", "LBF"}, {"type", "wic"}, {"data", Json::array()}, {"UserData", {{"position", "0"}}}});
    Run(0.2);
    window().OnSwitchList("glob");
    EXPECT_EQ(Last("GLOBAL"), (Json{{"type", "wic"}}));
    EXPECT_TRUE(Selected(1));
    EXPECT_TRUE(Selected(3));
    EXPECT_FALSE(Selected(0));
    SocketEventReceiver::Inst->ReceiveData(
        Json{{"en", "LBG"}, {"type", "wic"}, {"data", Json::array()}, {"UserData", {{"position", "4"}}}});
    Run(0.2);
    window().OnSwitchList("coin");
    EXPECT_EQ(Last("GLOBAL"), (Json{{"type", "coin"}}));
    // Boards are shown and hidden by their scale, 1 or 0.
    EXPECT_EQ(window().boards[Leaderboard::GlobCoins]->transform()->localScale().x, 1.f);
    EXPECT_EQ(window().boards[Leaderboard::GlobWicket]->transform()->localScale().x, 0.f);
    // 26 s passes the 25 s limit for the unanswered coins request. The last reply carried position
    // "4", so the "0" cannot be left over from it.
    Run(26.0);
    EXPECT_EQ(window().PositionTxt->text(), "0") << "no answer in 25 s";
    EXPECT_TRUE(window().isCanSwitchList);
}

}  // namespace
