// The lobby scene headless: the dashboard's start-up checks, its button guard and mode starters, the message box
// kinds, the free-coin box count-down, the yes/no question, the practice toss against the robot, the free-coins
// window, the house adverts, friends' play requests in the lobby and in a match, the online-friends grid and the
// loading panel's slogans, the feedback form and the help screen, the more-games pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/OppData.h"
#include "core/OverViewInfo.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/AlertBox.h"
#include "lobby/BetCoinsCell.h"
#include "lobby/BetCoinsController.h"
#include "lobby/BusyAlertBox.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/FreeCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/Help.h"
#include "lobby/LobbyCalls.h"
#include "lobby/MainDashBoard.h"
#include "lobby/MoreGameCell.h"
#include "lobby/MoreGames.h"
#include "lobby/NotificationAlert.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/OnlineFrndCell.h"
#include "lobby/SettingScreen.h"
#include "lobby/StartUpQuats.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIAlert.h"
#include "lobby/UIHeader.h"
#include "net/HalvexConfig.h"
#include "net/IMGLoader.h"
#include "net/NetServices.h"
#include "net/SocketEventReceiver.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/web/FakeHttp.h"
#include "scenes/kit/Screen.h"
#include "support/GameWorld.h"

using testing_support::GameWorld;

namespace {

// Fixture for the lobby tests: each test starts on a booted game with the Menu scene loaded and
// run for 1.5 s. Messages to the server are read back through game.SentWithCode, which keeps
// counting across scene loads, so a test that loads Menu again must compare running totals.
class Lobby : public ::testing::Test {
protected:
    void SetUp() override {
        game.Boot();
        // The timer object is made before Menu is loaded and used after it, so the tests rely on
        // it surviving the scene change.
        timer = platform::GameObject::Create("Timers")->AddComponent<TimerController>();
        TimerController::RegisterMethods();
        // With HELP at 1 the first-run welcome stays away. At 0 its box would lie on the canvas
        // and upset the tests that count message boxes.
        platform::Prefs::SetInt("HELP", 1);
        ASSERT_TRUE(game.GoTo("Menu"));
        game.world().RunFor(1.5);
        ASSERT_NE(MainDashBoard::Inst, nullptr);
    }
    // Reads Inst anew on each call, because a test may load Menu again. A reference kept from
    // before such a load must not be used after it.
    MainDashBoard& dashboard() { return *MainDashBoard::Inst; }
    // The message boxes now on the lobby canvas.
    std::vector<BusyAlertBox*> Boxes() {
        std::vector<BusyAlertBox*> boxes;
        platform::Transform* canvas = platform::GameObject::Find("LobbyCanvas")->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            platform::GameObject* child = canvas->GetChild(i)->gameObject();
            // Destroying an object takes effect at the end of the frame, so a box closed in this
            // frame is still a child of the canvas. The isDestroying test leaves it out of the
            // count.
            if (auto* box = child->GetComponent<BusyAlertBox>(); box && !child->isDestroying()) boxes.push_back(box);
        }
        return boxes;
    }
    GameWorld game;
    TimerController* timer = nullptr;
};

// The lost-coin report is a one-shot: a positive lostBatsCount is sent as "OFG" on the next
// start-up and then set to -1. The totals run on over the three loads: 0 messages, then 1 with the
// value 3, then still 1.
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

// A pending previous match blocks the mode buttons, so "EBAT" leaves the scene at Menu. Once the
// flag is back at 0, "EBOW" sets up an endless match of 500 overs against a robot, with the player
// bowling.
TEST_F(Lobby, ButtonsAreDeadWhileAMatchIsPendingAndEndlessSetsUpARobot) {
    game.gs().SetPrevMatch(1);
    dashboard().OnButtonClick("EBAT");
    game.world().RunFor(0.5);
    EXPECT_EQ(game.world().activeScene(), "Menu");
    game.gs().SetPrevMatch(0);
    dashboard().OnButtonClick("EBOW");
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Cricket"; }, 3.0));
    const std::string robot = game.gs().OppInfo->Name;
    // The robot's name is the three characters "Ck-" and a number from 1000 to 4999. Four digits
    // are certain in that range, hence 3 + 4 = 7 characters.
    ASSERT_EQ(robot.size(), 7u);
    EXPECT_EQ(robot.substr(0, 3), "Ck-");
    const int number = std::stoi(robot.substr(3));
    EXPECT_TRUE(number >= 1000 && number <= 4999) << robot;
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 500);
    EXPECT_FALSE(game.gs().curInningInfo->isMyBatting);
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Endless);
}

// The first-run welcome stays over the dashboard until its OK, but goes when the lobby moves on to another screen
// (here a live match's bet screen, then its matchmaking), so that it never covers the screen in front.
TEST_F(Lobby, TheFirstRunWelcomeGoesWithTheDashboard) {
    platform::Prefs::SetInt("HELP", 0);
    ASSERT_TRUE(game.GoTo("Menu"));
    // Five seconds is longer than the 3 s after which a box without an OK button closes itself, so
    // a box still present here is really waiting for its button.
    game.world().RunFor(5.0);
    ASSERT_EQ(Boxes().size(), 1u) << "the welcome waits for its OK";
    EXPECT_EQ(Boxes()[0]->Title->text(), "Welcome to Cricket!");
    dashboard().OnButtonClick("SL");
    game.world().RunFor(1.1);
    EXPECT_TRUE(Boxes().empty()) << "the welcome is gone from over the bet screen";
    ASSERT_NE(BetCoinsController::Inst, nullptr);
    // Shown again on a later first run and closed by OK first, the dashboard's closing finds nothing to close.
    platform::Prefs::SetInt("HELP", 0);
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(1.5);
    ASSERT_EQ(Boxes().size(), 1u);
    Boxes()[0]->OnButtonClick("OK");
    game.world().RunFor(1.1);
    EXPECT_TRUE(Boxes().empty());
    // No expectation follows this call. The point is that the dashboard can close, and a frame can
    // run, when the welcome box it showed has already been destroyed by its own OK.
    dashboard().CloseScreen();
    game.world().Step();
}

// Each message kind is a fixed title and text, and whether it has an OK button also decides how
// long it lives. Kinds 8 and 9 put the challenged player's name into the text, so the name is set
// before they are shown.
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
        // A box with an OK button outlives its case, so the boxes of the previous round are
        // removed first. The step then completes their destruction, and the count of 1 below
        // refers to the new box alone.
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
        // Together with the 1.0 s above this makes 3.5 s since the box was asked for, past the 3 s
        // life of a box without OK.
        game.world().RunFor(2.5);
        EXPECT_EQ(Boxes().size(), c.ok ? 1u : 0u) << "a box without OK goes by itself after 3 s";
    }
    // The last case's box has an OK button and is still on the canvas, so the new one is read with
    // back(): children are listed in the order they were added. The amount gets a thousands
    // separator, 1500 becoming "1,500".
    dashboard().ReferalDownloadAlert(1500);
    game.world().RunFor(0.1);
    EXPECT_EQ(Boxes().back()->Msg->text(), "You got 1,500 coins as your referral downloaded the game!");
}

// The count-down belongs to the timer, and the dashboard reflects it in its label, its button and
// the amount. While it runs the collect button is disabled; at zero the coins are offered, and
// collecting them empties GainedCoins, so a quick second press sends no second request.
TEST_F(Lobby, TheFreeCoinBoxCountsDownThenOffersItsCoinsAndOneCollectSendsOneRequest) {
    platform::Json data{{"time", 65}, {"coins", 50}};
    timer->OnReceiveMagicBoxTimerFromServer(data);
    EXPECT_EQ(timer->timer, "01:05");
    game.world().RunFor(1.05);
    EXPECT_EQ(timer->timer, "01:04");
    // One more frame lets the dashboard show the timer's new state before its label and button are
    // read.
    game.world().Step();
    EXPECT_EQ(dashboard().MagicBoxLblTxt->text(), MainDashBoard::kBoxRunningLabel);
    EXPECT_FALSE(dashboard().CollectBatsBtn->interactable);
    // A message that arrives during the count-down is taken in part: its 5 s are ignored, but its
    // 80 coins replace the earlier 50, as the amount at the end shows.
    timer->OnReceiveMagicBoxTimerFromServer(platform::Json{{"time", 5}, {"coins", 80}});
    EXPECT_EQ(timer->timer, "01:04") << "a running count-down keeps its time";
    // With the 1.05 s already run this makes 65.05 s, just beyond the 65 s first given. The margin
    // is small, so a change to the first waiting time has to be matched here.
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

// The question is put together as the verb, a space, the name and " ?". An empty name therefore
// leaves two spaces before the question mark, and the expected text holds both.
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

// The practice toss: seven draws in ten win whatever the call; a won toss offers the choice 1 s after its
// message, a lost one starts the match 2 s after it with the side drawn for the player.
TEST_F(Lobby, ThePracticeTossIsWonOnSevenDrawsInTenWhateverTheCall) {
    // One toss: the number drawn from 0 to 9, the side called, and the result. The draws 6 and 7
    // are the two sides of the limit, since a draw below 7 wins. Each result is tried with both
    // calls, to show that the call has no influence.
    struct Case {
        int draw;
        const char* call;
        bool won;
    };
    const Case cases[] = {{0, "head", true}, {6, "tail", true}, {7, "head", false}, {9, "tail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        ASSERT_TRUE(game.GoTo("Menu"));
        game.world().RunFor(1.5);
        dashboard().OnButtonClick("TP");
        game.world().RunFor(0.6);
        // The pool is fetched inside the loop because each case loads Menu again, and the instance
        // of the previous round is gone with its scene.
        TossSelectionPool& pool = *TossSelectionPool::Inst;
        ASSERT_EQ(game.world().activeScene(), "Menu") << "a practice match waits for its toss";
        EXPECT_EQ(pool.Instruction, "Hey! it's your choice! Please select head or tails.");
        EXPECT_NEAR(pool.Heads->localScale().x, 1.f, 0.01f);
        EXPECT_EQ(pool.Batting->localScale().x, 0.f);
        const std::string robot = game.gs().OppInfo->Name;
        ASSERT_EQ(robot.size(), 7u);
        EXPECT_EQ(robot.substr(0, 3), "Ck-");
        EXPECT_EQ(pool.OppNameTxt->text(), robot);
        // The first forced number decides the toss. After a lost toss the second one is the draw
        // for the side, and 1 makes the player bat, which the else branch below expects.
        game.random().ForceInts({c.draw, 1});
        pool.OnSelectToss(c.call);
        pool.OnSelectToss(c.call);  // a second tap while the coin spins changes nothing
        game.world().Step();
        EXPECT_EQ(pool.Heads->localScale().x, 0.f);
        EXPECT_NEAR(pool.Coin3D->localScale().x, 1.f, 0.01f);
        EXPECT_EQ(pool.CoinFace, c.won ? "Head" : "Tails");
        // The coin spins for about 4 s and is hidden again once the result message appears. The
        // waits below count from that message, so this time must end just after the spin and not
        // well beyond it.
        game.world().RunFor(4.1);
        EXPECT_EQ(pool.Coin3D->localScale().x, 0.f);
        if (c.won) {
            EXPECT_EQ(pool.Instruction, "Congratulations! you won the toss, now please select below option.");
            // The message and the choice are separate steps: the text is already there, but the
            // two buttons come a second later. Checking the flag before and after the wait pins
            // down that order.
            EXPECT_FALSE(pool.isBatBowlOffered);
            game.world().RunFor(1.0);
            ASSERT_TRUE(pool.isBatBowlOffered);
            EXPECT_NEAR(pool.Bowling->localScale().x, 1.f, 0.01f);
            pool.OnSelectBatORBowl("bowling");
            EXPECT_EQ(pool.Instruction, "You choose to bowl first");
            EXPECT_FALSE(game.gs().curInningInfo->isMyBatting);
        } else {
            EXPECT_EQ(pool.Instruction, "You lose the toss,You have to bat first");
            EXPECT_TRUE(game.gs().curInningInfo->isMyBatting);
            // The wait stops short of the 2 s so that the scene can be checked before the change.
            // The RunUntil after the branches then sees the match begin.
            game.world().RunFor(1.5);
            EXPECT_EQ(game.world().activeScene(), "Menu") << "the match starts 2 s after the message";
        }
        // Both ways end here: after the player's own choice of side, or after the side drawn for
        // him. From this point on the settings of the match are the same, whoever won the toss.
        ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Cricket"; }, 3.0));
        EXPECT_TRUE(game.gs().curInningInfo->isPlayingRobot);
        EXPECT_EQ(game.gs().curInningInfo->targetOvers, 3);
        EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Practice);
    }
}

// The result screen's replay: the same robot, the player calls again at once; the Home button backs out.
TEST_F(Lobby, AReplayKeepsTheRobotAndHomeBacksOut) {
    // "SP" is the one-over practice and "TP" in the test above the three-over one. The replay
    // below must come back with the same single over.
    dashboard().OnButtonClick("SP");
    game.world().RunFor(0.6);
    const std::string robot = game.gs().OppInfo->Name;
    // The flag is raised before Menu is loaded, as the start-up of the lobby acts on it. It works
    // once: after the load it is false again, and the toss is on offer without any button having
    // been pressed.
    game.gs().isCanRePlay = true;
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(1.5);
    TossSelectionPool& pool = *TossSelectionPool::Inst;
    EXPECT_FALSE(game.gs().isCanRePlay);
    EXPECT_TRUE(pool.isTossOffered);
    EXPECT_EQ(game.gs().OppInfo->Name, robot);
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 1);
    EXPECT_TRUE(pool.IsVisible());
    // Pressed through the scene's own button, so the wiring of HomeBtn is covered along with the
    // handler. The step gives the screen a frame to hide.
    platform::GameObject::Find("HomeBtn")->GetComponent<platform::Button>()->Press();
    game.world().Step();
    EXPECT_FALSE(pool.IsVisible()) << "a practice match is left at once";
    EXPECT_TRUE(MainDashBoard::Inst->transform()->localScale().x > 0.f);
}

// A live match's configuration ("GCR" of game mode 1) fills the statistics of both players' pre-match cards, each
// from his own record whichever comes first.
TEST_F(Lobby, ALiveMatchsConfigurationFillsBothPlayersStatistics) {
    using Halvex::Cricket::Engine::OppData;
    using Halvex::Cricket::Engine::OverViewInfo;
    GS& gs = game.gs();
    // The handler tells the two records apart by comparing their ids with this one, so the id must
    // be set before the configuration arrives.
    gs.userInfo->ID = "u-me";
    gs.StartNewMatch(Halvex::Cricket::Engine::GameMode::Online, 1);
    gs.OppInfo = std::make_shared<OppData>();
    const platform::Json kit{"#1565C0", "0", "#FFFFFF", "#0D47A1", "#E0AC69"};
    // Makes one player's record. Only the id, the runs and the winning chance vary; the remaining
    // statistics are equal for both players, so swapped records would show in the runs and the
    // chance.
    const auto record = [&kit](const char* id, const char* runs, const char* chance) {
        return platform::Json{{"id", id},    {"ht", 0},   {"pdc", kit}, {"run", runs},  {"wic", "3"}, {"six", "2"},
                              {"four", "5"}, {"ba", "7"}, {"be", "8"},  {"wp", chance}, {"nmp", "4"}};
    };
    // The player's own record is put second, under compUserDetail, and the opponent's first. The
    // batting id is the opponent's, which is why the player ends up bowling and OppID becomes
    // "u-ravi".
    const platform::Json gcr{{"data",
                              {{"gt", 1},
                               {"spinner", 0},
                               {"batting", "u-ravi"},
                               {"bowling", "u-me"},
                               {"tableId", "t-2"},
                               {"is_robot", "false"},
                               {"userDetail", record("u-ravi", "40", "55")},
                               {"compUserDetail", record("u-me", "12", "45")}}}};
    TossSelectionPool::Inst->OnReceiveGCR(gcr);
    const OverViewInfo& mine = *gs.userInfo->overView;
    const OverViewInfo& theirs = *gs.OppInfo->overView;
    EXPECT_EQ(mine.TotalScore, "12");
    EXPECT_EQ(mine.WinProb, "45");
    EXPECT_EQ(theirs.TotalScore, "40");
    EXPECT_EQ(theirs.WinProb, "55");
    for (const OverViewInfo* view : {&mine, &theirs}) {
        EXPECT_EQ(view->Wickets, "3");
        EXPECT_EQ(view->TotalSix, "2");
        EXPECT_EQ(view->TotalFours, "5");
        EXPECT_EQ(view->BattingAvrg, "7");
        EXPECT_EQ(view->BowlingEcho, "8");
        EXPECT_EQ(view->TotalMatchPlayed, "4");
    }
    EXPECT_FALSE(gs.curInningInfo->isMyBatting);
    EXPECT_EQ(gs.curInningInfo->OppID, "u-ravi");
}

// A challenge's configuration ("GCR" of game mode 2 or 3): the player bats against the other side played here, the
// opponent taken from the record that is not his own, the target of a turn-based chase from that record; the match
// scene follows a second later. A record with a bad value changes nothing.
TEST_F(Lobby, AChallengesConfigurationSetsUpTheMatchAndLoadsIt) {
    using Halvex::Cricket::Engine::GameMode;
    // One challenge: its mode, whether its "ing" field says that a second innings is being played,
    // the opponent's hand as sent, and whether a target to chase should be taken over. Only the
    // turn-based mode with "ing" true has a target.
    struct Case {
        const char* what;
        GameMode mode;
        const char* ing;
        const char* hand;
        bool target;  // the chase's target is set
    };
    const Case cases[] = {{"turn-based, first turn", GameMode::TBChallenge, "false", "1", false},
                          {"turn-based, the chase", GameMode::TBChallenge, "true", "1", true},
                          {"real time", GameMode::RTChallenge, "true", "0", false},
                          {"a bad hand", GameMode::TBChallenge, "true", "7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game.GoTo("Menu"));
        game.world().RunFor(1.5);
        GS& gs = game.gs();
        gs.userInfo->ID = "u-me";
        // These two values act as markers. A refused configuration must leave "old" and the empty
        // scene name as they are, while an accepted one replaces them with "t-1" and "Cricket".
        gs.TableId = "old";
        gs.NextScene.clear();
        gs.StartNewMatch(c.mode, 1);
        // A fresh innings record starts the score, wickets and overs at 0, so a target left by the
        // previous case cannot pass for one set by this case.
        gs.prevInningInfo = std::make_shared<Halvex::Cricket::Engine::MatchData>();
        const bool bad = std::string(c.hand) == "7";
        const platform::Json kit{"#1565C0", "0", "#FFFFFF", "#0D47A1", "#E0AC69"};
        const platform::Json mine{{"id", "u-me"}, {"ht", 0}, {"pdc", kit}, {"run", "12"}};
        // The result of 23 for 2 in 1 over is sent in every case, also where it must not be used.
        // So the zeros expected without a chase show that the mode and "ing" decide, not the
        // presence of the field.
        const platform::Json theirs{{"id", "u-ravi"},
                                    {"ht", c.hand},
                                    {"pdc", kit},
                                    {"un", "Ravi"},
                                    {"pp", "images/ravi.png"},
                                    {"run", "40"},
                                    {"result", {{"score", "23"}, {"wicket", "2"}, {"over", "1"}}}};
        // The opponent's record comes first here: the client finds its own by the id.
        const platform::Json gcr{{"data",
                                  {{"gt", static_cast<int>(c.mode)},
                                   {"spinner", 1},
                                   {"field", 4},
                                   {"ing", c.ing},
                                   {"tableId", "t-1"},
                                   {"userDetail", theirs},
                                   {"compUserDetail", mine}}}};
        TossSelectionPool& pool = *TossSelectionPool::Inst;
        // The hand "7" cannot be read as a hand, so the handler throws. The type of the exception
        // is left open; what matters is the state afterwards, which is checked below.
        if (bad) {
            EXPECT_ANY_THROW(pool.OnReceiveGCR(gcr));
        } else {
            pool.OnReceiveGCR(gcr);
        }
        // The match scene is due a second after the configuration, so 1.2 s covers it. The bad
        // case waits as well, to show that nothing was scheduled before the exception.
        game.world().RunFor(1.2);
        const auto& inning = *gs.curInningInfo;
        if (bad) {
            EXPECT_EQ(gs.TableId, "old");
            EXPECT_EQ(gs.NextScene, "");
            continue;
        }
        EXPECT_EQ(gs.gameMode, c.mode);
        EXPECT_TRUE(inning.isMyBatting);
        EXPECT_TRUE(inning.isPlayingRobot);
        EXPECT_EQ(inning.isSecondInning, std::string(c.ing) == "true");
        EXPECT_EQ(gs.receivedFieldID, 4);
        EXPECT_EQ(gs.TableId, "t-1");
        EXPECT_EQ(inning.OppID, "u-ravi");
        EXPECT_EQ(gs.OppInfo->Name, "Ravi");
        EXPECT_EQ(gs.OppInfo->Url, "images/ravi.png");
        EXPECT_EQ(gs.OppInfo->overView->TotalScore, "40");
        EXPECT_EQ(gs.userInfo->overView->TotalScore, "12");
        EXPECT_EQ(static_cast<int>(inning.OppHandTyp), std::stoi(c.hand));
        // In the chase the target comes from the opponent's result: 23 runs, 2 wickets, 1 over. In
        // the first turn and in real time the fresh record keeps its zeros.
        EXPECT_EQ(gs.prevInningInfo->score, c.target ? 23 : 0);
        EXPECT_EQ(gs.prevInningInfo->wicket, c.target ? 2 : 0);
        EXPECT_EQ(gs.prevInningInfo->overs, c.target ? 1 : 0);
        EXPECT_EQ(gs.NextScene, "Cricket");
    }
}

// Adds opening the free-coins window and a reward list to the lobby fixture. A test gets the
// window from Open, and must call it again after closing, since closing destroys the window.
class FreeCoins : public Lobby {
protected:
    FreeCoinsController& Open() {
        // The header's buttons obey the lobby's touch guard, so it is opened by hand before button
        // 8 is pressed.
        game.gs().isCanTouchUI = true;
        UIHeader::Inst->OnButtonClick(8);
        game.world().RunFor(0.6);
        // This has to be an EXPECT: the fatal ASSERT macros return without a value, which a
        // function returning a reference cannot do. If the window is missing, the next line
        // dereferences null after the failure is logged.
        EXPECT_NE(FreeCoinsController::Inst, nullptr);
        return *FreeCoinsController::Inst;
    }
    // The amounts come as text except for "invite", which is a number, so the test covers both
    // forms the handler has to read.
    static platform::Json Rewards(const char* share) {
        return platform::Json{{"video", "50"}, {"like", "100"}, {"share", share}, {"invite", 200}};
    }
};

// Opening the window asks the server for the rewards, and the reply fills the labels. The share
// label is special: only a positive amount is shown as coins, so "0" and "-5" give "Share" and
// "30" gives "30 Coins".
TEST_F(FreeCoins, TheWindowAsksForItsRewardsAndShowsThem) {
    FreeCoinsController& window = Open();
    EXPECT_EQ(game.SentWithCode("REWARDS").size(), 1u);
    for (const char* share : {"0", "-5", "30"}) {
        SCOPED_TRACE(share);
        window.OnReceiveRewardValuesFromServer(Rewards(share));
        EXPECT_EQ(window.videoRewardTxt->text(), "50 Coins");
        EXPECT_EQ(window.likeRewardTxt->text(), "100 Coins");
        EXPECT_EQ(window.inviteRewardTxt->text(), "200 Coins");
        EXPECT_EQ(window.shareRewardTxt->text(), std::string(share) == "30" ? "30 Coins" : "Share");
    }
    EXPECT_TRUE(game.gs().isCanTouchUI);
    // A reply without a field ends its handler before it changes anything (the dispatcher logs it).
    EXPECT_THROW(window.OnReceiveRewardValuesFromServer(platform::Json{{"video", "70"}}), platform::FieldError);
    // The failed reply carried 70 for the video. The label still shows 50, so the reply is read
    // completely before the first label changes.
    EXPECT_EQ(window.videoRewardTxt->text(), "50 Coins");
    window.OnCloseScreen();
    game.world().Step();
    EXPECT_EQ(FreeCoinsController::Inst, nullptr);
}

// The button is shut in two ways: by the player's liked flag when the window opens, and by the
// reply to a like while it is open. The second leaves the flag alone if the reply does not carry
// "fblike".
TEST_F(FreeCoins, ALikedPageCannotBeLikedAgainAndTheLikeReplyDisablesTheButton) {
    // Set before the window is opened, since the window takes the state of its like button from
    // this flag when it appears.
    game.gs().userInfo->isFBLiked = true;
    FreeCoinsController& liked = Open();
    EXPECT_FALSE(liked.fblikeBtn->interactable);
    EXPECT_EQ(liked.likeRewardTxt->color.r, 0.5f);
    liked.fblikeBtn->Press();
    // The handler is also called directly, past the disabled button, and still sends nothing. The
    // check of the flag is thus in the handler too, and not just in the button's state.
    liked.OnButtonClick("like");
    EXPECT_TRUE(game.SentWithCode("GRWD").empty());
    liked.OnCloseScreen();
    game.world().Step();

    game.gs().userInfo->isFBLiked = false;
    FreeCoinsController& window = Open();
    ASSERT_TRUE(window.fblikeBtn->interactable);
    window.OnButtonClick("like");
    ASSERT_EQ(game.SentWithCode("GRWD").size(), 1u);
    EXPECT_EQ(game.SentWithCode("GRWD")[0]["data"]["type"], "like");
    window.OnReceiveRewardFromServer(platform::Json{{"type", "like"}});
    EXPECT_FALSE(game.gs().userInfo->isFBLiked) << "no \"fblike\": the flag is left";
    EXPECT_FALSE(window.fblikeBtn->interactable);
}

// A granted video that is not loaded yet: the wait, then the house video; it pays when it has run to its end,
// and the device's total grows with each.
TEST_F(FreeCoins, AGrantedVideoRunsToItsEndAndReportsTheGrowingTotal) {
    SocketHandler::Inst->socketState = SocketState::Running;
    FreeCoinsController& window = Open();
    // The first \"video\" reward of 50 set here is what each finished video adds to the total: 50
    // after the first, 100 after the second.
    window.OnReceiveRewardValuesFromServer(Rewards("0"));
    AdMobAdsManager& ads = *AdMobAdsManager::Inst;
    window.OnButtonClick("video");
    EXPECT_EQ(game.SentWithCode("VTC").size(), 1u);
    // Pressing the button only asks the server. The video belongs to this answer: with the flag
    // \"true\" it is shown, or waited for when it is not loaded yet.
    window.OnReceiveVideoAdsConformation(platform::Json{{"flag", "true"}});
    game.world().Step();
    EXPECT_EQ(dashboard().VideoTxt->text(), "Video is Loading...");
    EXPECT_FALSE(ads.IsShowing());
    game.world().RunFor(10.1);
    ASSERT_TRUE(ads.IsShowing()) << "the video loaded during the wait";
    EXPECT_EQ(dashboard().videoAdsAlert->localScale().x, 0.f);
    // Closing is tried at once and has no effect; the same call works after kVideoSeconds have
    // run. The reward therefore cannot be had by opening and closing the video.
    ads.OnCloseAdvert();
    EXPECT_TRUE(ads.IsShowing()) << "a video closes only at its end";
    game.world().RunFor(AdMobAdsManager::kVideoSeconds + 0.1);
    ads.OnCloseAdvert();
    EXPECT_FALSE(ads.IsShowing());
    game.world().Step();
    ASSERT_EQ(game.SentWithCode("REWARD").size(), 1u);
    // The message carries the device's running total and not the coins of one video, so the second
    // report is 100 although each video is worth 50.
    EXPECT_EQ(game.SentWithCode("REWARD")[0]["data"]["coin"], 50);
    // The next one was loaded after the first: shown at once.
    window.OnReceiveVideoAdsConformation(platform::Json{{"flag", "true"}});
    ASSERT_TRUE(ads.IsShowing());
    game.world().RunFor(AdMobAdsManager::kVideoSeconds + 0.1);
    ads.OnCloseAdvert();
    game.world().Step();
    ASSERT_EQ(game.SentWithCode("REWARD").size(), 2u);
    EXPECT_EQ(game.SentWithCode("REWARD")[1]["data"]["coin"], 100);
    // A refused one never shows a video.
    window.OnReceiveVideoAdsConformation(platform::Json{{"flag", "false"}});
    // The wait is as long as the one that ended in a video above, which shows that a refusal does
    // not start one late.
    game.world().RunFor(10.1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(dashboard().VideoTxt->text(), "Video is not available");
}

// An advert needs both the server's flag and a chance level that lets it through. Level 1 shows it
// here, while 0, -1 and 5 do not; level 2 depends on a random draw and is tested on its own below.
TEST_F(FreeCoins, FullScreenAdvertsFollowTheServersFlagAndChance) {
    AdMobAdsManager& ads = *AdMobAdsManager::Inst;
    struct Case {
        bool flag;
        int level;
        bool shown;
    };
    const Case cases[] = {{false, 1, false}, {true, 1, true}, {true, 0, false}, {true, 5, false}, {true, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        AdMobAdsManager::isCanDisaply = c.flag;
        AdMobAdsManager::AdsProbability = c.level;
        ads.ShowFullScreenAd();  // the first request may only load it
        ads.ShowFullScreenAd();
        EXPECT_EQ(ads.IsShowing(), c.shown);
        // An advert left open would still count as showing in the next case and hide a refusal.
        if (ads.IsShowing()) ads.OnCloseAdvert();
    }
    // Level 2: the chart's 50 beats 100 - r only for r above 50.
    AdMobAdsManager::isCanDisaply = true;
    AdMobAdsManager::AdsProbability = 2;
    // A draw r passes if 50 > 100 - r. For 50 this is 50 > 50, which is false; for 51 it is 50 >
    // 49, which is true. The two numbers are used up in this order by the two calls below.
    game.random().ForceInts({50, 51});
    EXPECT_FALSE(AdMobAdsManager::isValidChance());
    EXPECT_TRUE(AdMobAdsManager::isValidChance());
}

// Builds a play request as the server sends it: the sender under "comp", the game mode in "gt",
// the overs in "type" and the bet in "coins", all as text. The in-match test wraps it once more,
// as the "data" of a whole message.
platform::Json PlayRequest(const char* gt, const char* overs, const char* coins) {
    return platform::Json{
        {"comp", {{"_id", "u-ravi"}, {"pp", ""}, {"un", "Ravi"}}}, {"gt", gt}, {"type", overs}, {"coins", coins}};
}

// A card lives until its first answer or for 8 s. Accepting always sends the answer, but sets up
// the match only if the player has the coins for the bet; this is followed through with 500 coins
// against 100, and with 10 against 50.
TEST_F(Lobby, APlayRequestCardIsAnsweredOnceOrGoesAfterEightSeconds) {
    FrndReqAlertBox& card = *FrndReqAlertBox::Inst;
    game.gs().CoinsCount = 500;
    card.ShowAlert(PlayRequest("1", "3", "100"));
    game.world().RunFor(0.6);
    EXPECT_NEAR(card._trans->localScale().y, 1.f, 0.01f);
    EXPECT_EQ(card.Name->text(), "Ravi");
    EXPECT_EQ(card.Overs->text(), "3");
    // The prefix in the card's text colour (white), so that it reads on the dark card.
    EXPECT_EQ(card.mode->text(), "<color=#FFFFFFFF>Mode : </color>Play Live Challenge");
    // The second button is pressed while the card is already answered. Only "AFPR" goes out, so a
    // double tap cannot both accept and reject the same request.
    card.OnButtonCLicke("Accept");
    card.OnButtonCLicke("Reject");  // one press per request
    ASSERT_EQ(game.SentWithCode("AFPR").size(), 1u);
    EXPECT_TRUE(game.SentWithCode("CFPR").empty());
    const platform::Json accept = game.SentWithCode("AFPR")[0]["data"];
    EXPECT_EQ(accept["rUserId"], "u-ravi");
    EXPECT_EQ(accept["coins"], "100");
    // The mode arrived as the text "1" and is sent back as a number, while the coins and the overs
    // go back as the text they came in.
    EXPECT_EQ(accept["gt"], 1);
    EXPECT_EQ(accept["type"], "3");
    EXPECT_EQ(card._trans->localScale().y, 0.f);
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Online);
    EXPECT_EQ(game.gs().curInningInfo->targetOvers, 3);
    EXPECT_EQ(game.gs().CurBetCoin, "100");
    EXPECT_TRUE(TossSelectionPool::Inst->IsVisible()) << "the matchmaking screen waits for the server";
    EXPECT_FALSE(TossSelectionPool::Inst->isSearching);

    // A challenge the card does not name keeps the mode line of the last one (empty after a hide); unanswered,
    // the card goes after 8 s and sends nothing.
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(1.5);
    FrndReqAlertBox& again = *FrndReqAlertBox::Inst;
    again.ShowAlert(PlayRequest("2", "1", "50"));
    // The checks lie on both sides of the 8 s: the card is still up at 7.5 s and gone at 8.1 s.
    game.world().RunFor(7.5);
    EXPECT_EQ(again.mode->text(), "");
    EXPECT_GT(again._trans->localScale().y, 0.f);
    game.world().RunFor(0.6);
    EXPECT_EQ(again._trans->localScale().y, 0.f);
    // The sum is 1 because of the acceptance in the first part. The card that ran out has added
    // neither answer.
    EXPECT_EQ(game.SentWithCode("AFPR").size() + game.SentWithCode("CFPR").size(), 1u);

    // Too few coins: the acceptance still goes, the lobby stays; a rejection answers "CFPR".
    game.gs().CoinsCount = 10;
    again.ShowAlert(PlayRequest("3", "1", "50"));
    again.OnButtonCLicke("Accept");
    EXPECT_EQ(game.SentWithCode("AFPR").size(), 2u);
    EXPECT_FALSE(TossSelectionPool::Inst->IsVisible());
    // The previous answer used the card up, so the request is shown again before it can be
    // rejected.
    again.ShowAlert(PlayRequest("3", "1", "50"));
    again.OnButtonCLicke("Reject");
    ASSERT_EQ(game.SentWithCode("CFPR").size(), 1u);
    EXPECT_EQ(game.SentWithCode("CFPR")[0]["data"]["gt"], 3);
}

// In a match: one card per request for 10 s of real time; a rejection in a local match sends nothing; an
// acceptance with coins enough leaves for the lobby, which sends it.
TEST_F(Lobby, PlayRequestCardsInAMatch) {
    game.gs().CoinsCount = 500;
    // A practice match is a local one, with no opponent waiting on a server. That is what keeps
    // the rejection below from being sent.
    game.gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
    ASSERT_TRUE(game.GoTo("Cricket"));
    NotificationAlert* spawner = NotificationAlert::Inst;
    ASSERT_NE(spawner, nullptr);
    const platform::Json first{{"en", "FPRR"}, {"data", PlayRequest("1", "5", "100")}};
    const platform::Json second{{"en", "FPRR"}, {"data", PlayRequest("3", "1", "100")}};
    spawner->GenerateAlert(first, AlertType::PlayReq);
    spawner->GenerateAlert(second, AlertType::PlayReq);
    spawner->GenerateAlert(second, static_cast<AlertType>(8));  // only play requests make a card
    // The spawner keeps its cards as its own children, in the order the requests came. The list
    // has to be taken before the rejection, which destroys the second card and shortens it.
    std::vector<AlertBox*> cards;
    for (int i = 0; i < spawner->transform()->childCount(); ++i) {
        cards.push_back(spawner->transform()->GetChild(i)->gameObject()->GetComponent<AlertBox>());
    }
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->AlertDetail->text(), "3 Over Request.");
    EXPECT_EQ(cards[1]->AlertDetail->text(), "1 Over Request.");
    // The label tells the kind of challenge: the request with "gt" 1 shows the live label, the one
    // with 3 the real-time label.
    EXPECT_TRUE(cards[0]->LblLive->activeSelf());
    EXPECT_FALSE(cards[0]->LblRT->activeSelf());
    EXPECT_TRUE(cards[1]->LblRT->activeSelf());
    cards[1]->OnAlertBtnClick("Reject");
    game.world().Step();
    EXPECT_TRUE(game.SentWithCode("CFPR").empty()) << "nobody waits for the answer of a local match";
    EXPECT_EQ(spawner->transform()->childCount(), 1);
    platform::Time::SetTimeScale(0.f);  // a paused match
    // No game time passes at time scale 0, so the remaining card can only disappear if its 10 s
    // are counted in real time.
    game.world().RunFor(10.1);
    EXPECT_EQ(spawner->transform()->childCount(), 0);
    // The time scale is global to the platform and not part of the card, so it is put back before
    // the part below, which waits for a scene change.
    platform::Time::SetTimeScale(1.f);
    game.world().Step();

    spawner->GenerateAlert(first, AlertType::PlayReq);
    spawner->transform()->GetChild(0)->gameObject()->GetComponent<AlertBox>()->OnAlertBtnClick("Accept");
    // The acceptance is not sent from the match. It is carried over the scene change and goes out
    // once the lobby is up, so the total is 0 here and 1 after Menu has run.
    EXPECT_TRUE(game.SentWithCode("AFPR").empty());
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Menu"; }, 3.0));
    game.world().RunFor(1.0);
    ASSERT_EQ(game.SentWithCode("AFPR").size(), 1u) << "the dashboard sends the acceptance";
    EXPECT_EQ(game.SentWithCode("AFPR")[0]["data"]["rUserId"], "u-ravi");
}

// Builds an online-friends message. Names and ids count from 1 while the tiles count from 0, so
// tile 4 is the friend "f5". The empty picture addresses leave nothing to download.
platform::Json OnlineFriends(int count) {
    platform::Json list = platform::Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"un", "F" + std::to_string(i + 1)}, {"id", "f" + std::to_string(i + 1)}, {"pp", ""}});
    }
    return platform::Json{{"en", "OFL"}, {"data", {{"list", list}}}};
}

// Covers filling the grid, filling it again and emptying it. A new list replaces the tiles of the
// old one: 3, then 21 out of 22, then none.
TEST_F(Lobby, TheOnlineFriendsGridShowsAtMostTwentyOneTilesInTwoColumns) {
    OnLineFBFrndz& grid = *OnLineFBFrndz::Inst;
    const float start = grid.ScrollContent->sizeDelta.y;
    // The list is built by a coroutine that runs on the dashboard, so the tiles are there only
    // after some frames. Hence the waiting time before the cells are read.
    dashboard().StartCoroutine(grid.SetOnlineFrndList(OnlineFriends(3)));
    game.world().RunFor(1.1);
    std::vector<OnlineFrndCell*> cells = grid.Cells();
    ASSERT_EQ(cells.size(), 3u);
    // The tiles go left and right in turn: even positions to the left column, odd ones to the
    // right. Three tiles make two rows, and the scroll area grows by 200 for them.
    EXPECT_EQ(cells[0]->transform()->parent(), grid.LeftColumn->transform());
    EXPECT_EQ(cells[1]->transform()->parent(), grid.RightColumn->transform());
    EXPECT_EQ(cells[2]->transform()->parent(), grid.LeftColumn->transform());
    EXPECT_EQ(cells[2]->NumberTxt->text(), "3");
    EXPECT_EQ(grid.ScrollContent->sizeDelta.y, start + 200.f);

    dashboard().StartCoroutine(grid.SetOnlineFrndList(OnlineFriends(22)));
    game.world().RunFor(1.1);
    cells = grid.Cells();
    ASSERT_EQ(cells.size(), 21u);
    EXPECT_EQ(cells[20]->NumberTxt->text(), "21");
    // The last tile is at position 20, an even number, so it stands on the left. The 22nd friend
    // gets no tile.
    EXPECT_EQ(cells[20]->transform()->parent(), grid.LeftColumn->transform());

    // A tap in a live match asks whether the friend can be invited; the server's yes sends the request.
    game.gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Online, 1);
    // The invitation names the bet of the running match, so a bet has to be set before a tile is
    // tapped.
    game.gs().CurBetCoin = "100";
    cells[4]->OnButtonClick();
    ASSERT_EQ(game.SentWithCode("FR").size(), 1u);
    EXPECT_EQ(game.SentWithCode("FR")[0]["data"]["rUserId"], "f5");
    // The answer carries no id, so the grid must remember which friend was tapped. The request
    // sent now goes to the same "f5".
    grid.OnReceiveFriendRequestResponse();
    ASSERT_EQ(game.SentWithCode("FPR").size(), 1u);
    EXPECT_EQ(game.SentWithCode("FPR")[0]["data"]["rUserId"], "f5");
    EXPECT_EQ(game.SentWithCode("FPR")[0]["data"]["type"], "1");

    // An empty list is a result too: the old tiles go, the message takes their place, the scroll
    // area falls to 100 and the grid may be loaded again.
    dashboard().StartCoroutine(grid.SetOnlineFrndList(OnlineFriends(0)));
    game.world().Step();
    game.world().Step();
    EXPECT_TRUE(grid.Cells().empty());
    EXPECT_EQ(grid.AlertMsg->text(), OnLineFBFrndz::kNobodyOnline);
    EXPECT_EQ(grid.ScrollContent->sizeDelta.y, 100.f);
    EXPECT_TRUE(grid.isCanLoadData);
}

// The live matchmaking screen's friends button: the grid opens at once, "HSFC" asks for the online friends and
// their "OFL" fills it; the button stays shut while the request is out, and opens again when it is answered or after
// the lobby's click guard time. A social-network login without the friends permission asks for it instead.
TEST_F(Lobby, TheFriendsButtonOpensTheOnlineFriendsGrid) {
    // The receiver hands a server message to its handler by the event name. With it the test sends
    // whole messages and so also covers the path from the name to the grid and the pool.
    platform::GameObject::Create("Receiver")->AddComponent<SocketEventReceiver>();
    TossSelectionPool& pool = *TossSelectionPool::Inst;
    OnLineFBFrndz& grid = *OnLineFBFrndz::Inst;
    const auto press = [](const char* name) {
        platform::GameObject::Find(name)->GetComponent<platform::Button>()->Press();
    };
    game.gs().CurBetCoin = "100";
    pool.StartLiveMatch(1);  // the bet screen's hand-over
    game.world().RunFor(0.6);
    ASSERT_TRUE(pool.isModeOffered);
    EXPECT_EQ(pool.FBFrndz->localScale().x, 1.f);
    EXPECT_EQ(pool.Globle->localScale().x, 1.f);
    EXPECT_EQ(grid.transform()->localScale().x, 0.f);
    EXPECT_EQ(pool.MsgTxt->text(), "Select any option to play");

    press("FBFrndz");
    press("FBFrndz");  // the request is out
    ASSERT_EQ(game.SentWithCode("HSFC").size(), 1u);
    // The bet stays text and the mode is a number. The whole object is compared, so an extra field
    // would fail the test as well.
    EXPECT_EQ(game.SentWithCode("HSFC")[0]["data"], (platform::Json{{"coins", "100"}, {"gt", 1}}));
    EXPECT_EQ(grid.transform()->localScale().x, 1.f);
    game.world().Step();
    EXPECT_EQ(pool.MsgTxt->text(), "");
    // This answer does two things that are checked separately: it fills the grid, and it opens the
    // button again for the press below.
    SocketEventReceiver::Inst->ReceiveData(OnlineFriends(2));
    game.world().RunFor(1.1);
    ASSERT_EQ(grid.Cells().size(), 2u);
    EXPECT_EQ(grid.Cells()[1]->NameTxt->text(), "F2");
    press("FBFrndz");  // answered: the button asks again
    EXPECT_EQ(game.SentWithCode("HSFC").size(), 2u);
    // The second request stays unanswered. One second before the guard time ends a press is still
    // ignored; the 1.1 s further down lead 0.1 s past it, and the next press is sent. The total
    // goes from 2 to 3.
    game.world().RunFor(game.gs().UIClickThresholdTime - 1.0);
    press("FBFrndz");
    EXPECT_EQ(game.SentWithCode("HSFC").size(), 2u);
    game.world().RunFor(1.1);  // unanswered for the guard time
    press("FBFrndz");
    EXPECT_EQ(game.SentWithCode("HSFC").size(), 3u);

    // A tile invites; the answer "FRR" sends the request and the screen waits for the friend.
    grid.Cells()[0]->OnButtonClick();
    ASSERT_EQ(game.SentWithCode("FR").size(), 1u);
    // The answer to "FR" has an empty data object. The friend is known from the tapped tile, the
    // first one, hence "f1" in the request that follows.
    SocketEventReceiver::Inst->ReceiveData({{"en", "FRR"}, {"data", platform::Json::object()}});
    ASSERT_EQ(game.SentWithCode("FPR").size(), 1u);
    EXPECT_EQ(game.SentWithCode("FPR")[0]["data"]["rUserId"], "f1");
    game.world().Step();
    EXPECT_EQ(pool.waitIndicator->localScale().x, 1.f);
    EXPECT_EQ(pool.WaitingForRespTxt->text(), "Waiting for opponent response");

    // The friend accepted: the server names him; the choice of opponent does not come back.
    SocketEventReceiver::Inst->ReceiveData(
        {{"en", "PD"}, {"data", {{"tableId", "t1"}, {"compInfo", {{"pp", ""}, {"un", "F1"}}}, {"coins", "100"}}}});
    // A second is enough for a delayed return of the choice to show up. The mode flag, the grid's
    // scale and the message all have to stay as they were left by the server's naming of the
    // opponent.
    game.world().RunFor(1.0);
    EXPECT_FALSE(pool.isModeOffered);
    EXPECT_EQ(grid.transform()->localScale().x, 0.f);
    EXPECT_EQ(pool.OppNameTxt->text(), "F1");
    EXPECT_NE(pool.MsgTxt->text(), "Select any option to play");

    // The global button hides the grid and both buttons and looks for a random player.
    pool.StartLiveMatch(1);
    game.world().RunFor(0.6);
    // The third request was never answered, so the button could still be shut. Setting the flag
    // opens it without a reply.
    grid.isCanLoadData = true;
    press("FBFrndz");
    EXPECT_EQ(grid.transform()->localScale().x, 1.f);
    // The global button obeys the lobby's general touch guard, which is separate from the grid's
    // own flag set above.
    game.gs().isCanTouchUI = true;
    press("Globle");
    EXPECT_EQ(game.SentWithCode("PR").size(), 1u);
    EXPECT_EQ(grid.transform()->localScale().x, 0.f);
    game.world().Step();
    EXPECT_EQ(pool.FBFrndz->localScale().x, 0.f);
    EXPECT_EQ(pool.Globle->localScale().x, 0.f);

    // Signed in with the social network but without the friends permission: the permission is asked for.
    platform::Prefs::SetString("SSN", "FB");
    // The stored permissions lack "user_friends". The press then sends nothing and keeps the grid
    // hidden.
    platform::Prefs::SetString("PER", "public_profile,email");
    pool.StartLiveMatch(1);
    game.world().RunFor(0.6);
    grid.isCanLoadData = true;
    press("FBFrndz");
    // Four is three from the first part and one from the press before the global button, so the
    // press just made has added none.
    EXPECT_EQ(game.SentWithCode("HSFC").size(), 4u);
    EXPECT_EQ(grid.transform()->localScale().x, 0.f);
    EXPECT_NE(platform::GameObject::Find("Allow"), nullptr) << "the missing-permission pop-up";
    // Once the permission is in the stored list, the same button asks for the friends as usual,
    // without the lobby being loaded again.
    platform::Prefs::SetString("PER", "public_profile,user_friends");
    press("FBFrndz");
    EXPECT_EQ(game.SentWithCode("HSFC").size(), 5u);
}

// The pictures of the header, the play-request cards, the friends' tiles and the matchmaking screen's halves are
// the players' own, downloaded by their addresses; until one arrives (or when it does not) the frame keeps its
// plain picture.
TEST_F(Lobby, CardsAndTilesShowThePlayersPictures) {
    auto http = std::make_shared<platform::FakeHttp>();
    // Installed before Menu is loaded again, so that the header's download already goes to the
    // scripted server. Only the address of ravi.png gets a reply.
    NetServices::SetHttp(http);
    // A 1x1 picture.
    const std::string png = *platform::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
    http->SetReply("https://pictures.example/ravi.png", {200, png});
    // Frames and the network are driven in turn, because a download is started in a frame,
    // completed by the pump and used in a later frame. A single round would not be enough.
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) {
            game.world().Step();
            NetServices::PumpAll();
        }
    };
    // The loaded flag is part of the test because a frame has a sprite from the start, its plain
    // picture. The sprite alone would not show that a download arrived.
    const auto shows = [](IMGLoader* loader) {
        return loader != nullptr && loader->isLoaded && loader->icon && loader->icon->sprite != nullptr;
    };

    // The header's own: downloaded when the lobby opens, kept as the player's picture for the other screens; one
    // the player picks on the avatar screen replaces it, and the name shows in its short form again.
    game.gs().userInfo->PicUrl = "https://pictures.example/ravi.png";
    game.gs().userInfo->name = "Ravindra Jadhav";
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(0.5);
    settle();
    UIHeader& header = *UIHeader::Inst;
    ASSERT_TRUE(shows(header.loader.get()));
    EXPECT_EQ(game.gs().userInfo->PP, header.loader->icon->sprite);
    const auto chosen = kit::SolidPicture("chosen", platform::Color{1.f, 0.f, 0.f, 1.f});
    // The name is blanked on purpose, so that finding it again after the icon update proves it was
    // written anew.
    header.TxtName->SetText("");
    CricketEventManager::UpdateUserIcon(chosen);
    EXPECT_EQ(header.loader->icon->sprite, chosen);
    EXPECT_EQ(header.TxtName->text(), Constant::FilterTxt("Ravindra Jadhav"));

    // The lobby's card.
    FrndReqAlertBox& card = *FrndReqAlertBox::Inst;
    platform::Json request = PlayRequest("1", "1", "100");
    request["comp"]["pp"] = "https://pictures.example/ravi.png";
    // Kept for comparison: after the download the card must show something other than this.
    const auto plain = card.loader->icon->sprite;
    card.ShowAlert(request);
    settle();
    EXPECT_TRUE(shows(card.loader.get()));
    EXPECT_NE(card.loader->icon->sprite, plain);

    // The friends' tiles: the picture that arrives, and one that does not keep its plain picture.
    platform::Json friends = OnlineFriends(2);
    friends["data"]["list"][0]["pp"] = "https://pictures.example/ravi.png";
    // No reply is scripted for this address, so its download fails. The tile must then keep the
    // picture it was made with and not be marked as loaded.
    friends["data"]["list"][1]["pp"] = "https://pictures.example/none.png";
    dashboard().StartCoroutine(OnLineFBFrndz::Inst->SetOnlineFrndList(friends));
    game.world().RunFor(1.1);
    settle();
    const std::vector<OnlineFrndCell*> tiles = OnLineFBFrndz::Inst->Cells();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_TRUE(shows(tiles[0]->Icon.get()));
    EXPECT_FALSE(shows(tiles[1]->Icon.get()));
    EXPECT_NE(tiles[1]->Icon->icon->sprite, nullptr) << "the plain picture stays";

    // The matchmaking screen's opponent once the server names him.
    TossSelectionPool& pool = *TossSelectionPool::Inst;
    game.gs().CurBetCoin = "100";
    pool.StartLiveMatch(1);
    // The handler is called directly here, since this test is about the pictures; the way through
    // the receiver is covered by the friends' button test.
    pool.OnReceivedPlayersData({{"en", "PD"},
                                {"data",
                                 {{"tableId", "t1"},
                                  {"compInfo", {{"pp", "https://pictures.example/ravi.png"}, {"un", "Ravi"}}},
                                  {"coins", "100"}}}});
    settle();
    EXPECT_TRUE(shows(pool.OppIconLoader.get()));
    EXPECT_TRUE(shows(pool.UserIconLoader.get())) << "the player's own, from the address the header used";

    // A card in a match.
    game.gs().StartNewMatch(Halvex::Cricket::Engine::GameMode::Practice, 1);
    ASSERT_TRUE(game.GoTo("Cricket"));
    NotificationAlert* spawner = NotificationAlert::Inst;
    ASSERT_NE(spawner, nullptr);
    // The request with the picture address is used again, now inside a full message. The match
    // card must load the picture just as the lobby's card did.
    spawner->GenerateAlert({{"en", "FPRR"}, {"data", request}}, AlertType::PlayReq);
    settle();
    ASSERT_EQ(spawner->transform()->childCount(), 1);
    EXPECT_TRUE(shows(spawner->transform()->GetChild(0)->gameObject()->GetComponent<AlertBox>()->loader.get()));
}

// The bet screen of the live super over: the bets offered, alternately in its two rows, each with its coin picture;
// one above the balance tinted and dead, one equal to it pressable; a choice starts the live match with that bet,
// and the close button brings the dashboard back with the lobby's touch guard open.
TEST_F(Lobby, TheBetScreenOffersTheBetsInTwoRowsAndStartsTheMatchWithTheChosenOne) {
    game.gs().CoinsCount = 500;
    // The balance is held twice, as a number and as text. The test keeps the two equal, and the
    // screen shows it as "500".
    game.gs().userInfo->coins = "500";
    // Opens the bet screen and runs one frame before reading its instance. The result can be null,
    // so each caller checks it before use.
    const auto openBets = [&] {
        dashboard().OnButtonClick("SL");
        game.world().Step();
        return BetCoinsController::Inst;
    };
    BetCoinsController* screen = openBets();
    ASSERT_NE(screen, nullptr) << "the super over's button opens the bet screen";
    EXPECT_EQ(screen->gameObject()->name(), "SL");
    EXPECT_EQ(game.SentWithCode("BETLIST").size(), 1u);
    EXPECT_EQ(screen->coinTxt->text(), "500");
    // The bets lie around the balance of 500: one equal to it and one a single coin above, to fix
    // the limit. The last entry has the picture number 9, for which the lobby has no coin picture.
    const platform::Json list = {{"list",
                                  {{{"iconId", 0}, {"coins", "100"}},
                                   {{"iconId", 1}, {"coins", "250"}},
                                   {{"iconId", 2}, {"coins", "500"}},
                                   {{"iconId", 3}, {"coins", "501"}},
                                   {{"iconId", 9}, {"coins", "1000"}}}}};
    screen->OnReceiveDataFromServer(list);
    game.world().RunFor(0.5);

    struct Expected {
        const platform::RectTransform* row;
        int at;
        const char* amount;
        bool pressable;
    };
    // The tile at position i of the list goes to row i % 2 and place i / 2. Position 4, the bet of
    // 1000, is therefore the third tile of the first row.
    const Expected tiles[] = {{screen->Row1.get(), 0, "100", true},
                              {screen->Row2.get(), 0, "250", true},
                              {screen->Row1.get(), 1, "500", true},
                              {screen->Row2.get(), 1, "501", false},
                              {screen->Row1.get(), 2, "1,000", false}};
    ASSERT_EQ(screen->Row1->transform()->childCount(), 3);
    ASSERT_EQ(screen->Row2->transform()->childCount(), 2);
    std::vector<BetCoinsCell*> cells;
    for (const Expected& e : tiles) {
        auto* cell = e.row->transform()->GetChild(e.at)->gameObject()->GetComponent<BetCoinsCell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->coinTxt->text(), e.amount);
        EXPECT_EQ(cell->GetComponent<platform::Button>()->IsInteractable(), e.pressable) << e.amount;
        // The tint and the button must always disagree: a bet that can be pressed has no tint, and
        // one that is too high has it.
        EXPECT_EQ(cell->Tilt->enabled(), !e.pressable) << e.amount;
        cells.push_back(cell);
    }
    EXPECT_EQ(cells[0]->Icon->sprite, dashboard().CoinIcons[0]);
    EXPECT_EQ(cells[3]->Icon->sprite, dashboard().CoinIcons[3]);
    EXPECT_NE(cells[4]->Icon->sprite, nullptr);
    for (const auto& coin : dashboard().CoinIcons) {
        EXPECT_NE(cells[4]->Icon->sprite, coin) << "an unknown coin picture leaves the plain coin";
    }

    // This is the bet equal to the balance. Pressing it closes the screen and makes 500 the
    // current bet of an online match.
    cells[2]->GetComponent<platform::Button>()->Press();
    game.world().Step();
    EXPECT_EQ(BetCoinsController::Inst, nullptr);
    EXPECT_EQ(game.gs().CurBetCoin, "500");
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Online);
    ASSERT_NE(TossSelectionPool::Inst, nullptr);

    // Closed without a choice: back to the dashboard.
    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(1.5);
    // Shut beforehand, so that finding the guard open at the end shows that closing the screen
    // opened it.
    game.gs().isCanTouchUI = false;
    screen = openBets();
    ASSERT_NE(screen, nullptr);
    platform::GameObject::Find("Close")->GetComponent<platform::Button>()->Press();
    game.world().Step();
    EXPECT_EQ(BetCoinsController::Inst, nullptr);
    EXPECT_TRUE(game.gs().isCanTouchUI);
    EXPECT_NEAR(dashboard().transform()->localScale().x, 1.f, 0.01f);
}

// The loading panel: seven slogans, each once, 2 s apart; the last one stays; the ring fills and empties in turn.
TEST_F(Lobby, TheLoadingSlogansShowEachOnceThenTheLastStays) {
    // The panel is put together by hand instead of loading the scene that uses it. Its text and
    // ring are assigned before the first frame runs, as the component works on both of them.
    platform::GameObject* object = platform::GameObject::Create("LoadingPanel");
    object->AddComponent<platform::RectTransform>();
    platform::GameObject* text = platform::GameObject::Create("sloganTxt", object->transform());
    text->AddComponent<platform::RectTransform>();
    platform::GameObject* ringObject = platform::GameObject::Create("loading", object->transform());
    ringObject->AddComponent<platform::RectTransform>();
    auto* ring = ringObject->AddComponent<platform::Image>();
    // Starting at origin 1 matters for the last check: the ring empties from there and changes
    // over to origin 0 before it fills again.
    ring->fillOrigin = 1;
    auto* panel = object->AddComponent<StartUpQuats>();
    panel->sloganTxt = text->AddComponent<platform::Text>();
    panel->loading = ring;
    game.world().RunFor(1.0);  // half-way between two changes
    std::set<std::string> seen;
    // The samples are taken at 1, 3, 5 and so on up to 13 s, each in the middle of a slogan's 2 s.
    // Being a set, seen reaches seven only if no slogan was repeated.
    for (int i = 0; i < 7; ++i) {
        seen.insert(panel->sloganTxt->text());
        game.world().RunFor(2.0);
    }
    EXPECT_EQ(seen.size(), 7u);
    const std::string last = panel->sloganTxt->text();
    // Two more periods pass here. A panel that went on drawing from its refilled list would very
    // likely show another slogan by now.
    game.world().RunFor(4.0);
    EXPECT_EQ(panel->sloganTxt->text(), last);
    EXPECT_EQ(panel->slogans.size(), 7u) << "the list is filled again for a later pass";
    // The ring left at origin 1 empties first, then fills from the other side.
    EXPECT_EQ(ring->fillOrigin, 0);
}

// The whole text has to be an address: a line break at the end or a space inside makes it invalid.
// The domain needs a dot, and no part of it may begin or end with a hyphen; two dots in a row
// before the @ are refused too.
TEST(FeedBackForm, TheAddressMustBeWhole) {
    const std::pair<const char*, bool> cases[] = {
        {"fan@example.com", true},
        {"a.b+c@mail.example.co", true},
        {"Fan@Example.COM", true},
        {"fan@example", false},
        {"fan@exa-.com", false},
        {"fan@-exa.com", false},
        {"fan..x@example.com", false},
        {"fan@example.com\n", false},
        {"", false},
        {"fan example@example.com", false},
    };
    for (const auto& [email, valid] : cases) EXPECT_EQ(FeedBackScreen::isValidEmail(email), valid) << email;
}

// Follows a message through its refusal, an early closing and its sending. The address is checked
// before the description, and an unfinished message is kept for the next time the form is opened,
// until the server confirms that one has arrived.
TEST_F(Lobby, FeedbackIsSentAsOneLineAndAnUnsentMessageIsKept) {
    game.gs().isCanTouchUI = true;
    ASSERT_TRUE(LobbyCalls::OpenFeedBackScreen());
    game.world().Step();
    FeedBackScreen* form = FeedBackScreen::Inst;
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->options->gameObject()->activeSelf()) << "feedback has no reasons";
    form->EmailIDTxt->SetText("fan@example");
    // A single letter between spaces does not count as a description. As the address is also wrong
    // at this point, the first error shown tells which check comes first.
    form->DescriptionTxt->SetText(" x ");
    form->OnSendButtonClick();
    EXPECT_EQ(form->AlertMsg->text(), "Invalid Email Id");
    form->EmailIDTxt->SetText("fan@example.com");
    EXPECT_EQ(form->AlertMsg->text(), "") << "a text change clears the error";
    form->OnSendButtonClick();
    EXPECT_EQ(form->AlertMsg->text(), "Enter some description");
    form->DescriptionTxt->SetText("Half written");
    form->CloseScreen();
    game.world().Step();
    // Closing the form must not send anything. The half-written text is stored instead and comes
    // back below with the address.
    EXPECT_TRUE(game.SentWithCode("FEEDBACK").empty());

    ASSERT_TRUE(LobbyCalls::OpenFeedBackScreen());
    game.world().Step();
    form = FeedBackScreen::Inst;
    EXPECT_EQ(form->EmailIDTxt->text(), "fan@example.com");
    EXPECT_EQ(form->DescriptionTxt->text(), "Half written");
    // The message is sent as one line, so the line break is replaced by the marker "#@#". Whoever
    // reads the message can put the break back from it.
    form->DescriptionTxt->SetText("Great game.\nMore grounds please");
    form->OnSendButtonClick();
    ASSERT_EQ(game.SentWithCode("FEEDBACK").size(), 1u);
    const platform::Json sent = game.SentWithCode("FEEDBACK")[0]["data"];
    EXPECT_EQ(sent["message"], "Great game.#@#More grounds please");
    EXPECT_EQ(sent["type"], "FEEDBACK");
    EXPECT_EQ(sent["email"], "fan@example.com");
    // Plain feedback is about no other player, so the field is left out altogether and not sent
    // empty. A report does carry it.
    EXPECT_FALSE(sent.contains("rUserID"));
    form->OnReceiveSuccess(platform::Json{{"en", "FEEDBACKR"}, {"data", {{"flag", "true"}}}});
    game.world().Step();
    EXPECT_EQ(FeedBackScreen::Inst, nullptr);
    EXPECT_TRUE(game.gs().userInfo->isFeedBackSent);
    // The default "?" separates two cases: an empty result means the draft was stored as empty,
    // while a missing entry would give "?".
    EXPECT_EQ(platform::Prefs::GetString("MSGTEMP", "?"), "");
}

// The same form serves as a report about a player. The reason is picked from a list and becomes
// the message, and the free text appears only for the entry at position 3.
TEST_F(Lobby, AReportSendsItsReasonWithThePlayer) {
    ASSERT_TRUE(LobbyCalls::LoadScreen("FeedBack", "FeedBackPrebf"));
    FeedBackScreen& form = *FeedBackScreen::Inst;
    // The type and the player are set before the first frame, because the form arranges its fields
    // by the type when it starts.
    form.type = "REPORT";
    form.rUserID = "u-ravi";
    form.SetTitle("REPORT");
    game.world().Step();
    EXPECT_TRUE(form.options->gameObject()->activeSelf());
    EXPECT_FALSE(form.DescriptionTxt->gameObject()->activeSelf());
    form.EmailIDTxt->SetText("fan@example.com");
    // Position 1 stands for the reason "Abusing", which is sent as the message although no
    // description has been written.
    form.options->SetValue(1);
    form.OnSendButtonClick();
    ASSERT_EQ(game.SentWithCode("FEEDBACK").size(), 1u);
    EXPECT_EQ(game.SentWithCode("FEEDBACK")[0]["data"]["message"], "Abusing");
    EXPECT_EQ(game.SentWithCode("FEEDBACK")[0]["data"]["rUserID"], "u-ravi");
    form.options->SetValue(3);
    EXPECT_TRUE(form.DescriptionTxt->gameObject()->activeSelf());
}

// The help screen has two ways out. Play starts a practice match at its toss and takes the
// settings window down too; net practice goes straight to the match scene in training mode.
TEST_F(Lobby, HelpStartsAPracticeOrTheNetPractice) {
    game.gs().isCanTouchUI = true;
    UIHeader::Inst->OnButtonClick(5);
    game.world().RunFor(0.5);
    ASSERT_NE(SettingScreen::Inst, nullptr);
    SettingScreen::Inst->OnClickHelp();
    game.world().Step();
    auto* help = platform::GameObject::Find("Help")->GetComponent<Help>();
    ASSERT_NE(help, nullptr);
    help->OnPlayClick();
    game.world().RunFor(0.7);
    EXPECT_EQ(SettingScreen::Inst, nullptr) << "the settings window goes with the help screen";
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Practice);
    EXPECT_TRUE(TossSelectionPool::Inst->isTossOffered) << "the practice match's toss";

    ASSERT_TRUE(game.GoTo("Menu"));
    game.world().RunFor(1.5);
    // A left-handed player is the telling case: training is played right-handed, so his own hand
    // has to be saved first, in HandTypBeforeTraining, to be available afterwards.
    game.gs().userInfo->handTyp = Halvex::Cricket::Engine::HandTyp::LEFTY;
    ASSERT_TRUE(LobbyCalls::LoadScreen("Help", "HelpPrebf"));
    game.world().Step();
    platform::GameObject::Find("Help")->GetComponent<Help>()->OnNetPractice();
    ASSERT_TRUE(game.world().RunUntil([&] { return game.world().activeScene() == "Cricket"; }, 3.0));
    EXPECT_EQ(game.gs().gameMode, Halvex::Cricket::Engine::GameMode::Training);
    EXPECT_EQ(game.gs().HandTypBeforeTraining, Halvex::Cricket::Engine::HandTyp::LEFTY);
    EXPECT_EQ(game.gs().userInfo->handTyp, Halvex::Cricket::Engine::HandTyp::RIGHTY);
}

// The more-games pop-up, opened from the dashboard, against a scripted web server and the fake native bridge.
class MoreGamesPopUp : public Lobby {
protected:
    static constexpr const char* kList = "https://games.example/more-games";
    void SetUp() override {
        // The base set-up must run first, as it boots the game and loads the lobby. The fakes are
        // put in place after it and before a test opens the pop-up.
        Lobby::SetUp();
        NetServices::SetHttp(http);
        platform::Native::Install(bridge);
        HalvexConfig::MoreApps_Android = kList;
    }
    // The bridge is installed globally, so it is removed again and later tests do not find this
    // one.
    void TearDown() override { platform::Native::Install(nullptr); }
    // Opens the pop-up with the dashboard's button and lets the downloads finish.
    MoreGames* Open(platform::FakeHttpReply list) {
        http->SetReply(kList, std::move(list));
        // The dashboard ignores a click soon after another. Tests open the pop-up several times in
        // a row, so the guard is opened by hand.
        dashboard().isCanClick = true;
        dashboard().OnButtonClick("MG");
        Settle();
        MoreGames* found = nullptr;
        platform::Transform* canvas = platform::GameObject::Find("LobbyCanvas")->transform();
        for (int i = 0; i < canvas->childCount(); ++i) {
            platform::GameObject* child = canvas->GetChild(i)->gameObject();
            // A pop-up that is being closed can still be a child of the canvas, so it is passed
            // over. The result is null if no live one is found.
            if (auto* popUp = child->GetComponent<MoreGames>(); popUp && !child->isDestroying()) found = popUp;
        }
        return found;
    }
    // The list is downloaded first, and only then are the addresses of the icons known, so several
    // rounds of frame and pump are needed. The last step lets the pop-up use what the final pump
    // delivered.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            game.world().Step();
            NetServices::PumpAll();
        }
        game.world().Step();
    }
    // Shared with NetServices, so a test can go on adding replies after the set-up. Open writes
    // the list's reply just before it presses the button.
    std::shared_ptr<platform::FakeHttp> http = std::make_shared<platform::FakeHttp>();
    std::shared_ptr<platform::FakeNativeBridge> bridge = std::make_shared<platform::FakeNativeBridge>();
};

TEST_F(MoreGamesPopUp, ListsTheGamesWithTheirIconsAndATapOpensTheStorePage) {
    // A 1x1 picture.
    http->SetReply(
        "https://games.example/storage/a.png",
        {200, *platform::Base64Decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA"
                                      "60e6kgAAAABJRU5ErkJggg==")});
    // In a raw string the doubled backslashes reach the JSON parser as they are, and it turns each
    // pair into one. The first icon's address thus still holds backslashes after parsing, and the
    // download works only if they are taken out.
    MoreGames* popUp = Open({200, R"({"games": [
        {"n": "Bowl Out", "i": "https:\\/\\/games.example\\/storage\\/a.png", "pn": "com.example.bowl"},
        {"n": "Run Chase", "i": "https://games.example/missing.png", "pn": "com.example.run&x=1", "schema": "run://"}
    ]})"});
    ASSERT_NE(popUp, nullptr);
    const std::vector<MoreGameCell*> cells = popUp->Cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(popUp->Msg->transform()->localScale().x, 0.f) << "tiles, no message";
    EXPECT_EQ(cells[0]->Title->text(), "Bowl Out");
    EXPECT_EQ(cells[0]->bundleId, "com.example.bowl");
    EXPECT_EQ(cells[0]->Schema, "");
    EXPECT_EQ(cells[1]->Schema, "run://");
    EXPECT_EQ(cells[0]->transform()->parent(), popUp->ListParent->transform());
    // The first icon arrived (its address without backslashes) and its spinner went; the second never does.
    EXPECT_TRUE(cells[0]->isLoaded);
    ASSERT_NE(cells[0]->Icon->sprite, nullptr);
    EXPECT_EQ(cells[0]->preloader.get(), nullptr);
    EXPECT_FALSE(cells[1]->isLoaded);
    ASSERT_NE(cells[1]->preloader.get(), nullptr);
    const float before = cells[1]->preloader->transform()->localEulerAngles().z;
    // The spinner of the missing icon has to keep turning, so its angle is compared across one
    // frame.
    game.world().Step();
    EXPECT_NE(cells[1]->preloader->transform()->localEulerAngles().z, before);

    // The store id goes into the address as one query value.
    cells[1]->OnClickIcon();
    ASSERT_EQ(bridge->opened.size(), 1u);
    // The id "com.example.run&x=1" is escaped, & becoming %26 and = becoming %3D. Unescaped, the
    // rest after the & would be read as a second parameter of the address.
    EXPECT_EQ(bridge->opened[0], "https://play.google.com/store/apps/details?id=com.example.run%26x%3D1");
    // A tap closes the pop-up with a short delay: it is still there after 0.1 s, and after 0.3 s
    // in all a new one can be opened in its place.
    game.world().RunFor(0.1);
    EXPECT_FALSE(popUp->gameObject()->isDestroying());
    game.world().RunFor(0.2);
    EXPECT_EQ(Open({500, ""})->Cells().size(), 0u);  // the first one is gone; a new one opens empty
}

// A list that does not come, or has nothing to show, leaves the pop-up without tiles and says why.
TEST_F(MoreGamesPopUp, ABadListShowsAnEmptyPopUp) {
    // One bad or partly bad list, with the number of tiles and the line expected. The 503 reply
    // contains a usable game, which shows that the status is judged before the body; in the last
    // case only the entry with both a title and a store id gets a tile.
    const struct {
        const char* what;
        platform::FakeHttpReply reply;
        std::size_t tiles;
        const char* message;  // the line shown instead of tiles, or nullptr for none
    } cases[] = {
        {"no reply", {0, "", true}, 0, MoreGames::kNotLoaded},
        {"HTTP error", {503, R"({"games": [{"n": "A", "pn": "a"}]})"}, 0, MoreGames::kNotLoaded},
        {"not JSON", {200, "<html>busy</html>"}, 0, MoreGames::kNotLoaded},
        {"no games", {200, R"({"list": []})"}, 0, MoreGames::kNoGames},
        {"games not a list", {200, R"({"games": "A"})"}, 0, MoreGames::kNoGames},
        {"not an object", {200, R"([1, 2])"}, 0, MoreGames::kNoGames},
        {"an empty list", {200, R"({"games": []})"}, 0, MoreGames::kNoGames},
        {"entries without a title or store id",
         {200, R"({"games": [5, {"n": "A"}, {"pn": "b"}, {"n": "C", "pn": "c"}]})"},
         1,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoreGames* popUp = Open(c.reply);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->Cells().size(), c.tiles);
        // The message object exists even when there are tiles. It is shown and hidden by its
        // scale, so both the object and its scale are checked.
        ASSERT_NE(popUp->Msg.get(), nullptr);
        const bool shown = popUp->Msg->transform()->localScale().x > 0.f;
        EXPECT_EQ(shown, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(popUp->Msg->text(), c.message);
        }
        // Closed and stepped before the next case, so that the following Open works on a new
        // pop-up and does not return this one.
        popUp->OnClose();
        game.world().Step();
    }
    EXPECT_TRUE(bridge->opened.empty());

    // No address at all (a game without a server): the same message.
    HalvexConfig::MoreApps_Android.clear();
    // The body "{}" would count as a list without games and give the other message. Getting
    // kNotLoaded shows that the empty address is handled before any reply is looked at.
    MoreGames* popUp = Open({200, "{}"});
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->Msg->text(), MoreGames::kNotLoaded);
}

}  // namespace
