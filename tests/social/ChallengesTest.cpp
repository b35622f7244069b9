// The challenge windows headless: the turn-based tabs and their rows, a reject that the server allows or refuses,
// playing a turn within the balance, the result labels, and the real-time window's refresh.
#include "lobby/MainDashBoard.h"
#include "lobby/UIAlert.h"
#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeRESCell.h"
#include "social/ChallengeTBResController.h"
#include "social/ScreensWorld.h"

using Halvex::Cricket::Engine::GameMode;
using platform::Json;
using social_test::ScreensWorld;

namespace {

// Builds one entry of an MTR list. The bet goes out as text but balls as a number, and days stays
// text because "0" and "00" give different row labels. The opponent is fixed to ravi, so tableId
// is what tells entries apart.
Json Turn(const std::string& table, int balls, const char* days, int bet) {
    return Json{{"type", "3"},
                {"betcoins", std::to_string(bet)},
                {"pp", "images/user_avatar/3.png"},
                {"un", "Ravi"},
                {"score", "24"},
                {"wicket", "1"},
                {"balls", balls},
                {"days", days},
                {"tableId", table},
                {"rUserId", "ravi"}};
}

// Builds one entry of a PLRR list. resultId names the side that the result word belongs to: "lost"
// with resultId "ravi" means that ravi lost and the player won.
Json Result(const char* resultId, const char* result, const char* buddy) {
    return Json{{"type", "1"},         {"betcoins", "250"},  {"rUserId", "ravi"},  {"User_score", "12"},
                {"User_wick", "1"},    {"User_over", "1.0"}, {"rUser_score", "9"}, {"rUser_wick", "2"},
                {"rUser_over", "0.5"}, {"rUser_pp", ""},     {"rUser_un", "Ravi"}, {"resultId", resultId},
                {"result", result},    {"isBuddy", buddy}};
}

// Collects the live rows of a list window in child order, so an index here is the row's place on
// screen. List::Inst must exist. The pointers are borrowed from the scene, so fetch them again
// after a step that may remove rows.
template <class Cell, class List>
std::vector<Cell*> RowsOf() {
    std::vector<Cell*> rows;
    platform::Transform* content = List::Inst->ListParent->transform();
    for (int i = 0; i < content->childCount(); ++i) {
        platform::GameObject* row = content->GetChild(i)->gameObject();
        // A row marked for destruction may still hang under the parent; counting it would spoil
        // the size checks made after a reject.
        if (auto* cell = row->GetComponent<Cell>(); cell && !row->isDestroying()) rows.push_back(cell);
    }
    return rows;
}

class Challenges : public ScreensWorld {
protected:
    // A failed ASSERT leaves this helper but not the test that called it, so a test would still
    // run on into window() with a null Inst.
    void OpenWindow(const char* button) {
        MainDashBoard::Inst->OnButtonClick(button);
        Run(0.6);
        ASSERT_NE(ChallengeController::Inst, nullptr);
    }
    ChallengeController& window() { return *ChallengeController::Inst; }
    std::vector<ChallengeMTCell*> MyTurn() { return RowsOf<ChallengeMTCell, ChallengeMTController>(); }
    std::vector<ChallengeRESCell*> Results() { return RowsOf<ChallengeRESCell, ChallengeTBResController>(); }
};

TEST_F(Challenges, MyTurnRowsTellScoreOversBetAndExpiryAndTooManyStopNewChallenges) {
    OpenWindow("TBC");
    ASSERT_EQ(Sent("MT"), 1u);
    // 14 balls are 2 full overs of 6 and 2 more, hence "2.2"; the "/3" goes with type "3" in the
    // entry.
    Json list = Json::array({Turn("t1", 14, "0", 1000), Turn("t2", 0, "00", 50)});
    Receive("MTR", Json{{"list", list}});
    Run(0.5);
    auto rows = MyTurn();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Over->text(), "2.2/3");
    EXPECT_EQ(rows[1]->Over->text(), "0.0/3");
    EXPECT_EQ(rows[0]->ExpireInfo->text(), "will expire soon");
    // The expiry label goes by the text and not by its numeric value: "0" is about to expire,
    // while "00" is printed as a count of days.
    EXPECT_EQ(rows[1]->ExpireInfo->text(), "00 days remaining");
    EXPECT_EQ(rows[0]->Coins->text(), "<size=65>1,000</size> Coins");
    EXPECT_EQ(rows[0]->Score->text(), "24/1");
    EXPECT_TRUE(window().newChallengsBtn[0]->interactable);

    // The list keeps t1 and t2, so 24 more make 26 entries.
    for (int i = 0; i < 24; ++i) list.push_back(Turn("x" + std::to_string(i), 1, "2", 10));
    // The tab is asked for again before the second reply. The 26 rows counted below also show that
    // the first two were replaced, since otherwise there would be 28.
    window().OnSwitchList("MT");
    Receive("MTR", Json{{"list", list}});
    Run(2.0);
    EXPECT_EQ(MyTurn().size(), 26u);
    EXPECT_FALSE(window().newChallengsBtn[0]->interactable) << "26 waiting challenges are the most";
    EXPECT_FALSE(window().newChallengsBtn[1]->interactable);
}

TEST_F(Challenges, ARejectRemovesOnlyItsRowAndNotOnceTheOpponentHasAccepted) {
    OpenWindow("TBC");
    Receive("MTR",
            Json{{"list", Json::array({Turn("t1", 6, "1", 10), Turn("t2", 6, "1", 10), Turn("t3", 6, "1", 10)})}});
    Run(0.5);
    // Index 1 is t2, the middle row, so that a removal leaves one row before it and one after it
    // to check.
    MyTurn()[1]->BtnAction("reject");
    UIAlert::Inst->OnButtonClick("OK");
    ASSERT_EQ(Sent("CAC"), 1u);
    EXPECT_EQ(Last("CAC"), (Json{{"tableId", "t2"}}));
    Receive("CACR", Json{{"oppturn", "false"}, {"tableId", "t9"}});
    game.world().Step();
    EXPECT_EQ(MyTurn().size(), 3u) << "another table's answer removes nothing";

    // The stray answer did not settle the matter, so t2 is rejected and confirmed once more before
    // its own answer comes.
    MyTurn()[1]->BtnAction("reject");
    UIAlert::Inst->OnButtonClick("OK");
    Receive("CACR", Json{{"oppturn", "false"}, {"tableId", "t2"}});
    game.world().Step();
    auto rows = MyTurn();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]->tableID, "t3");
    // CellID counts from zero: t3 had 2 and takes over 1 from the removed t2.
    EXPECT_EQ(rows[1]->CellID, 1) << "the rows after it move up";

    rows[1]->BtnAction("reject");
    UIAlert::Inst->OnButtonClick("OK");
    // The tableId matches this time, so it is oppturn "true" alone that keeps the row.
    Receive("CACR", Json{{"oppturn", "true"}, {"tableId", "t3"}});
    game.world().Step();
    EXPECT_EQ(MyTurn().size(), 2u) << "an accepted challenge stays";
}

TEST_F(Challenges, PlayingATurnStartsItWhenTheBetFitsTheBalance) {
    OpenWindow("TBC");
    // The two bets sit on either side of the limit: the balance is 1000, so 1001 is one coin too
    // much and 1000 just fits.
    Receive("MTR", Json{{"list", Json::array({Turn("t1", 6, "1", 1001), Turn("t2", 6, "1", 1000)})}});
    Run(0.5);
    MyTurn()[0]->BtnAction("play");
    // The request goes to the server even for the bet that is too high; the balance check holds
    // back just the local start of the game.
    EXPECT_EQ(Sent("MTS"), 1u);
    EXPECT_NE(game.gs().gameMode, GameMode::TBChallenge) << "a bet above the balance starts nothing here";
    MyTurn()[1]->BtnAction("play");
    EXPECT_EQ(Last("MTS"), (Json{{"tableId", "t2"}, {"ID", "me"}}));
    EXPECT_EQ(game.gs().gameMode, GameMode::TBChallenge) << "the whole balance may be bet";
    // The overs come from the entry's type, "3", as the "/3" in the row's over text does.
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 3);
    EXPECT_EQ(game.gs().CurBetCoin, "1000");
}

TEST_F(Challenges, ResultRowsLabelBothSidesAndARematchBetsTheRowsCoins) {
    OpenWindow("TBC");
    window().OnSwitchList("GR");  // still refused: the my-turn list is being asked for
    Receive("MTR", Json{{"list", Json::array()}});
    Run(0.2);
    // The same call goes through now, because the MTR reply, though empty, ended the request that
    // was blocking the tabs.
    window().OnSwitchList("GR");
    EXPECT_EQ(Last("PLR"), (Json{{"gt", 2}}));
    // One result entry and the two labels expected for it; an empty label means that side shows
    // nothing.
    struct Case {
        const char* resultId;
        const char* result;
        const char* user;
        const char* opp;
    };
    // A win or a loss puts WINNER on one side: "me" with "lost" and "ravi" with "win" both give it
    // to the opponent. A reject marks the side that resultId names, while tie and expired mark
    // both sides whoever is named.
    const Case cases[] = {{"me", "win", "WINNER", ""},      {"me", "tie", "TIE", "TIE"},
                          {"me", "reject", "REJECT", ""},   {"me", "lost", "", "WINNER"},
                          {"ravi", "win", "", "WINNER"},    {"ravi", "expired", "EXPIRED", "EXPIRED"},
                          {"ravi", "reject", "", "REJECT"}, {"ravi", "lost", "WINNER", ""}};
    Json list = Json::array();
    for (const Case& c : cases) list.push_back(Result(c.resultId, c.result, "false"));
    Receive("PLRR", Json{{"list", list}});
    Run(1.0);
    const auto rows = Results();
    ASSERT_EQ(rows.size(), std::size(cases));
    // Row i belongs to case i, since rows keep the order of the reply; the size check above keeps
    // both indexes in range.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].resultId) + " " + cases[i].result);
        EXPECT_EQ(rows[i]->UserRes->text(), cases[i].user);
        EXPECT_EQ(rows[i]->OppRes->text(), cases[i].opp);
    }
    EXPECT_EQ(rows[0]->UserScore->text(), "12/1");
    EXPECT_EQ(rows[0]->OppOver->text(), "0.5/1");
    EXPECT_TRUE(rows[0]->adAsBuddyBtn->interactable);
    EXPECT_FALSE(rows[0]->adAsBuddyBtnL->gameObject()->activeSelf());
    // A different bet is set first, so the 250 found after the rematch can have come from the row
    // alone.
    game.gs().CurBetCoin = "5000";
    rows[0]->BtnAction("rematch");
    EXPECT_EQ(Last("REMATCH"), (Json{{"rUserId", "ravi"}, {"type", "1"}, {"coins", "250"}, {"gt", 2}}));
    EXPECT_EQ(game.gs().CurBetCoin, "250");
    EXPECT_EQ(game.gs().gameMode, GameMode::TBChallenge);
}

TEST_F(Challenges, TheRealTimeWindowAsksForResultsAndItsRefreshEmptiesTheListFirst) {
    OpenWindow("RTC");
    EXPECT_EQ(Sent("MT"), 0u);
    ASSERT_EQ(Sent("PLR"), 1u);
    // gt tells the two kinds of results apart in the request: 2 from the turn-based window, 3 from
    // this one.
    EXPECT_EQ(Last("PLR"), (Json{{"gt", 3}}));
    Receive("PLRR", Json{{"list", Json::array({Result("me", "win", "true")})}});
    Run(0.3);
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_FALSE(Results()[0]->rematchBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Results()[0]->adAsBuddyBtnL->interactable) << "already a buddy";
    window().LoadRealTimeChallengeResult();
    window().LoadRealTimeChallengeResult();
    // One request from opening and two from the calls above make 3.
    EXPECT_EQ(Sent("PLR"), 3u) << "the refresh has no guard";
    // Two requests get a single reply here. Two rows at the end mean the old one was cleared; had
    // it stayed there would be three.
    Receive("PLRR", Json{{"list", Json::array({Result("me", "tie", "false"), Result("me", "win", "false")})}});
    Run(0.5);
    EXPECT_EQ(Results().size(), 2u) << "the new results replace the old";
}

}  // namespace
