// The quests window headless: the first request, the rows and their bars, the claim (sent once, the list emptied
// until the next list) and the tab guard and badges.
#include "core/CricketEventManager.h"
#include "lobby/MainDashBoard.h"
#include "social/DailyQuestController.h"
#include "social/LifeTimeQuestController.h"
#include "social/QuestCell.h"
#include "social/QuestController.h"
#include "social/ScreensWorld.h"

using platform::Json;
using social_test::ScreensWorld;

namespace {

// A quest as the server lists it. The title and "status" text stay the same whatever the numbers
// are, so a bar can only be right if it comes from "user_count" and "count".
Json Quest(const char* id, int count, int done, const char* claim) {
    return Json{{"_id", id},      {"title", "Hit 10 sixes"}, {"status", "4 of 10"},
                {"count", count}, {"user_count", done},      {"bonus", "500"},
                {"key", "six"},   {"disable", "false"},      {"claim", claim}};
}

class Quests : public ScreensWorld {
protected:
    // Opens the window as the player would, from the dashboard. The first request is already out
    // when a test starts, and it stays unanswered until the test calls Daily.
    void SetUp() override {
        ScreensWorld::SetUp();
        MainDashBoard::Inst->OnButtonClick("QUEST");
        Run(0.6);
        ASSERT_NE(QuestController::Inst, nullptr);
    }
    QuestController& window() { return *QuestController::Inst; }
    // The daily rows in list order, without those marked for destruction. That filter lets a test
    // see the list as empty right after a claim.
    std::vector<QuestCell*> Rows() {
        std::vector<QuestCell*> rows;
        platform::Transform* content = DailyQuestController::Inst->ListParent->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            platform::GameObject* row = content->GetChild(i)->gameObject();
            if (auto* cell = row->GetComponent<QuestCell>(); cell && !row->isDestroying()) rows.push_back(cell);
        }
        return rows;
    }
    // Answers a daily request; here "type" sits inside "data", next to the rows.
    void Daily(Json rows) { Receive("QUESTSR", Json{{"type", "daily"}, {"array", std::move(rows)}}); }
};

TEST_F(Quests, OpeningAsksForTheDailyQuestsOnceAndFillsTheirBars) {
    ASSERT_EQ(Sent("QUESTS"), 1u);
    EXPECT_EQ(Last("QUESTS"), (Json{{"type", "daily"}}));
    // The three bars are 4 / 10 = 0.4, 9 / 5 = 1.8 held at 1, and 3 / 0, which must give 0 without
    // dividing.
    Daily(Json::array({Quest("q1", 10, 4, "false"), Quest("q2", 5, 9, "true"), Quest("q3", 0, 3, "false")}));
    // The bars are read after 1.5 s, and the first one with a small tolerance.
    Run(1.5);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0]->slider->fillAmount(), 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(rows[1]->slider->fillAmount(), 1.f) << "more than the count shows full";
    EXPECT_FLOAT_EQ(rows[2]->slider->fillAmount(), 0.f) << "a count of 0 shows an empty bar";
    // btnClaimTilt shows on the row whose "claim" is "false" and is hidden on the one that can be
    // claimed.
    EXPECT_TRUE(rows[0]->btnClaimTilt->gameObject()->activeSelf());
    EXPECT_FALSE(rows[1]->btnClaimTilt->gameObject()->activeSelf());
    EXPECT_EQ(rows[0]->CoinsTxt->text(), "500");
    EXPECT_TRUE(window().iscanSwitchList);
}

TEST_F(Quests, AClaimIsSentOnceAndEmptiesTheListUntilTheNextList) {
    Daily(Json::array({Quest("q1", 5, 5, "true"), Quest("q2", 5, 1, "false")}));
    Run(0.5);
    Rows()[0]->OnClaim();
    // A single frame is enough for the claim to go out and the rows to go.
    game.world().Step();
    ASSERT_EQ(Sent("CLAIM"), 1u);
    EXPECT_EQ(Last("CLAIM"), (Json{{"id", "q1"}}));
    EXPECT_TRUE(Rows().empty()) << "no row is left to claim again";
    EXPECT_EQ(Sent("QUESTS"), 1u) << "the client asks for nothing by itself";
    Daily(Json::array({Quest("q2", 5, 1, "false")}));
    Run(0.5);
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(Quests, TabsWaitForTheListAndTheBadgesFollowTheCounters) {
    window().OnSwitchList("1");
    EXPECT_EQ(Sent("QUESTS"), 1u) << "the daily list is still being asked for";
    // Even an empty list counts as the answer and opens the tabs again.
    Daily(Json::array());
    Run(0.2);
    window().OnSwitchList("1");
    ASSERT_EQ(Sent("QUESTS"), 2u);
    EXPECT_EQ(Last("QUESTS"), (Json{{"type", "lifetime"}}));
    EXPECT_EQ(DailyQuestController::Inst->transform()->localScale().x, 0.f);
    EXPECT_EQ(LifeTimeQuestController::Inst->transform()->localScale().x, 1.f);
    // A counter of 0 hides its badge and empties the text, while 3 shows both.
    Receive("CNC", Json{{"dqc", 0}, {"lqc", 3}, {"mtc", 0}, {"cptdc", 0}, {"fmc", 0}});
    EXPECT_FALSE(window().DQNotific->activeSelf());
    EXPECT_EQ(window().DQNotificCountTxt->text(), "");
    EXPECT_TRUE(window().LQNotific->activeSelf());
    EXPECT_EQ(window().LQNotificCountTxt->text(), "3");
    // The lifetime request made above never gets an answer, so only the time-out can raise the
    // flag.
    Run(26.0);
    EXPECT_TRUE(window().iscanSwitchList) << "without an answer the tabs open again after 25 s";
}

}  // namespace
