// The lobby scene headless: the dashboard's start-up checks, its button guard and mode starters, the message box
// kinds, the free-coin box count-down and the yes/no question.
#include <gtest/gtest.h>

#include <string>

#include "core/GS.h"
#include "lobby/BusyAlertBox.h"
#include "lobby/MainDashBoard.h"
#include "lobby/UIAlert.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "support/GameWorld.h"

using testing_support::GameWorld;

namespace {

class Lobby : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        timer = platform::GameObject::Create("Timers")->AddComponent<TimerController>();
        TimerController::RegisterMethods();
        platform::Prefs::SetInt("HELP", 1);
        ASSERT_TRUE(game.GoTo("Menu"));
        game.world().RunFor(1.5);
        ASSERT_NE(MainDashBoard::Inst, nullptr);
    }
    MainDashBoard& dashboard() { return *MainDashBoard::Inst; }
    // The message boxes now on the lobby canvas.
    std::vector<BusyAlertBox*> Boxes() {
        std::vector<BusyAlertBox*> boxes;
        platform::Transform* canvas = platform::GameObject::Find("LobbyCanvas")->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            platform::GameObject* child = canvas->GetChild(i)->gameObject();
            if (auto* box = child->GetComponent<BusyAlertBox>(); box && !child->isDestroying()) boxes.push_back(box);
        }
        return boxes;
    }
    GameWorld game;
    TimerController* timer = nullptr;
};

TEST_F(Lobby, StartUpAsksForReferralCoinsAndReportsLostCoinsOnce) {
    EXPECT_EQ(game.SentWithCode("REFBAT").size(), 1u);
    EXPECT_TRUE(game.SentWithCode("OFG").empty());
    game.gs().lostBatsCount = 3;
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(0.5);
    ASSERT_EQ(game.SentWithCode("OFG").size(), 1u);
    EXPECT_EQ(game.SentWithCode("OFG")[0]["data"]["bat"], 3);
    EXPECT_EQ(game.gs().lostBatsCount, -1);
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(0.5);
    EXPECT_EQ(game.SentWithCode("OFG").size(), 1u) << "the next start-up sends nothing";
}

TEST_F(Lobby, ButtonsAreDeadWhileAMatchIsPendingAndEndlessSetsUpARobot) {
    game.gs().SetPrevMatch(1);
    dashboard().OnButtonClick("EBAT");
    game.world().RunFor(0.5);
    EXPECT_EQ(game.world().activeScene(), "Menu");
    game.gs().SetPrevMatch(0);
    dashboard().OnButtonClick("EBOW");
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Cricket"; }, 3.0));
    const std::string robot = game.gs().OppInfo->Name;
    ASSERT_EQ(robot.size(), 7u);
    EXPECT_EQ(robot.substr(0, 3), "Ck-");
    const int number = std::stoi(robot.substr(3));
    EXPECT_TRUE(number >= 1000 && number <= 4999) << robot;
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 500);
    EXPECT_FALSE(game.gs().curInningInfo->isMyBatting);
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Endless);
}

TEST_F(Lobby, MessageKindsShowTheirTextsAndCloseByThemselvesOrByOk) {
    struct Case {
        int kind;
        const char* title;
        const char* message;
        bool ok;
    };
    game.gs().HthChallange.Name = "Asha";
    const Case cases[] = {
        {8, "Busy", "Asha is busy. Send request again after some time", false},
        {9, "Request Cancelled", "Asha don't want to play at this moment.", false},
        {12, "Network Problem", "Your network connection is slow. Please check your internet connection.", true},
        {14, "Network Problem", "You lost your last game due to network problem.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (BusyAlertBox* old : Boxes()) platform::Destroy(old->gameObject());
        game.world().Step();
        dashboard().ShowConformationMessage(static_cast<AlertType>(c.kind));
        game.world().RunFor(1.0);
        ASSERT_EQ(Boxes().size(), 1u);
        BusyAlertBox& box = *Boxes()[0];
        EXPECT_EQ(box.Title->text(), c.title);
        EXPECT_EQ(box.Msg->text(), c.message);
        EXPECT_EQ(box.OkBtn->activeSelf(), c.ok);
        EXPECT_NEAR(box.transBox->localScale().x, 1.f, 0.01f);
        game.world().RunFor(2.5);
        EXPECT_EQ(Boxes().size(), c.ok ? 1u : 0u) << "a box without OK goes by itself after 3 s";
    }
    dashboard().ReferalDownloadAlert(1500);
    game.world().RunFor(0.1);
    EXPECT_EQ(Boxes().back()->Msg->text(), "You got 1,500 coins as your referral downloaded the game!");
}

TEST_F(Lobby, TheFreeCoinBoxCountsDownThenOffersItsCoinsAndOneCollectSendsOneRequest) {
    platform::Json data{{"time", 65}, {"coins", 50}};
    timer->OnReceiveMagicBoxTimerFromServer(data);
    EXPECT_EQ(timer->timer, "01:05");
    game.world().RunFor(1.05);
    EXPECT_EQ(timer->timer, "01:04");
    game.world().Step();
    EXPECT_EQ(dashboard().MagicBoxLblTxt->text(), MainDashBoard::kBoxRunningLabel);
    EXPECT_FALSE(dashboard().CollectBatsBtn->interactable);
    timer->OnReceiveMagicBoxTimerFromServer(platform::Json{{"time", 5}, {"coins", 80}});
    EXPECT_EQ(timer->timer, "01:04") << "a running count-down keeps its time";
    game.world().RunFor(64.0);
    EXPECT_FALSE(timer->isRunning);
    EXPECT_EQ(timer->GainedCoins, 80);
    EXPECT_EQ(dashboard().MagicBoxLblTxt->text(), MainDashBoard::kBoxCollectLabel);
    EXPECT_EQ(dashboard().GainedBatsTxt->text(), "80");
    dashboard().OnButtonClick("CB");
    dashboard().OnButtonClick("CB");
    EXPECT_EQ(game.SentWithCode("MB").size(), 1u);
    EXPECT_EQ(timer->GainedCoins, 0);
}

TEST_F(Lobby, TheConfirmationAsksAboutTheRowAndForgetsItWhenHidden) {
    UIAlert& alert = *UIAlert::Inst;
    alert.ShowAlert(nullptr, "delete", "Delete", "");
    EXPECT_EQ(alert.MsgTxt->text(), "Are you sure you want to delete  ?");
    alert.ShowAlert(&dashboard(), "block", "Block", "Ravi");
    EXPECT_EQ(alert.MsgTxt->text(), "Are you sure you want to block Ravi ?");
    EXPECT_TRUE(alert.HasAction()) << "the asking component is remembered";
    alert.OnButtonClick("cancel");
    EXPECT_FALSE(alert.HasAction());
}

}  // namespace
