// The server message dispatcher as one table: every code in every scene reaches its handler or is dropped, as
// the guard column says; a message missing a key ends only its handler, keeping what it wrote before the cut.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AllScreens.h"
#include "LinkWorld.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/BetCoinsController.h"
#include "lobby/DataAlert.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/FreeCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/MainDashBoard.h"
#include "lobby/NotificationAlert.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/SettingScreen.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "match/ui/GameResult.h"
#include "match/ui/LiveEventHandler.h"
#include "match/ui/ReMatch.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/SocketEventReceiver.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "scenes/GameScenes.h"
#include "social/AdminChat.h"
#include "social/AvatarScreen.h"
#include "social/Buddies.h"
#include "social/ChallengeController.h"
#include "social/Chat.h"
#include "social/Inbox.h"
#include "social/Leaderboard.h"
#include "social/NotificationScreen.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/QuestController.h"

using Halvex::Cricket::Engine::GameMode;
using link_test::LinkWorld;
using platform::GameObject;
using platform::Json;

namespace {

// This binds a name to the shared list of scenes, but kAny below copies its elements during static
// initialisation, so the list has to be constructed by then.
const std::vector<std::string>& kScenes = link_test::kSceneNames;

// One message code: its message, what to set up before it, whether its handler ran, and where it may run.
struct Case {
    // The code is kept apart from the message so that the coverage test can compare the cases with
    // the table's codes and failures can name it.
    std::string code;
    Json message;
    std::set<std::string> scenes;  // empty: dropped everywhere
    // Asked right after the dispatch and compared for equality with the scene's membership in the
    // set. It must therefore be false when the message is dropped, not just true when it is
    // handled.
    std::function<bool()> reached;
    // Runs after the call record is cleared and before the dispatch. Cases judged by lasting state
    // use it to put back a value that differs from the expected one. The default does nothing,
    // which is enough for cases judged by recorded calls alone.
    std::function<void()> prepare = [] {};
};

const std::set<std::string> kAny(kScenes.begin(), kScenes.end());
const std::set<std::string> kMenu = {"Menu"};
const std::set<std::string> kCricket = {"Cricket"};

// Builds the usual shape, a code beside a data object that is empty by default. Messages with
// further top-level fields, such as "sender", "msg" or "type", are written out in full instead.
Json Msg(const std::string& code, Json data = Json::object()) {
    return Json{{"en", code}, {"data", std::move(data)}};
}

// The call's name is captured by value because the returned function outlives the argument. It
// looks for the name anywhere in the record, so the record must be cleared before each case.
std::function<bool()> Noted(std::string call) {
    return [call] { return NeighbourCalls::Contains(call); };
}
// For codes where the answering screen depends on the scene or its state. The case passes with
// either call, so it proves that the message was answered but not by which of the two.
std::function<bool()> NotedEither(std::string a, std::string b) {
    return [a, b] { return NeighbourCalls::Contains(a) || NeighbourCalls::Contains(b); };
}

// Inst is dereferenced at the moment of the call, so a game must be booted first. Cases() uses
// this just inside lambdas, which is why the list itself can be built without touching the game
// state.
GS& Gs() {
    return *GS::Inst;
}

// The bubbles of the open chat before the message.
std::size_t gBubbles = 0;

// A list window took its reply: the request's time-out is cancelled.
template <class Window>
std::function<bool()> ReplyTaken() {
    // No pending time-out also reads as taken, so this means something only after Awaiting has
    // started one. A dropped message leaves the time-out pending and the answer is false.
    return [] { return !Window::Inst->IsInvoking("ResetClickControll"); };
}
template <class Window>
std::function<void()> Awaiting() {
    // Starts the time-out by hand, as if a request were waiting. No frame runs between this and
    // the check, so the 25 seconds cannot run out and pass for a reply.
    return [] { Window::Inst->Invoke("ResetClickControll", 25.f); };
}

// Lists one case per code: 65 written out, 7 acknowledgements and 8 dropped codes make the 80 of
// the table. The cases run in this order in one game, so state left by one is seen by the next
// unless its prepare puts it back.
std::vector<Case> Cases() {
    const Json robot = {{"BD", {10, 20, 0}}, {"SD", {1, 2, 3, 4, 5, 6, 7}}};
    std::vector<Case> cases = {
        {"user_data", LinkWorld::UserData("u-1"), kAny, [] { return Gs().userInfo->ID == "u-1"; },
         [] { Gs().userInfo->ID.clear(); }},
        {"config", LinkWorld::Config(), kAny, [] { return HalvexConfig::S3URL == "https://store.test/"; },
         [] { HalvexConfig::S3URL.clear(); }},
        {"RC", Msg("RC"), kAny, [] { return Loading::Inst->IsShown(); }, [] { Loading::Inst->HideLodingIndicator(); }},
        {"CO", Msg("CO"), kAny, [] { return !Loading::Inst->IsShown(); },
         [] {
             // RC, the case before this one, leaves the indicator up. Hiding it first makes the
             // show start from a known state, and a hidden indicator afterwards can then be put
             // down to CO.
             Loading::Inst->HideLodingIndicator();
             Loading::Inst->ShowLodingIndicator();
         }},
        {"NWCR", Msg("NWCR", {{"reason", 1}}), kAny, [] { return Gs().isReceivedNwError; },
         [] { Gs().isReceivedNwError = false; }},
        {"AnotherLogin", Msg("AnotherLogin"), kAny,
         NotedEither("HUDManager.ShowAnotherLoginAlert", "MainDashBoard.ShowAnotherLoginAlert")},
        {"updateCoins", Msg("updateCoins", {{"coins", "777"}}), kMenu, [] { return Gs().CoinsCount == 777; },
         [] { Gs().CoinsCount = 0; }},
        {"FCR", Msg("FCR", {{"friend", "3"}}), kMenu, Noted("UIHeader.UpdateFriendCount")},
        {"IBCU", Msg("IBCU", {{"inboxcount", "9"}}), kAny, [] { return Gs().userInfo->Inbox == "9"; },
         [] { Gs().userInfo->Inbox = "0"; }},
        {"IBC", Msg("IBC"), kMenu, [] { return Inbox::Inst->IsInvoking("ResetClickControll"); },
         [] { Inbox::Inst->CancelInvoke("ResetClickControll"); }},
        {"BRR", Msg("BRR"), kMenu, [] { return NotificationScreen::Inst->IsInvoking("ResetClickControll"); },
         [] { NotificationScreen::Inst->CancelInvoke("ResetClickControll"); }},
        {"CNC", Msg("CNC", {{"mtc", 3}, {"cptdc", 1}, {"fmc", 0}, {"dqc", 2}, {"lqc", 0}}), kAny,
         [] { return Gs().challengeNotificCounter.MTCounter == 3; }, [] { Gs().challengeNotificCounter = {}; }},
        {"REFBATR", Msg("REFBATR", {{"inf", 500}}), kAny, Noted("MainDashBoard.ReferalDownloadAlert")},
        {"NEC",
         Json{{"en", "NEC"}, {"msg", "Not enough coins"}},
         {"Menu", "Cricket"},
         NotedEither("HUDManager.ShowNotEnoughCoins", "MainDashBoard.ShowNotEnoughCoins")},
        {"FPRR", Msg("FPRR", {{"comp", {{"_id", "u-5"}, {"pp", ""}, {"un", "Ravi"}}}, {"gt", 1}, {"type", "1"}}), kAny,
         NotedEither("FrndReqAlertBox.ShowAlert", "NotificationAlert.GenerateAlert")},
        {"BFRR", Msg("BFRR", {{"ID", "u-9"}, {"type", "1"}}), kMenu, [] { return Gs().BFRR_ID == "u-9"; },
         [] { Gs().BFRR_ID.clear(); }},
        {"CFPRR", Msg("CFPRR", {{"cancel", true}, {"type", "1"}}), kMenu, Noted("FrndReqAlertBox.HideAlert")},
        {"PRCR", Msg("PRCR"), kAny, [] { return Gs().PrevMatch == 0; }, [] { Gs().SetPrevMatch(1); }},
        {"HTHR", Msg("HTHR", {{"dpf", true}, {"tableId", "t-1"}}), kAny,
         [] { return Gs().ResData.has_value() || NeighbourCalls::Contains("GameResult.OnCheckFinalStatus"); },
         [] {
             // The table id must equal the message's "t-1", or the result is ignored. ResData is
             // emptied because a result kept from the previous scene would otherwise count as a
             // new one.
             Gs().TableId = "t-1";
             Gs().ResData.reset();
         }},
        {"INC", Msg("INC", {{"ROBOT_LEVEL", robot}}), kCricket, Noted("GameResult.OnSetFirstInningStatus")},
        {"WD", Msg("WD", {{"userId", "u-1"}}), kCricket, Noted("BatsMan.PlayWinningGestures")},
        {"SMR", Json{{"en", "SMR"}, {"sender", "u-2"}, {"type", "receiver"}, {"data", "hello"}}, kMenu,
         [] { return Chat::Inst->bubbleCount() > gBubbles; },
         [] {
             // The chat needs a template for the other player's bubble and an opponent whose id is
             // the message's sender, "u-2". The bubble count is taken last, as the base that the
             // check must exceed.
             Chat::Inst->MsgCellOpp = platform::Templates::Get("ChatMsgCellOppPrebf");
             Chat::Inst->OppInfo.ID = "u-2";
             gBubbles = Chat::Inst->bubbleCount();
         }},
        {"SM_ADMINR", Json{{"en", "SM_ADMINR"}, {"sender", "admin"}, {"type", "receiver"}, {"data", "hi"}}, kMenu,
         [] { return AdminChat::Inst->bubbleCount() > gBubbles; },
         [] {
             // The admin chat needs its bubble template too, but no opponent id is set here. It
             // shares gBubbles with the case above, which works because the count is taken afresh
             // just before the dispatch.
             AdminChat::Inst->MsgCellOpp = platform::Templates::Get("ChatMsgCellOppPrebf");
             gBubbles = AdminChat::Inst->bubbleCount();
         }},
        {"RLRR", Msg("RLRR", {{"gt", 1}}), kAny, Noted("MatchMessages.OnRejoinPrevMatch")},
        {"timer", Msg("timer"), kCricket, Noted("LiveEventHandler.OnReceiveNewBall")},
        {"TUT", Msg("TUT"), kCricket, Noted("LiveEventHandler.OnTimeOut")},
        {"CLR", Msg("CLR", {{"ev", "pMark"}}), kCricket, Noted("LiveEventHandler.Received")},
        {"SLRR", Msg("SLRR"), kCricket, Noted("HighLightEffect.OnReceiveScoreFromServer")},
        {"REMATCHR", Msg("REMATCHR"), kCricket, Noted("ReMatch.OnReplayByOpp")},
        {"REMATCHC", Msg("REMATCHC"), kCricket, Noted("ReMatch.OnReplayByOpp")},
        {"PRR", Msg("PRR"), kMenu, Noted("TossSelectionPool.OnReceivedPlayingRequestResponse")},
        {"PD", Msg("PD"), kMenu, Noted("TossSelectionPool.OnReceivedPlayersData")},
        {"TSR", Msg("TSR"), kMenu, Noted("TossSelectionPool.OnReceivedTossSelection")},
        {"TSPR", Msg("TSPR"), kMenu, Noted("TossSelectionPool.OnReceivedTossSelectionProcessResponse")},
        {"FINALTABLER", Msg("FINALTABLER"), kMenu, Noted("TossSelectionPool.OnReceiveFinalTableResponse")},
        {"GCR", Msg("GCR"), kMenu, Noted("TossSelectionPool.OnReceiveGCR")},
        {"Mmn", Msg("Mmn", {{"StartAfter", 0}}), kAny, Noted("TimerController.OnReceiveMMN")},
        {"MBR", Msg("MBR"), kAny, Noted("TimerController.OnReceiveMagicBoxTimerFromServer")},
        {"BETLISTR", Msg("BETLISTR"), kAny, Noted("BetCoinsController.OnReceiveDataFromServer")},
        {"REWARDSR", Msg("REWARDSR"), kAny, Noted("FreeCoinsController.OnReceiveRewardValuesFromServer")},
        {"VTCR", Msg("VTCR"), kAny, Noted("FreeCoinsController.OnReceiveVideoAdsConformation")},
        {"GRWDR", Msg("GRWDR"), kAny, Noted("FreeCoinsController.OnReceiveRewardFromServer")},
        {"OFL", Msg("OFL"), kAny, Noted("OnLineFBFrndz.SetOnlineFrndList")},
        {"FRR", Msg("FRR"), kAny, Noted("OnLineFBFrndz.OnReceiveFriendRequestResponse")},
        {"HTR", Msg("HTR", {{"bat", 1}}), kAny, Noted("SettingScreen.OnChangeHandType")},
        {"NOTIFICATIONR", Msg("NOTIFICATIONR"), kMenu, Noted("SettingScreen.OnSetPushNotification")},
        {"FEEDBACKR", Msg("FEEDBACKR"), kAny, Noted("FeedBackScreen.OnReceiveSuccess")},
        {"FFLR", Msg("FFLR"), kMenu, ReplyTaken<Buddies>(), Awaiting<Buddies>()},
        {"BLR", Msg("BLR"), kMenu, ReplyTaken<Buddies>(), Awaiting<Buddies>()},
        {"BOLR", Msg("BOLR"), kMenu, ReplyTaken<Buddies>(), Awaiting<Buddies>()},
        {"LBF", Json{{"en", "LBF"}, {"type", "run"}, {"data", Json::array()}}, kMenu,
         Noted("Leaderboard.ReceivedLBFriendzRunDataFromServer")},
        {"LBG", Json{{"en", "LBG"}, {"type", "coin"}, {"data", Json::array()}}, kMenu,
         Noted("Leaderboard.ReceivedLBGlobCoinsDataFromServer")},
        {"MTR", Msg("MTR"), kAny, Noted("ChallengeController.OnReceivedMTData")},
        {"TTR", Msg("TTR"), kAny, Noted("ChallengeController.OnReceivedTTData")},
        {"PLRR", Msg("PLRR"), kAny, Noted("ChallengeController.OnReceivedGOData")},
        {"INFOR", Msg("INFOR"), kMenu, Noted("ProfileScreen.ReceivedProfileInfoFromServer")},
        {"AVATARR", Msg("AVATARR"), kMenu, Noted("AvatarScreen.ReceivedAvatarDataFromServer")},
        {"UPDATEAPROFILER", Msg("UPDATEAPROFILER"), kMenu, Noted("AvatarScreen.ReceivedProfileUpdateFromServer")},
        {"AVDR", Msg("AVDR"), kAny, Noted("PlayerCustomization.OnReceivePlayerCustomizationData")},
        {"PCSAVER", Msg("PCSAVER"), kAny, Noted("PlayerCustomization.OnUpdateSuccess")},
        {"NLR", Msg("NLR"), kMenu, ReplyTaken<NotificationScreen>(), Awaiting<NotificationScreen>()},
        {"INBOXR", Msg("INBOXR"), kAny, ReplyTaken<Inbox>(), Awaiting<Inbox>()},
        {"MESSAGER", Json{{"en", "MESSAGER"}, {"oppdata", {{"_id", "u-5"}}}, {"data", Json::array()}}, kMenu,
         [] { return Chat::Inst->OppInfo.ID == "u-5"; }, [] { Chat::Inst->OppInfo.ID.clear(); }},
        {"MESSAGE_ADMINR", Msg("MESSAGE_ADMINR", Json::array()), kMenu, [] { return !Loading::Inst->IsShown(); },
         [] { Loading::Inst->ShowLodingIndicator(); }},
        {"QUESTSR", Msg("QUESTSR"), kAny, Noted("QuestController.ReceiveQuestDataFromServer")},
    };
    // An acknowledgement uses up the waiting row, so the handler is set again before each of these
    // codes. Set once for all seven, it would serve the first and leave the other six unanswered.
    for (const char* ack : {"IDR", "BRBR", "BRJR", "BAR", "UBR", "CACR", "PCBUYR"}) {
        cases.push_back({ack, Msg(ack), kAny, Noted("PlayerCustomization.OnActionResponse"),
                         [] { Gs().CellActionHandler = PlayerCustomization::Inst; }});
    }
    // An empty scene set makes the expected answer false everywhere. The check turns true on any
    // recorded call, so these codes must leave the record empty; changes to other state would not
    // be noticed here.
    for (const char* dropped : {"RE", "SGR", "CBR", "BCTR", "FS", "FUR", "GETIFR", "INVITER"}) {
        cases.push_back({dropped, Msg(dropped), {}, [] { return !NeighbourCalls::All().empty(); }});
    }
    return cases;
}

// Messages go straight into the receiver, past the socket and the envelope, so the tests see the
// dispatch table and its handlers alone. Each test gets its own game.
class Dispatcher : public ::testing::Test {
protected:
    // The rig's scenes are added before the boot. The cases dereference screens such as Chat,
    // Inbox and Buddies in every scene, including those where the message is dropped, so they
    // depend on the rig putting those screens there.
    void SetUp() override {
        link_test::AddRigScenes(game.world());
        game.Boot("Splash");
        game.Step();
    }

    // Enters a scene and leaves it in a known state for dispatching. A failed wait ends this
    // helper but not the test that called it, since the assertion returns from the function it
    // stands in.
    void GoTo(const std::string& scene) {
        platform::SceneManager::LoadScene(scene);
        ASSERT_TRUE(game.RunUntil([&] { return game.activeScene() == scene; }, 2.0)) << scene;
        game.Step();
        // Online is the starting mode because some handlers look at it: a declined rematch is
        // ignored in practice, for instance. Tests of other modes set theirs after this call.
        Gs().gameMode = GameMode::Online;
        // Clearing comes last, so that calls recorded while the scene was starting are not taken
        // for the effects of a message.
        NeighbourCalls::Clear();
    }

    // The handler runs inside this call, so its writes can be checked at once. A scene change it
    // asks for shows only after a frame has been stepped.
    void Dispatch(const Json& message) { SocketEventReceiver::Inst->ReceiveData(message); }

    LinkWorld game;
};

TEST_F(Dispatcher, TheTableHoldsEightyCodesAndTheCasesCoverEveryOne) {
    std::set<std::string> codes;
    // Rows are counted per code because a set of codes alone would hide that one code can have
    // several rows.
    std::map<std::string, int> rowsOf;
    for (const auto& row : SocketEventReceiver::Table()) {
        codes.insert(std::string(row.code));
        ++rowsOf[std::string(row.code)];
    }
    EXPECT_EQ(codes.size(), 80u);
    std::set<std::string> shared;
    for (const auto& [code, rows] : rowsOf) {
        // Three codes have more than one row. With 80 codes and 83 rows there are three extra
        // rows, so each of the three has exactly two.
        if (rows > 1) shared.insert(code);
    }
    // The lobby sets the advert chances; the match and the lobby each answer these two in their own scenes.
    EXPECT_EQ(shared, (std::set<std::string>{"config", "AnotherLogin", "NEC"}));
    // The scenes were registered when the game was made. A second registration must leave the
    // table alone, or a message would run its handler twice.
    GameScenes::RegisterAll();
    EXPECT_EQ(SocketEventReceiver::Table().size(), 83u) << "registering again adds no row";
    std::set<std::string> covered;
    for (const Case& c : Cases()) covered.insert(c.code);
    // Comparing whole sets catches both a table code without a case and a case whose code is not
    // in the table.
    EXPECT_EQ(codes, covered);
}

TEST_F(Dispatcher, EveryCodeInEverySceneReachesItsHandlerOrIsDropped) {
    const std::vector<Case> cases = Cases();
    for (const std::string& scene : kScenes) {
        GoTo(scene);
        for (const Case& c : cases) {
            // The order matters: clear the record, prepare, dispatch, then ask. No frame is
            // stepped in between, so a scene change asked for by user_data cannot take the
            // following cases out of this scene.
            NeighbourCalls::Clear();
            c.prepare();
            Dispatch(c.message);
            // Equality tests both directions. For updateCoins, Menu gives a count of 1 and the
            // coins must read 777; Cricket gives 0 and the coins must still be the 0 set by
            // prepare.
            EXPECT_EQ(c.reached(), c.scenes.count(scene) > 0) << c.code << " in " << scene;
        }
    }
}

TEST_F(Dispatcher, UnknownAndEmptyCodesChangeNothing) {
    GoTo("Menu");
    // The four shapes are an unknown code, an empty code, no code at all and a code that is a
    // number. The last two must be dropped without an exception leaving the receiver.
    for (const Json& message : {Msg("NOPE"), Msg(""), Json{{"data", Json::object()}}, Json{{"en", 12}}}) {
        Dispatch(message);
    }
    EXPECT_TRUE(NeighbourCalls::All().empty());
}

TEST_F(Dispatcher, RematchDeclineNeedsALiveOrChallengeMatch) {
    GoTo("Cricket");
    for (GameMode mode : {GameMode::Practice, GameMode::Endless, GameMode::Training}) {
        Gs().gameMode = mode;
        Dispatch(Msg("REMATCHC"));
        Dispatch(Msg("REMATCHR"));
    }
    // Three modes with two messages each would give six calls if both were answered. Three equal
    // entries mean that REMATCHR was answered in each mode and REMATCHC in none.
    EXPECT_EQ(NeighbourCalls::All(), std::vector<std::string>(3, "ReMatch.OnReplayByOpp")) << "only REMATCHR";
}

TEST_F(Dispatcher, AbsentScreensMeanNothingHappens) {
    GoTo("Menu");
    platform::Destroy(TossSelectionPool::Inst->gameObject());
    platform::Destroy(Leaderboard::Inst->gameObject());
    // Destruction takes effect with the frame, and Inst is expected to be null only after it.
    // Dispatching sooner could still find the old screens.
    game.Step();
    ASSERT_EQ(TossSelectionPool::Inst, nullptr);
    NeighbourCalls::Clear();
    // These six codes belong to the toss screen, and the LBF below to the leaderboard. With their
    // targets gone the handlers must cope with a null Inst.
    for (const char* code : {"PRR", "PD", "TSR", "TSPR", "FINALTABLER", "GCR"}) Dispatch(Msg(code));
    Dispatch(Json{{"en", "LBF"}, {"type", "wic"}});
    EXPECT_TRUE(NeighbourCalls::All().empty());
}

TEST_F(Dispatcher, HandlersWithConditionsOnTheirData) {
    GoTo("Menu");
    // The key is "hand" where the working case in Cases() sends "bat", so the handler finds
    // nothing to apply.
    Dispatch(Msg("HTR", {{"hand", 1}}));
    Dispatch(Json{{"en", "LBF"}, {"type", "xyz"}});
    Dispatch(Msg("REFBATR", {{"inf", 0}}));
    Dispatch(Msg("REFBATR", {{"inf", -5}}));
    // With the table id set, the two HTHR messages below fail for one reason each: the first has
    // dpf false with the right table, the second has dpf true with the wrong one.
    Gs().TableId = "t-1";
    Dispatch(Msg("HTHR", {{"dpf", false}, {"tableId", "t-1"}}));
    Dispatch(Msg("HTHR", {{"dpf", true}, {"tableId", "t-2"}}));
    Dispatch(Msg("RLRR", {{"gt", 7}}));
    EXPECT_TRUE(NeighbourCalls::All().empty());
    EXPECT_FALSE(Gs().ResData.has_value());
    // The same code picks its target by gt: 1 goes to the ordinary rejoin, as in Cases(), 3 to the
    // challenge rejoin, and 7 to neither.
    Dispatch(Msg("RLRR", {{"gt", 3}}));
    EXPECT_TRUE(NeighbourCalls::Contains("MatchMessages.OnRejoinPrevMatchChallenge"));
}

TEST_F(Dispatcher, AnAcknowledgementReachesTheWaitingRowOnce) {
    GoTo("Menu");
    Dispatch(Msg("IDR"));
    EXPECT_TRUE(NeighbourCalls::All().empty()) << "no row waits";
    Gs().CellActionHandler = PlayerCustomization::Inst;
    Dispatch(Msg("CACR"));
    // The second acknowledgement finds the slot emptied by the first. The comparison is with a
    // list of one, so a repeated call would fail.
    Dispatch(Msg("CACR"));
    EXPECT_EQ(NeighbourCalls::All(), std::vector<std::string>{"PlayerCustomization.OnActionResponse"});
}

TEST_F(Dispatcher, CountersAndFriendRequestBookkeeping) {
    GoTo("Menu");
    // With these windows present, IBC and BRR are recognised in Cases() by the time-out they
    // start. Removing the windows brings out the counting instead: the inbox goes from "4" to "5"
    // and the notifications from "0" to "1", held as text.
    Destroy(Inbox::Inst->gameObject());
    Destroy(NotificationScreen::Inst->gameObject());
    game.Step();
    Gs().userInfo->Inbox = "4";
    Gs().userInfo->Notific = "0";
    Dispatch(Msg("IBC"));
    Dispatch(Msg("BRR"));
    EXPECT_EQ(Gs().userInfo->Inbox, "5");
    EXPECT_EQ(Gs().userInfo->Notific, "1");
    EXPECT_TRUE(UIHeader::Inst->inboxBadgeShown);
    // A friend reported busy, then that friend's own request: no box, the busy id cleared.
    const Json fromA = Msg("FPRR", {{"comp", {{"_id", "A"}}}, {"gt", 1}, {"type", "1"}, {"coins", "100"}});
    const Json fromB = Msg("FPRR", {{"comp", {{"_id", "B"}}}, {"gt", 1}, {"type", "1"}, {"coins", "100"}});
    // A request id left over would make the busy report below pair with it. Empty, it lets the
    // report from A be remembered until A's own request arrives.
    Gs().FPRR_ID.clear();
    Dispatch(Msg("BFRR", {{"ID", "A"}}));
    NeighbourCalls::Clear();
    Dispatch(fromA);
    EXPECT_FALSE(NeighbourCalls::Contains("FrndReqAlertBox.ShowAlert"));
    EXPECT_TRUE(Gs().BFRR_ID.empty());
    // The busy id was used up by A's request, so a request from B is shown as usual.
    Dispatch(fromB);
    EXPECT_TRUE(NeighbourCalls::Contains("FrndReqAlertBox.ShowAlert"));
    // A request from A, then A reported busy: no busy message, the request id cleared.
    Gs().BFRR_ID.clear();
    Dispatch(fromA);
    // Cleared after the request and before the report, so that the check for the missing busy
    // message covers the report alone.
    NeighbourCalls::Clear();
    Dispatch(Msg("BFRR", {{"ID", "A"}}));
    EXPECT_FALSE(NeighbourCalls::Contains("MainDashBoard.ShowConformationMessage"));
    EXPECT_TRUE(Gs().FPRR_ID.empty());
}

TEST_F(Dispatcher, NotEnoughCoinsKeepsTheProfileScreenAsThePreviousScreen) {
    GoTo("Menu");
    Gs().PrevScreen = Halvex::Cricket::Engine::UIScreen::Profile;
    Dispatch(Json{{"en", "NEC"}, {"msg", "x"}});
    // The screens are told apart by whether the toss screen is initialised. The record is not
    // cleared before the second message, so this check also proves that the Init found further
    // down came from that one.
    EXPECT_FALSE(NeighbourCalls::Contains("TossSelectionPool.Init"));
    EXPECT_TRUE(NeighbourCalls::Contains("MainDashBoard.ShowNotEnoughCoins"));
    // Any trace of the old screen must go this time: Init is called and the previous screen
    // becomes the dashboard.
    Gs().PrevScreen = Halvex::Cricket::Engine::UIScreen::Inbox;
    Dispatch(Json{{"en", "NEC"}, {"msg", "x"}});
    EXPECT_TRUE(NeighbourCalls::Contains("TossSelectionPool.Init"));
    EXPECT_EQ(Gs().PrevScreen, Halvex::Cricket::Engine::UIScreen::Dashboard);
}

// ---- the profile and configuration intake ----

struct Written {
    std::string key;
    // Must be false for the values the test puts in beforehand. Otherwise a key after the cut
    // would look written although the handler never reached it.
    std::function<bool()> written;
};

// Each key of "user_data" in its order, and how to tell that it was written over a profile that holds other values
// (the test puts other values there first).
std::vector<Written> UserDataKeys() {
    // The order is part of the test, since the position of an entry is compared with the position
    // of the missing key. Moving an entry without the handler reading in the same order breaks the
    // cut test.
    return {
        {"ult", [] { return platform::Prefs::GetString("SSN") == "GUEST"; }},
        {"id", [] { return GS::Inst->userInfo->ID == "u-1"; }},
        {"un", [] { return GS::Inst->userInfo->name == "Asha"; }},
        {"pp", [] { return GS::Inst->userInfo->PicUrl == "images/user_avatar/3.png"; }},
        {"coins", [] { return GS::Inst->userInfo->coins == "1500"; }},
        {"run", [] { return GS::Inst->userInfo->Run == "120"; }},
        {"noticount", [] { return GS::Inst->userInfo->Notific == "2"; }},
        {"inboxcount", [] { return GS::Inst->userInfo->Inbox == "4"; }},
        {"ht", [] { return GS::Inst->userInfo->handTyp == Halvex::Cricket::Engine::HandTyp::LEFTY; }},
        {"rfl", [] { return GS::Inst->ShareURL == "https://share.test/r/1"; }},
        {"friend", [] { return GS::Inst->userInfo->Frndz == "7"; }},
        {"rateus", [] { return GS::Inst->userInfo->RateUs == 0; }},
        {"feedback", [] { return !GS::Inst->userInfo->isFeedBackSent; }},
        {"rejoin", [] { return !GS::Inst->isCanRejoin; }},
        {"fblike", [] { return GS::Inst->userInfo->isFBLiked; }},
        {"pdc", [] { return GS::Inst->userInfo->PlayerCustInfo.patternID == "2"; }},
        {"pushflag", [] { return platform::Prefs::GetString("NOTI") == "ON"; }},
    };
}

TEST_F(Dispatcher, UserDataFillsTheProfileStoresTheKindAndGoesToTheLobby) {
    GoTo("Login");
    // A complete message gets past all 17 keys, so each check holds at once. The kind "guest" is
    // stored as "GUEST" both in the preferences and in the login's session.
    Dispatch(LinkWorld::UserData("u-1", "guest"));
    for (const Written& w : UserDataKeys()) EXPECT_TRUE(w.written()) << w.key;
    EXPECT_EQ(Gs().CoinsCount, 1500);
    EXPECT_EQ(LoginProcess::Inst->Session, "GUEST");
    game.Step();
    EXPECT_EQ(game.activeScene(), "Wait");
    Dispatch(LinkWorld::UserData("u-1", "Guest"));
    EXPECT_EQ(platform::Prefs::GetString("SSN"), "FB") << "the kind is compared with its letter case";
}

TEST_F(Dispatcher, UserDataWithRejoinWaitsForTheRejoinReply) {
    GoTo("Login");
    Json message = LinkWorld::UserData();
    message["data"]["rejoin"] = true;
    // Shown beforehand so that its state tells something: an ordinary user_data hides it, while a
    // player who must rejoin keeps it until the next reply.
    Loading::Inst->ShowLodingIndicator();
    Dispatch(message);
    game.Step();
    EXPECT_EQ(game.activeScene(), "Login");
    EXPECT_TRUE(Loading::Inst->IsShown());
}

TEST_F(Dispatcher, UserDataDuringAMatchDependsOnTheMode) {
    GoTo("Cricket");
    Gs().userCurstate = Halvex::Cricket::Engine::UserCurSatus::Game;
    Gs().gameMode = GameMode::Practice;
    // Practice alone is not the condition set up here; the stored previous match of 1 goes with
    // it. The online message below ends with that value at 0 and the player in "Wait".
    Gs().SetPrevMatch(1);
    Dispatch(LinkWorld::UserData());
    game.Step();
    EXPECT_EQ(game.activeScene(), "Cricket") << "a practice match with PrevMatch 1 stays";
    Gs().gameMode = GameMode::Online;
    Dispatch(LinkWorld::UserData());
    // The fallback of -1 tells a stored 0 from a preference that was never written.
    EXPECT_EQ(platform::Prefs::GetInt("PrevMatch", -1), 0);
    game.Step();
    EXPECT_EQ(game.activeScene(), "Wait");
}

TEST_F(Dispatcher, UserDataInTheLobbyOnlyHidesTheBusyIndicator) {
    GoTo("Menu");
    // This rig puts the match HUD in every scene, and the HUD marks the player as in a match.
    Gs().userCurstate = Halvex::Cricket::Engine::UserCurSatus::Lobby;
    // Raised first, so that finding it hidden afterwards is the effect of the message. The scene
    // must stay as it is.
    Loading::Inst->ShowLodingIndicator();
    Dispatch(LinkWorld::UserData());
    game.Step();
    EXPECT_EQ(game.activeScene(), "Menu");
    EXPECT_FALSE(Loading::Inst->IsShown());
}

TEST_F(Dispatcher, UserDataMissingAKeyEndsThereKeepingEarlierWrites) {
    const std::vector<Written> keys = UserDataKeys();
    for (std::size_t cut = 0; cut < keys.size(); ++cut) {
        GoTo("Login");
        // A fresh profile drops what the previous round wrote. The lines below then set values
        // opposite to the expected ones where a default could match, such as RateUs 9 against the
        // expected 0 and isCanRejoin true against false.
        GS::Inst->userInfo = std::make_shared<Halvex::Cricket::Engine::UserData>();
        GS::Inst->userInfo->RateUs = 9;
        GS::Inst->userInfo->isFeedBackSent = true;
        Gs().ShareURL.clear();
        Gs().isCanRejoin = true;
        // Preferences live outside the profile and would survive its replacement, so both keys are
        // removed by hand.
        platform::Prefs::DeleteKey("SSN");
        platform::Prefs::DeleteKey("NOTI");
        Json message = LinkWorld::UserData();
        message["data"].erase(keys[cut].key);
        Dispatch(message);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i == cut) continue;
            // With "coins" missing the cut is 4: ult, id, un and pp, at 0 to 3, must be written,
            // and run and the later ones must not. The missing key itself is skipped.
            EXPECT_EQ(keys[i].written(), i < cut) << keys[i].key << " with " << keys[cut].key << " missing";
        }
        game.Step();
        EXPECT_EQ(game.activeScene(), "Login") << "no scene change after the cut at " << keys[cut].key;
        // The cut must end that one handler and nothing more. The value "6" differs from the "4"
        // of user_data, so it can only come from this message.
        Dispatch(Msg("IBCU", {{"inboxcount", "6"}}));
        EXPECT_EQ(Gs().userInfo->Inbox, "6") << "the next message is handled";
    }
}

TEST_F(Dispatcher, UserDataRefusesValuesThatDoNotParse) {
    // One value at a time is spoiled in an otherwise valid message. The refusal is seen by the
    // scene: a good message would have led from "Login" to "Wait".
    for (const auto& [key, value] : std::vector<std::pair<std::string, Json>>{
             {"ht", 2}, {"ht", "12.0"}, {"coins", "lots"}, {"rateus", "1.5"}, {"feedback", "yes"}, {"pdc", {"#fff"}}}) {
        GoTo("Login");
        Json message = LinkWorld::UserData();
        message["data"][key] = value;
        Dispatch(message);
        game.Step();
        EXPECT_EQ(game.activeScene(), "Login") << key << " = " << value.dump();
    }
}

// The order has the same meaning as in UserDataKeys. ADD_FLAG is not listed, because leaving it
// out does not cut the configuration short; it has its own test.
std::vector<Written> ConfigKeys() {
    return {
        {"rdc", [] { return HalvexConfig::robotDress.size() == 1; }},
        {"S3_URL", [] { return HalvexConfig::S3URL == "https://store.test/"; }},
        {"COINS_COLLECT_TIMER", [] { return HalvexConfig::COIN_COLLECT_INTERVAL == 60; }},
        {"COINS_COLLECT_COUNT", [] { return HalvexConfig::COIN_INTERVAL_COUNT == 5; }},
        {"SHARE_COINS_BONUS", [] { return HalvexConfig::INVITE_FRIEND_BONUS == 100; }},
        {"TIME_INTERVAL_COINS", [] { return HalvexConfig::COIN_PER_INTERVEL == 10; }},
        {"SIX_PROB", [] { return HalvexConfig::SIX_PROB == 30; }},
        {"FBLIKE", [] { return HalvexConfig::FBLIKE == "https://social.test/cricket"; }},
        {"FBShareBanner", [] { return HalvexConfig::FBShareBaner == "https://social.test/banner.png"; }},
        {"MOREAPP_IOS", [] { return HalvexConfig::MoreApps_iOS == "https://more.test/ios"; }},
        {"MOREAPP_ANDROID", [] { return HalvexConfig::MoreApps_Android == "https://more.test/android"; }},
        {"SD_ARRAY", [] { return GS::Inst->robotProbInfoLocalBat.size() == 5; }},
        {"BD_ARRAY", [] { return GS::Inst->robotProbInfoLocalBowl.size() == 5; }},
    };
}

TEST_F(Dispatcher, ConfigMissingAKeyEndsThereKeepingEarlierWrites) {
    const std::vector<Written> keys = ConfigKeys();
    GoTo("Menu");
    for (std::size_t cut = 0; cut < keys.size(); ++cut) {
        // These values are process-wide or belong to the game state, which this loop keeps across
        // rounds. Without the resets, values written by the round before would count as written
        // after the cut.
        HalvexConfig::ResetValues();
        Gs().robotProbInfoLocalBat.clear();
        Gs().robotProbInfoLocalBowl.clear();
        AdMobAdsManager::Reset();
        Json message = LinkWorld::Config();
        message["data"].erase(keys[cut].key);
        Dispatch(message);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i == cut) continue;
            EXPECT_EQ(keys[i].written(), i < cut) << keys[i].key << " with " << keys[cut].key << " missing";
        }
        // The advert settings have their own row for the same code, and they too must stay off
        // when one of these keys is missing.
        EXPECT_FALSE(AdMobAdsManager::isCanDisaply) << keys[cut].key;
    }
}

TEST_F(Dispatcher, ConfigReplacesTheRobotKitsAndTheAdPairOnlyWithItsFlag) {
    GoTo("Menu");
    Dispatch(LinkWorld::Config());
    // Sent twice on purpose: appending would give two kits and ten robot entries where one and
    // five are expected.
    Dispatch(LinkWorld::Config());
    EXPECT_EQ(HalvexConfig::robotDress.size(), 1u) << "kits are replaced, not appended";
    EXPECT_EQ(Gs().robotProbInfoLocalBat.size(), 5u) << "robot tables are cleared before they are filled";
    EXPECT_TRUE(AdMobAdsManager::isCanDisaply);
    EXPECT_EQ(AdMobAdsManager::AdsProbability, 3);
    // Puts the flag and the chance back first, because the messages above have already set them to
    // true and 3.
    AdMobAdsManager::Reset();
    Json message = LinkWorld::Config();
    message["data"].erase("ADD_FLAG");
    Dispatch(message);
    EXPECT_FALSE(AdMobAdsManager::isCanDisaply);
    EXPECT_EQ(AdMobAdsManager::AdsProbability, 0) << "the chance is not read without the flag";
}

TEST_F(Dispatcher, ConfigRefusesShortKitsAndKeepsTheOldOnes) {
    GoTo("Menu");
    Dispatch(LinkWorld::Config());
    Json message = LinkWorld::Config();
    // This kit has two entries where the valid one has five, so it is refused as a whole and the
    // kit from the first message stays.
    message["data"]["rdc"] = Json::array({Json::array({"#fff", "1"})});
    // The address is itself valid but is read after the kits. That the old one stays shows that
    // the refusal ended the handler there.
    message["data"]["S3_URL"] = "https://elsewhere.test/";
    Dispatch(message);
    EXPECT_EQ(HalvexConfig::robotDress.at(0).size(), 5u);
    EXPECT_EQ(HalvexConfig::S3URL, "https://store.test/");
}

}  // namespace
