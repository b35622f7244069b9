#include "net/SocketEventReceiver.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/HUDManager.h"
#include "net/HalvexConfig.h"
#include "net/LiveEventHandler.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/Request.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "net/neighbours/AdMobAdsManager.h"
#include "net/neighbours/AdminChat.h"
#include "net/neighbours/AvatarScreen.h"
#include "net/neighbours/BetCoinsController.h"
#include "net/neighbours/Buddies.h"
#include "net/neighbours/ChallengeController.h"
#include "net/neighbours/Chat.h"
#include "net/neighbours/DashboardCalls.h"
#include "net/neighbours/FeedBackScreen.h"
#include "net/neighbours/FreeCoinsController.h"
#include "net/neighbours/FrndReqAlertBox.h"
#include "net/neighbours/GameResult.h"
#include "net/neighbours/Inbox.h"
#include "net/neighbours/Leaderboard.h"
#include "net/neighbours/MatchCalls.h"
#include "net/neighbours/NeighbourCalls.h"
#include "net/neighbours/NotificationAlert.h"
#include "net/neighbours/NotificationScreen.h"
#include "net/neighbours/OnLineFBFrndz.h"
#include "net/neighbours/PlayerCustomization.h"
#include "net/neighbours/ProfileScreen.h"
#include "net/neighbours/QuestController.h"
#include "net/neighbours/ReMatch.h"
#include "net/neighbours/SettingScreen.h"
#include "net/neighbours/TimerController.h"
#include "net/neighbours/TossSelectionPool.h"
#include "net/neighbours/UIHeader.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using Halvex::Cricket::Engine::HandTyp;
using Halvex::Cricket::Engine::UIScreen;
using Halvex::Cricket::Engine::UserCurSatus;
using platform::Json;
using Guard = SocketEventReceiver::Guard;
using Arg = SocketEventReceiver::Arg;
using Self = SocketEventReceiver;

namespace {

constexpr const char* kLog = "SocketEventReceiver";

const std::string& ActiveScene() {
    return platform::SceneManager::ActiveSceneName();
}
bool InScene(std::string_view scene) {
    return ActiveScene() == scene;
}

GS& Global() {
    if (GS::Inst == nullptr) throw platform::MissingReference("the global state does not exist");
    return *GS::Inst;
}

Halvex::Cricket::Engine::UserData& Profile() {
    GS& gs = Global();
    if (!gs.userInfo) throw platform::MissingReference("the profile does not exist yet");
    return *gs.userInfo;
}

int ModeValue() {
    return GS::Inst ? static_cast<int>(GS::Inst->gameMode) : 0;
}

void ShowBusy() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}
void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

// A count read as decimal text and kept as the text of its value.
std::string ReadCountText(const Json& holder, std::string_view key) {
    return std::to_string(platform::ReadInt64(holder, key));
}

// One more of a count kept as text; a kept value that is no number is ended like a bad server value.
std::string PlusOne(const std::string& count, std::string_view name) {
    const std::optional<std::int64_t> value = platform::ParseInt64(count);
    if (!value) throw platform::FieldError(name, "is not a number");
    return std::to_string(*value + 1);
}

// The player's kit code: dress colour, pattern id, pattern colour, accessory colour, skin colour.
void ApplyUserKit(const Json& data) {
    const Json& pdc = platform::ReadArray(data, "pdc");
    if (pdc.size() < 5) throw platform::FieldError("pdc", "has fewer than five entries");
    if (!platform::ParseInt(GS::GetTrimmed(pdc[1])))
        throw platform::FieldError("pdc", "holds a pattern that is no number");
    auto& kit = Profile().PlayerCustInfo;
    kit.jourcyClr = GS::GetTrimmed(pdc[0]);
    kit.patternID = GS::GetTrimmed(pdc[1]);
    kit.patternClr = GS::GetTrimmed(pdc[2]);
    kit.accessoryClr = GS::GetTrimmed(pdc[3]);
    kit.skinClr = GS::GetTrimmed(pdc[4]);
}

void SendIdentification() {
    const std::string id = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    if (!id.empty()) {
        SendBuiltRequest(SocketEventManager::RLR());
        return;
    }
    const std::string session = LoginProcess::Inst ? LoginProcess::Inst->Session : std::string();
    if (session == "FB") SendBuiltRequest(SocketEventManager::FBSignup());
    if (session == "GUEST") SendBuiltRequest(SocketEventManager::GuestSignUp());
}

// Calls `method` on the published instance of T with the argument, or does nothing when there is none.
template <class T, class... A>
void OnInst(void (T::*method)(A...), const Json& arg) {
    if (T* target = T::Inst) {
        if constexpr (sizeof...(A) == 0) {
            (target->*method)();
        } else {
            (target->*method)(arg);
        }
    }
}

// One board of the leaderboard by the message's top-level "type".
void Board(const Json& e, void (Leaderboard::*run)(const Json&), void (Leaderboard::*wic)(const Json&),
           void (Leaderboard::*coin)(const Json&)) {
    const std::string type = GS::GetTrimmed(platform::ReadValue(e, "type"));
    Leaderboard* board = Leaderboard::Inst;
    if (board == nullptr) return;
    if (type == "run") (board->*run)(e);
    if (type == "wic") (board->*wic)(e);
    if (type == "coin") (board->*coin)(e);
}

#define ROW(code, guard, arg, body)                       \
    Self::Row {                                           \
        code, guard, arg, [](Self& self, const Json& a) { \
            (void)self;                                   \
            (void)a;                                      \
            body;                                         \
        }                                                 \
    }
#define DROP(code)                              \
    Self::Row {                                 \
        code, Guard::Any, Arg::Dropped, nullptr \
    }

const std::array<Self::Row, 80> kTable{{
    ROW("user_data", Guard::Any, Arg::Event, self.SetUserData(a)),
    ROW("config", Guard::Any, Arg::Event, self.OnConfig(a)),
    ROW("RC", Guard::Any, Arg::None, self.OnIdentifyAgain()),
    ROW("CO", Guard::Any, Arg::None, HideBusy()),
    ROW("NWCR", Guard::Any, Arg::Event, self.OnNetworkError(a)),
    ROW("AnotherLogin", Guard::Any, Arg::None, self.CheckAnotherLogin()),
    ROW("updateCoins", Guard::Menu, Arg::Event, self.OnUpdateCoins(a)),
    ROW("FCR", Guard::Menu, Arg::Event, self.OnFriendCount(a)),
    ROW("IBCU", Guard::Any, Arg::Event, self.OnInboxCount(a)),
    ROW("IBC", Guard::Menu, Arg::None, self.OnNewInboxMessage()),
    ROW("BRR", Guard::Menu, Arg::None, self.OnNewBuddyRequest()),
    ROW("CNC", Guard::Any, Arg::Data, Global().UpdateChallengeNotificationCounter(a)),
    ROW("REFBATR", Guard::Any, Arg::Event, self.OnReferralCoins(a)),
    ROW("NEC", Guard::CricketOrMenu, Arg::Event, self.OnNotEnoughCoins(a)),
    ROW("FPRR", Guard::Any, Arg::Event, self.FriendPlayReqResp(a)),
    ROW("BFRR", Guard::Menu, Arg::Event, self.OnFriendBusy(a)),
    ROW("CFPRR", Guard::Menu, Arg::Event, self.OnPlayRequestCancelled(a)),
    ROW("PRCR", Guard::Any, Arg::None, self.OnLeftTable()),
    ROW("HTHR", Guard::Any, Arg::Event, self.OnFinalResult(a)),
    ROW("INC", Guard::Cricket, Arg::Event, self.OnFirstInningComplete(a)),
    ROW("WD", Guard::Any, Arg::Event, self.OnWinnerDeclare(a)),
    ROW("SMR", Guard::Menu, Arg::Event, self.CheckOnReceiveNewInboxMsg(a)),
    ROW("SM_ADMINR", Guard::Menu, Arg::Event, self.CheckOnReceiveNewAdminMsg(a)),
    ROW("RLRR", Guard::Any, Arg::Data, self.OnRejoinReply(a)),
    ROW("timer", Guard::Cricket, Arg::Data, OnInst(&LiveEventHandler::OnReceiveNewBall, a)),
    ROW("TUT", Guard::Cricket, Arg::Data, OnInst(&LiveEventHandler::OnTimeOut, a)),
    ROW("CLR", Guard::Cricket, Arg::Data, OnInst(&LiveEventHandler::Received, a)),
    ROW("SLRR", Guard::Cricket, Arg::Data, MatchCalls::OnReceiveScoreFromServer(a)),
    ROW("REMATCHR", Guard::Cricket, Arg::None, if (ReMatch* r = ReMatch::Inst) r->OnReplayByOpp(1)),
    ROW("REMATCHC", Guard::CricketServerMode, Arg::None, if (ReMatch* r = ReMatch::Inst) r->OnReplayByOpp(-1)),
    ROW("PRR", Guard::Menu, Arg::None, OnInst(&TossSelectionPool::OnReceivedPlayingRequestResponse, Json::object())),
    ROW("PD", Guard::Menu, Arg::Event, OnInst(&TossSelectionPool::OnReceivedPlayersData, a)),
    ROW("TSR", Guard::Menu, Arg::Event, OnInst(&TossSelectionPool::OnReceivedTossSelection, a)),
    ROW("TSPR", Guard::Menu, Arg::Event, OnInst(&TossSelectionPool::OnReceivedTossSelectionProcessResponse, a)),
    ROW("FINALTABLER", Guard::Menu, Arg::Data, OnInst(&TossSelectionPool::OnReceiveFinalTableResponse, a)),
    ROW("GCR", Guard::Menu, Arg::Event, OnInst(&TossSelectionPool::OnReceiveGCR, a)),
    ROW("Mmn", Guard::Any, Arg::Data,
        if (TimerController* t = TimerController::Inst; t && !t->isRunningMMN) t->OnReceiveMMN(a)),
    ROW("MBR", Guard::Any, Arg::Data, OnInst(&TimerController::OnReceiveMagicBoxTimerFromServer, a)),
    ROW("BETLISTR", Guard::Any, Arg::Data, OnInst(&BetCoinsController::OnReceiveDataFromServer, a)),
    ROW("REWARDSR", Guard::Any, Arg::Data, OnInst(&FreeCoinsController::OnReceiveRewardValuesFromServer, a)),
    ROW("VTCR", Guard::Any, Arg::Data, OnInst(&FreeCoinsController::OnReceiveVideoAdsConformation, a)),
    ROW("GRWDR", Guard::Any, Arg::Data, OnInst(&FreeCoinsController::OnReceiveRewardFromServer, a)),
    ROW("OFL", Guard::Any, Arg::Event,
        if (OnLineFBFrndz* f = OnLineFBFrndz::Inst) self.StartCoroutine(f->SetOnlineFrndList(a))),
    ROW("FRR", Guard::Any, Arg::None, OnInst(&OnLineFBFrndz::OnReceiveFriendRequestResponse, a)),
    ROW(
        "HTR", Guard::Any, Arg::Data,
        if (platform::Has(a, "bat")) {
            DashboardCalls::OnChangeHandType();
            OnInst(&SettingScreen::OnChangeHandType, a);
        }),
    ROW("NOTIFICATIONR", Guard::Menu, Arg::None, OnInst(&SettingScreen::OnSetPushNotification, a)),
    ROW("FEEDBACKR", Guard::Any, Arg::Event, OnInst(&FeedBackScreen::OnReceiveSuccess, a)),
    ROW("FFLR", Guard::Menu, Arg::Event, OnInst(&Buddies::ReceivedFBBuddiesDataFromServer, a)),
    ROW("BLR", Guard::Menu, Arg::Event, OnInst(&Buddies::ReceivedGlobBuddiesDataFromServer, a)),
    ROW("BOLR", Guard::Menu, Arg::Event, OnInst(&Buddies::ReceivedBlockedBuddiesDataFromServer, a)),
    ROW("LBF", Guard::Menu, Arg::Event,
        Board(a, &Leaderboard::ReceivedLBFriendzRunDataFromServer, &Leaderboard::ReceivedLBFriendzWicketDataFromServer,
              &Leaderboard::ReceivedLBFriendzCoinsDataFromServer)),
    ROW("LBG", Guard::Menu, Arg::Event,
        Board(a, &Leaderboard::ReceivedLBGlobRunDataFromServer, &Leaderboard::ReceivedLBGlobWicketDataFromServer,
              &Leaderboard::ReceivedLBGlobCoinsDataFromServer)),
    ROW("MTR", Guard::Any, Arg::Data, OnInst(&ChallengeController::OnReceivedMTData, a)),
    ROW("TTR", Guard::Any, Arg::Data, OnInst(&ChallengeController::OnReceivedTTData, a)),
    ROW("PLRR", Guard::Any, Arg::Data, OnInst(&ChallengeController::OnReceivedGOData, a)),
    ROW("INFOR", Guard::Menu, Arg::Event, OnInst(&ProfileScreen::ReceivedProfileInfoFromServer, a)),
    ROW("AVATARR", Guard::Menu, Arg::Event, OnInst(&AvatarScreen::ReceivedAvatarDataFromServer, a)),
    ROW("UPDATEAPROFILER", Guard::Menu, Arg::None, OnInst(&AvatarScreen::ReceivedProfileUpdateFromServer, a)),
    ROW("AVDR", Guard::Any, Arg::Data, OnInst(&PlayerCustomization::OnReceivePlayerCustomizationData, a)),
    ROW("PCSAVER", Guard::Any, Arg::None, OnInst(&PlayerCustomization::OnUpdateSuccess, a)),
    ROW("NLR", Guard::Menu, Arg::Event, OnInst(&NotificationScreen::ReceivedNotificationDataFromServer, a)),
    ROW("INBOXR", Guard::Any, Arg::Event, OnInst(&Inbox::ReceivedInboxDataFromServer, a)),
    ROW("MESSAGER", Guard::Menu, Arg::Event, OnInst(&Chat::ReceivedChatDataFromServer, a)),
    ROW("MESSAGE_ADMINR", Guard::Menu, Arg::Event, OnInst(&AdminChat::ReceivedChatDataFromServer, a)),
    ROW("QUESTSR", Guard::Any, Arg::Data, OnInst(&QuestController::ReceiveQuestDataFromServer, a)),
    ROW("IDR", Guard::Any, Arg::Code, self.Acknowledge(a)),
    ROW("BRBR", Guard::Any, Arg::Code, self.Acknowledge(a)),
    ROW("BRJR", Guard::Any, Arg::Code, self.Acknowledge(a)),
    ROW("BAR", Guard::Any, Arg::Code, self.Acknowledge(a)),
    ROW("UBR", Guard::Any, Arg::Code, self.Acknowledge(a)),
    ROW("CACR", Guard::Any, Arg::EventText, self.Acknowledge(a)),
    ROW("PCBUYR", Guard::Any, Arg::EventText, self.Acknowledge(a)),
    DROP("RE"),
    DROP("SGR"),
    DROP("CBR"),
    DROP("BCTR"),
    DROP("FS"),
    DROP("FUR"),
    DROP("GETIFR"),
    DROP("INVITER"),
}};

#undef ROW
#undef DROP

}  // namespace

std::span<const SocketEventReceiver::Row> SocketEventReceiver::Table() {
    return kTable;
}

const SocketEventReceiver::Row* SocketEventReceiver::Find(std::string_view code) {
    for (const Row& row : kTable) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

bool SocketEventReceiver::Passes(Guard guard) {
    switch (guard) {
        case Guard::Any:
            return true;
        case Guard::Menu:
            return InScene("Menu");
        case Guard::Cricket:
            return InScene("Cricket");
        case Guard::CricketOrMenu:
            return InScene("Cricket") || InScene("Menu");
        case Guard::CricketServerMode: {
            const int mode = ModeValue();
            return InScene("Cricket") && mode >= 1 && mode <= 3;
        }
    }
    return false;
}

void SocketEventReceiver::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    SocketHandler::OnSocketResponse.Subscribe(this, &SocketEventReceiver::ReceiveData);
}

void SocketEventReceiver::OnDestroy() {
    SocketHandler::OnSocketResponse.Unsubscribe(this, &SocketEventReceiver::ReceiveData);
}

void SocketEventReceiver::ReceiveData(const Json& e) {
    if (!platform::Has(e, "en")) return;
    const std::string code = GS::GetTrimmed(e["en"]);
    const Row* row = Find(code);
    if (row == nullptr || row->action == nullptr) return;
    if (!Passes(row->guard)) return;
    try {
        if (row->arg == Arg::Data) {
            row->action(*this, platform::ReadValue(e, "data"));
        } else {
            // The acknowledgements hand the whole message on: its code and its text are both read from it.
            row->action(*this, e);
        }
    } catch (const std::exception& failure) {
        platform::LogWarning(kLog, "\"" + code + "\" ended early: " + failure.what());
    }
}

void SocketEventReceiver::SetUserData(const Json& e) {
    GS& gs = Global();
    auto& profile = Profile();
    const Json& data = platform::ReadObject(e, "data");
    // The session token comes first: a later bad key must not lose the way back in.
    if (platform::Has(data, "tok")) {
        platform::ProtectedStore::SetString(SocketHandler::kSessionTokenKey, platform::ReadText(data, "tok"));
    }
    const std::string kind = platform::ReadText(data, "ult") == "guest" ? "GUEST" : "FB";
    platform::Prefs::SetString("SSN", kind);
    if (LoginProcess* login = LoginProcess::Inst) login->Session = kind;
    profile.ID = platform::ReadText(data, "id");
    profile.name = platform::ReadText(data, "un");
    profile.PicUrl = platform::ReadText(data, "pp");
    profile.coins = ReadCountText(data, "coins");
    profile.Run = platform::ReadText(data, "run");
    profile.Notific = ReadCountText(data, "noticount");
    profile.Inbox = ReadCountText(data, "inboxcount");
    const int hand = platform::ReadInt(data, "ht");
    if (hand != 0 && hand != 1) throw platform::FieldError("ht", "is not a batting hand");
    profile.handTyp = static_cast<HandTyp>(hand);
    gs.ShareURL = platform::ReadText(data, "rfl");
    profile.Frndz = platform::ReadText(data, "friend");
    profile.RateUs = platform::ReadInt(data, "rateus");
    profile.isFeedBackSent = platform::ReadBool(data, "feedback");
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    profile.isFBLiked = platform::ReadBool(data, "fblike");
    ApplyUserKit(data);
    gs.UpdateUserDressCode(data);
    platform::Prefs::SetString("NOTI", platform::ReadBool(data, "pushflag") ? "ON" : "OFF");
    gs.CoinsCount = platform::ReadInt64(data, "coins");
    platform::LogInfo(kLog, "signed in");

    if (gs.isCanRejoin) return;  // the server follows with "RLRR"
    if (gs.userCurstate == UserCurSatus::Game) {
        const int mode = static_cast<int>(gs.gameMode);
        if (mode >= 1 && mode <= 3) {
            gs.SetPrevMatch(0);
            gs.LoadNextScene("Menu");
        } else if (mode >= 4 && mode <= 6 && gs.PrevMatch <= 0) {
            gs.LoadNextScene("Menu");
        }
        return;
    }
    if (InScene("Menu")) {
        HideBusy();
    } else {
        gs.LoadNextScene("Menu");
    }
}

void SocketEventReceiver::OnConfig(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    std::vector<std::vector<std::string>> dress;
    for (const Json& kit : platform::ReadArray(data, "rdc")) {
        if (!kit.is_array() || kit.size() < 5)
            throw platform::FieldError("rdc", "holds a kit of fewer than five texts");
        std::vector<std::string> codes;
        for (const Json& entry : kit) codes.push_back(GS::GetTrimmed(entry));
        dress.push_back(std::move(codes));
    }
    HalvexConfig::robotDress = std::move(dress);
    HalvexConfig::S3URL = platform::ReadText(data, "S3_URL");
    HalvexConfig::COIN_COLLECT_INTERVAL = platform::ReadInt(data, "COINS_COLLECT_TIMER");
    HalvexConfig::COIN_INTERVAL_COUNT = platform::ReadInt(data, "COINS_COLLECT_COUNT");
    HalvexConfig::INVITE_FRIEND_BONUS = platform::ReadInt(data, "SHARE_COINS_BONUS");
    HalvexConfig::COIN_PER_INTERVEL = platform::ReadInt(data, "TIME_INTERVAL_COINS");
    HalvexConfig::SIX_PROB = platform::ReadInt(data, "SIX_PROB");
    HalvexConfig::FBLIKE = platform::ReadText(data, "FBLIKE");
    HalvexConfig::FBShareBaner = platform::ReadText(data, "FBShareBanner");
    HalvexConfig::MoreApps_iOS = platform::ReadText(data, "MOREAPP_IOS");
    HalvexConfig::MoreApps_Android = platform::ReadText(data, "MOREAPP_ANDROID");
    gs.SetRobotProbInfoLocal(data);
    if (platform::Has(data, "ADD_FLAG")) {
        AdMobAdsManager::AdsProbability = platform::ReadInt(data, "ADD_POSSIBILITY");
        AdMobAdsManager::isCanDisaply = platform::ReadBool(data, "ADD_FLAG");
    }
}

void SocketEventReceiver::OnIdentifyAgain() {
    ShowBusy();
    SendIdentification();
}

void SocketEventReceiver::OnNetworkError(const Json& e) {
    GS& gs = Global();
    gs.isReceivedNwError = true;
    gs.NwErrorInfo = platform::ReadValue(e, "data");
    gs.LoadNextScene("Menu");
}

void SocketEventReceiver::CheckAnotherLogin() {
    if (InScene("Cricket")) {
        MatchCalls::ShowAnotherLoginAlert();
        return;
    }
    DashboardCalls::ShowAnotherLoginAlert();
}

void SocketEventReceiver::OnUpdateCoins(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    Profile().coins = ReadCountText(data, "coins");
    gs.CoinsCount = platform::ReadInt64(data, "coins");
    CricketEventManager::UpdateCoins(gs.CoinsCount);
}

void SocketEventReceiver::OnFriendCount(const Json& e) {
    Profile().Frndz = platform::ReadText(platform::ReadObject(e, "data"), "friend");
    if (UIHeader* header = UIHeader::Inst) header->UpdateFriendCount();
}

void SocketEventReceiver::OnInboxCount(const Json& e) {
    Profile().Inbox = ReadCountText(platform::ReadObject(e, "data"), "inboxcount");
    if (UIHeader* header = UIHeader::Inst) header->SetInboxBuzz();
}

namespace {

// Something new for a list: an open list reloads itself, otherwise its counter grows by one and the header's
// badge follows.
template <class List>
void OneMore(std::string Halvex::Cricket::Engine::UserData::*counter, const char* name, void (UIHeader::*showBadge)()) {
    if (List* list = List::Inst) {
        list->RequestDataToServer();
        return;
    }
    std::string& count = Profile().*counter;
    count = PlusOne(count, name);
    if (UIHeader* header = UIHeader::Inst) (header->*showBadge)();
}

}  // namespace

void SocketEventReceiver::OnNewInboxMessage() {
    OneMore<Inbox>(&Halvex::Cricket::Engine::UserData::Inbox, "Inbox", &UIHeader::SetInboxBuzz);
}

void SocketEventReceiver::OnNewBuddyRequest() {
    OneMore<NotificationScreen>(&Halvex::Cricket::Engine::UserData::Notific, "Notific", &UIHeader::SetNotificationBuzz);
}

void SocketEventReceiver::OnReferralCoins(const Json& e) {
    const std::int64_t inf = platform::ReadInt64(platform::ReadObject(e, "data"), "inf");
    if (inf > 0) DashboardCalls::ReferalDownloadAlert(inf);
}

void SocketEventReceiver::OnNotEnoughCoins(const Json& e) {
    if (InScene("Cricket")) {
        MatchCalls::ShowNotEnoughCoins(e);
        return;
    }
    GS& gs = Global();
    if (gs.PrevScreen != UIScreen::Profile) {
        gs.PrevScreen = UIScreen::Dashboard;
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->Init();
    }
    DashboardCalls::ShowNotEnoughCoins(e);
}

void SocketEventReceiver::FriendPlayReqResp(const Json& e) {
    if (!InScene("Menu")) {
        if (NotificationAlert* alert = NotificationAlert::Inst) alert->GenerateAlert(e, AlertType::PlayReq);
        return;
    }
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    gs.FPRR_ID = platform::ReadText(platform::ReadObject(data, "comp"), "_id");
    auto showBox = [&data] {
        FrndReqAlertBox* box = FrndReqAlertBox::Inst;
        if (box == nullptr) return;
        box->ShowAlert(data);
        if (TossSelectionPool* pool = TossSelectionPool::Inst; pool && pool->IsVisible())
            pool->ShowWaitingProcessBlank();
    };
    if (!gs.BFRR_ID.empty()) {
        if (gs.BFRR_ID != gs.FPRR_ID) showBox();
        gs.BFRR_ID.clear();
        return;
    }
    showBox();
}

void SocketEventReceiver::OnFriendBusy(const Json& e) {
    if (MainDashBoard::Inst == nullptr) return;
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    gs.BFRR_ID = platform::ReadText(data, "ID");
    if (gs.FPRR_ID.empty()) {
        DashboardCalls::ShowConformationMessage(AlertType::Busy);
    } else {
        if (gs.FPRR_ID != gs.BFRR_ID) DashboardCalls::ShowConformationMessage(AlertType::Busy);
        gs.FPRR_ID.clear();
    }
    if (platform::Has(data, "type") && GS::GetTrimmed(data["type"]) == "1") {
        if (Buddies* buddies = Buddies::Inst) buddies->SetAway(false);
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
    }
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(false);
    HideBusy();
    gs.SetPrevMatch(0);
}

void SocketEventReceiver::OnPlayRequestCancelled(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    if (platform::ReadBool(data, "cancel")) {
        DashboardCalls::ShowConformationMessage(AlertType::CanclePlayReq);
        gs.SetPrevMatch(0);
    }
    if (platform::ReadText(data, "type") == "1") {
        if (Buddies* buddies = Buddies::Inst) {
            buddies->SetAway(false);
            if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
        }
    }
    gs.BFRR_ID.clear();
    gs.FPRR_ID.clear();
    if (FrndReqAlertBox* box = FrndReqAlertBox::Inst) box->HideAlert();
    HideBusy();
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(false);
}

void SocketEventReceiver::OnLeftTable() {
    GS& gs = Global();
    gs.SetPrevMatch(0);
    if (InScene("Cricket")) {
        gs.isCanRejoin = false;
        gs.isQuitManually = true;
        gs.LoadNextScene("Menu");
    } else if (InScene("Menu")) {
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
        DashboardCalls::OnOpenScreen();
        HideBusy();
    }
}

void SocketEventReceiver::OnFinalResult(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    if (!platform::ReadBool(data, "dpf")) return;
    if (platform::ReadText(data, "tableId") != gs.TableId) return;
    if (InScene("Cricket")) {
        gs.isResultDecrared = false;
        if (GameResult* result = GameResult::Inst) result->OnCheckFinalStatus(data);
        return;
    }
    gs.isResultDecrared = true;
    gs.ResData = data;
    gs.LoadNextScene("Cricket");
}

void SocketEventReceiver::OnFirstInningComplete(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    MatchCalls::ClearLoadingInstruction();
    if (GameResult* result = GameResult::Inst) result->OnSetFirstInningStatus(data);
    gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
}

void SocketEventReceiver::OnWinnerDeclare(const Json& e) {
    if (!InScene("Cricket")) return;
    const GS& gs = Global();
    const std::string winner = platform::ReadText(platform::ReadObject(e, "data"), "userId");
    if (PitchMark* mark = PitchMark::Inst) mark->Hide();
    const bool iWon = winner == Profile().ID;
    const bool iBat = gs.curInningInfo && gs.curInningInfo->isMyBatting;
    MatchCalls::PlayWinningGestures(iWon == iBat ? "win" : "lose");
}

void SocketEventReceiver::CheckOnReceiveNewInboxMsg(const Json& e) {
    Chat* chat = Chat::Inst;
    if (chat == nullptr || !chat->IsShown()) return;
    const std::string sender = platform::ReadText(e, "sender");
    const std::string type = platform::ReadText(e, "type");
    const std::string text = GS::GetTrimmed(platform::ReadValue(e, "data"));
    if (type == sender) {
        chat->AddNewUserCell(text);
    } else if (sender == chat->OppInfo.ID) {
        chat->AddNewOppCell(text);
        platform::Json data = platform::Json::object();
        data["rUserId"] = chat->OppInfo.ID;
        SendRequest("RMC", std::move(data));
    }
}

void SocketEventReceiver::CheckOnReceiveNewAdminMsg(const Json& e) {
    AdminChat* chat = AdminChat::Inst;
    if (chat == nullptr) return;
    const std::string sender = platform::ReadText(e, "sender");
    const std::string type = platform::ReadText(e, "type");
    const std::string text = GS::GetTrimmed(platform::ReadValue(e, "data"));
    if (type == sender) {
        chat->AddNewUserCell(text);
    } else if (sender != Profile().ID) {
        chat->AddNewOppCell(text);
    }
}

void SocketEventReceiver::OnRejoinReply(const Json& data) {
    const int gt = platform::ReadInt(data, "gt");
    if (gt == 1) {
        OnRejoinPrevMatch(data);
    } else if (gt == 2 || gt == 3) {
        OnRejoinPrevMatchChallenge(data);
    }
}

namespace {

// "htba": a batting hand, 0 right or 1 left.
HandTyp ReadHand(const Json& player) {
    const int hand = platform::ReadInt(player, "htba");
    if (hand != 0 && hand != 1) throw platform::FieldError("htba", "is not a batting hand");
    return static_cast<HandTyp>(hand);
}

int ReadCount(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value < 0) throw platform::FieldError(key, "is negative");
    return value;
}

Halvex::Cricket::Engine::BowlingType ReadBowlingType(const Json& holder) {
    const int value = platform::ReadInt(holder, "spinner");
    if (value != 0 && value != 1) throw platform::FieldError("spinner", "is not a kind of bowler");
    return static_cast<Halvex::Cricket::Engine::BowlingType>(value);
}

Halvex::Cricket::Engine::ShotType ReadShotType(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value != 0 && value != 1) throw platform::FieldError(key, "is not a shot type");
    return static_cast<Halvex::Cricket::Engine::ShotType>(value);
}

int ReadSide(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value != 0 && value != 1) throw platform::FieldError(key, "is not a bowling side");
    return value;
}

std::vector<std::string> ReadLabels(const Json& holder) {
    std::vector<std::string> labels;
    for (const Json& label : platform::ReadArray(holder, "ball")) labels.push_back(GS::GetTrimmed(label));
    return labels;
}

// The match modes that a rejoin reply names.
Halvex::Cricket::Engine::GameMode ReadMatchMode(const Json& data) {
    const int gt = platform::ReadInt(data, "gt");
    if (gt < 1 || gt > 3) throw platform::FieldError("gt", "is not a match against the server");
    return static_cast<Halvex::Cricket::Engine::GameMode>(gt);
}

}  // namespace

void SocketEventReceiver::OnRejoinPrevMatch(const Json& data) {
    NeighbourCalls::Note("SocketEventReceiver.OnRejoinPrevMatch");
    GS& gs = Global();
    auto& profile = Profile();
    gs.TableId = platform::ReadText(data, "tableId");
    HideBusy();
    const int overs = platform::ReadInt(data, "type");
    if (overs < 1) throw platform::FieldError("type", "is not a number of overs");
    const Json& userInfo = platform::ReadObject(data, "userInfo");
    const Json& compInfo = platform::ReadObject(data, "compInfo");
    profile.name = platform::ReadText(userInfo, "un");
    profile.PicUrl = platform::ReadText(userInfo, "pp");
    gs.OppInfo = std::make_shared<Halvex::Cricket::Engine::OppData>();
    gs.OppInfo->Name = platform::ReadText(compInfo, "un");
    gs.OppInfo->Url = platform::ReadText(compInfo, "pp");
    gs.isTossSelPending = platform::ReadBool(data, "tsp");
    const bool rematch = platform::ReadBool(data, "rmf");
    const auto mode = ReadMatchMode(data);
    gs.StartNewMatch(mode, overs);
    gs.SetPrevMatch(1);
    auto& inning = *gs.curInningInfo;
    gs.CurBetCoin = platform::ReadText(data, "cbc");
    const Json& tutdt = platform::ReadObject(data, "tutdt");
    gs.receivedBowlingSide = ReadSide(tutdt, "bs");
    gs.receivedShotType = ReadShotType(tutdt, "st");
    inning.isBlockField = platform::ReadBool(data, "_ibf");
    inning.bowlingType = ReadBowlingType(data);

    if (rematch && gs.isTossSelPending) {
        inning.isgotRematch = true;
        gs.LoadNextScene("Menu");
        return;
    }
    if (gs.isTossSelPending) {
        if (!InScene("Menu")) gs.LoadNextScene("Menu");
        return;
    }
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    if (!gs.isCanRejoin) {
        gs.SetPrevMatch(0);
        // A client waiting for its match, or still in it, is not left there.
        if (InScene("Wait") || InScene("Cricket")) gs.LoadNextScene("Menu");
        return;
    }
    if (platform::Has(data, "fi_score")) {
        inning.isSecondInning = true;
        auto first = std::make_shared<Halvex::Cricket::Engine::MatchData>();
        first->score = ReadCount(data, "fi_score");
        first->wicket = ReadCount(data, "fi_wicket");
        first->overs = ReadCount(data, "fi_over");
        first->isPlayingRobot = platform::ReadBool(data, "is_robot");
        gs.prevInningInfo = std::move(first);
    }
    const std::string batting = platform::ReadText(data, "batting");
    const std::string bowling = platform::ReadText(data, "bowling");
    gs.receivedFieldID = platform::ReadInt(data, "field");
    if (platform::Has(data, "nbt")) gs.receivedBallTimer = platform::ReadInt(data, "nbt");
    if (profile.ID == batting || profile.ID == bowling) {
        inning.isMyBatting = profile.ID == batting;
        inning.OppID = inning.isMyBatting ? bowling : batting;
        profile.handTyp = ReadHand(userInfo);
        inning.OppHandTyp = ReadHand(compInfo);
        gs.UpdateUserDressCode(userInfo);
        gs.UpdateOpponentDressCode(compInfo);
    }
    inning.isPlayingRobot = platform::ReadBool(data, "is_robot");
    if (inning.isPlayingRobot) gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
    inning.score = ReadCount(data, "live_score");
    inning.wicket = ReadCount(data, "live_wicket");
    inning.overs = ReadCount(data, "live_over");
    inning.overBalls = ReadCount(data, "live_overball");
    inning.isFreeHit = platform::ReadBool(data, "fh");
    inning.isRejoined = true;
    for (std::string& label : ReadLabels(data)) inning.balls.push_back(std::move(label));
    gs.LoadNextScene("Cricket");
}

void SocketEventReceiver::OnRejoinPrevMatchChallenge(const Json& data) {
    NeighbourCalls::Note("SocketEventReceiver.OnRejoinPrevMatchChallenge");
    GS& gs = Global();
    auto& profile = Profile();
    gs.TableId = platform::ReadText(data, "tableId");
    HideBusy();
    const auto mode = ReadMatchMode(data);
    const int overs = platform::ReadInt(data, "type");
    if (overs < 1) throw platform::FieldError("type", "is not a number of overs");
    gs.StartNewMatch(mode, overs);
    gs.OppInfo = std::make_shared<Halvex::Cricket::Engine::OppData>();
    auto& inning = *gs.curInningInfo;
    auto& opp = *gs.OppInfo;
    inning.isRejoined = true;

    const Json& userInfo = platform::ReadObject(data, "userInfo");
    gs.UpdateUserDressCode(userInfo);
    inning.PrevWicketCount = platform::ReadInt(userInfo, "htk");
    profile.name = platform::ReadText(userInfo, "un");
    profile.PicUrl = platform::ReadText(userInfo, "pp");
    profile.handTyp = ReadHand(userInfo);
    gs.receivedShotType = ReadShotType(userInfo, "st");
    gs.receivedFieldID = platform::ReadInt(userInfo, "field");
    inning.score = ReadCount(userInfo, "score");
    inning.wicket = ReadCount(userInfo, "wicket");
    inning.overs = ReadCount(userInfo, "over");
    inning.overBalls = ReadCount(userInfo, "overball");
    inning.balls = ReadLabels(userInfo);

    const Json& compInfo = platform::ReadObject(data, "compInfo");
    gs.UpdateOpponentDressCode(compInfo);
    inning.OppHandTyp = ReadHand(compInfo);
    opp.Name = platform::ReadText(compInfo, "un");
    opp.Url = platform::ReadText(compInfo, "pp");
    opp.score = ReadCount(compInfo, "score");
    opp.wicket = ReadCount(compInfo, "wicket");
    opp.overs = ReadCount(compInfo, "over");
    opp.overBalls = ReadCount(compInfo, "overball");
    opp.balls = ReadLabels(compInfo);

    gs.CurBetCoin = platform::ReadText(data, "cbc");
    gs.receivedBowlingSide = ReadSide(data, "bs");
    // The other side's deliveries are replayed automatically in a challenge.
    inning.isPlayingRobot = true;
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    inning.isSecondInning = platform::ReadBool(data, "ing");
    inning.bowlingType = ReadBowlingType(data);
    if (platform::Has(data, "nbt")) gs.receivedBallTimer = platform::ReadInt(data, "nbt");
    gs.LoadNextScene("Cricket");
}

// ---- pause and resume ----

void SocketEventReceiver::OnApplicationPause(bool paused) {
    if (platform::Prefs::GetString("SSN", "").empty()) return;
    if (paused) {
        pt = platform::Time::realtimeSinceStartup();
        return;
    }
    ++fc;
    HandleOnAppFocus();
}

void SocketEventReceiver::HandleOnAppFocus() {
    if (fc < 2 || platform::Prefs::GetString("SSN", "").empty()) return;
    GS& gs = Global();
    gs.PauseTime = platform::Time::realtimeSinceStartup() - pt;
    if (InScene("Cricket")) {
        const int mode = static_cast<int>(gs.gameMode);
        const auto* inning = gs.curInningInfo.get();
        auto waitForRejoin = [&gs] {
            if (SocketHandler* link = SocketHandler::Inst) link->Close();
            gs.LoadNextScene("Wait");
        };
        if (mode >= 1 && mode <= 3) {
            if (!AdMobAdsManager::isAdShowingOnScreen) {
                waitForRejoin();
            } else {
                if (gs.PauseTime > 5.f && inning && !inning->isSecondInning) waitForRejoin();
                AdMobAdsManager::isAdShowingOnScreen = false;
                MatchTimeScale::Set(1.f);
            }
        } else if (mode >= 4 && mode <= 6) {
            const CameraMovements* director = CameraMovements::Inst;
            if (!(director && director->isStartupAnim)) {
                if (AdMobAdsManager::isAdShowingOnScreen) {
                    AdMobAdsManager::isAdShowingOnScreen = false;
                    MatchTimeScale::Set(1.f);
                } else if (!(inning && inning->isFinished)) {
                    if (HUDManager* hud = HUDManager::Inst) hud->OnOpenPauseScreen();
                }
            }
        }
    }
    if (InScene("Menu") && gs.PauseTime > 5.f) {
        if (SocketHandler* link = SocketHandler::Inst) link->Close();
    }
}

void SocketEventReceiver::Acknowledge(const Json& e) {
    GS& gs = Global();
    IActionResponse* waiting = gs.CellActionHandler.get();
    if (waiting == nullptr) return;
    // Delivered once: the row that waited has its answer.
    gs.CellActionHandler.Reset();
    waiting->OnActionResponse(e);
}
