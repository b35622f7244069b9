/*
 * Turns server messages that concern the lobby into changes of the global state and calls on the
 * lobby screens that exist at that moment. Register hands the receiver one table that ties message
 * names to statements; handlers that carry data store it in the global state or the profile first
 * and then refresh the screens, skipping a screen that is absent. Play requests between friends
 * share two identifiers, FPRR_ID from the last request and BFRR_ID from the last busy notice, so
 * that either message can silence the other when both carry the same identifier.
 */
#include "lobby/LobbyMessages.h"

#include <array>
#include <string>

#include "core/GS.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/AlertType.h"
#include "lobby/BetCoinsController.h"
#include "lobby/DashboardCalls.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/FreeCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/MainDashBoard.h"
#include "lobby/NotificationAlert.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/SettingScreen.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "net/MatchHooks.h"
#include "net/ReceiverRows.h"
#include "platform/json/Fields.h"
#include "social/Buddies.h"

using Halvex::Cricket::Engine::UIScreen;
using platform::Json;
using receiver_rows::Global;
using receiver_rows::HideBusy;
using receiver_rows::InScene;
using receiver_rows::OnInst;
using receiver_rows::Profile;
using receiver_rows::ReadCountText;

namespace {

// Handlers on Event rows take "data" out of the message themselves, while Data rows read their
// fields directly, as "HTR" does with "bat"; changing that column without changing the handler
// breaks its lookups. "FPRR" and "PRCR" are open to any scene because their handlers choose by
// scene themselves. "PRR" passes an empty object whatever the message holds.
const std::array kLobbyRows {
    RECEIVER_ROW("config", Any, Event, LobbyMessages::OnAdvertConfig(a)),
        RECEIVER_ROW("AnotherLogin", NotCricket, None, LobbyMessages::CheckAnotherLogin()),
        RECEIVER_ROW("FCR", Menu, Event, LobbyMessages::OnFriendCount(a)),
        RECEIVER_ROW("IBCU", Any, Event, LobbyMessages::OnInboxCount(a)),
        RECEIVER_ROW("REFBATR", Any, Event, LobbyMessages::OnReferralCoins(a)),
        RECEIVER_ROW("NEC", Menu, Event, LobbyMessages::OnNotEnoughCoins(a)),
        RECEIVER_ROW("FPRR", Any, Event, LobbyMessages::FriendPlayReqResp(a)),
        RECEIVER_ROW("BFRR", Menu, Event, LobbyMessages::OnFriendBusy(a)),
        RECEIVER_ROW("CFPRR", Menu, Event, LobbyMessages::OnPlayRequestCancelled(a)),
        RECEIVER_ROW("PRCR", Any, None, LobbyMessages::OnLeftTable()),
        RECEIVER_ROW("PRR", Menu, None, OnInst(&TossSelectionPool::OnReceivedPlayingRequestResponse, Json::object())),
        RECEIVER_ROW("PD", Menu, Event, OnInst(&TossSelectionPool::OnReceivedPlayersData, a)),
        RECEIVER_ROW("TSR", Menu, Event, OnInst(&TossSelectionPool::OnReceivedTossSelection, a)),
        RECEIVER_ROW("TSPR", Menu, Event, OnInst(&TossSelectionPool::OnReceivedTossSelectionProcessResponse, a)),
        RECEIVER_ROW("FINALTABLER", Menu, Data, OnInst(&TossSelectionPool::OnReceiveFinalTableResponse, a)),
        RECEIVER_ROW("GCR", Menu, Event, OnInst(&TossSelectionPool::OnReceiveGCR, a)),
        RECEIVER_ROW("BETLISTR", Any, Data, OnInst(&BetCoinsController::OnReceiveDataFromServer, a)),
        RECEIVER_ROW("REWARDSR", Any, Data, OnInst(&FreeCoinsController::OnReceiveRewardValuesFromServer, a)),
        RECEIVER_ROW("VTCR", Any, Data, OnInst(&FreeCoinsController::OnReceiveVideoAdsConformation, a)),
        RECEIVER_ROW("GRWDR", Any, Data, OnInst(&FreeCoinsController::OnReceiveRewardFromServer, a)),
        RECEIVER_ROW("OFL", Any, Event,
                     if (OnLineFBFrndz* f = OnLineFBFrndz::Inst) self.StartCoroutine(f->SetOnlineFrndList(a))),
        RECEIVER_ROW("FRR", Any, None, OnInst(&OnLineFBFrndz::OnReceiveFriendRequestResponse, a)),
        RECEIVER_ROW(
            "HTR", Any, Data,
            if (platform::Has(a, "bat")) {
                // The hand is stored first because the dashboard draws its label from the stored
                // value; the other order would show the previous hand.
                LobbyMessages::OnHandFromServer(a);
                DashboardCalls::OnChangeHandType();
                OnInst(&SettingScreen::OnChangeHandType, a);
            }),
        RECEIVER_ROW("NOTIFICATIONR", Menu, Data, OnInst(&SettingScreen::OnSetPushNotification, a)),
        RECEIVER_ROW("FEEDBACKR", Any, Event, OnInst(&FeedBackScreen::OnReceiveSuccess, a)),
};

}  // namespace

void LobbyMessages::Register() {
    // Hands over the function and not its result, so the answer is worked out anew at each call.
    MatchHooks::advertOnScreen = &AdMobAdsManager::isAdShowingOnScreen;
    SocketEventReceiver::AddRows(kLobbyRows);
}

// Runs after the core's "config" row, which ends the message first when the configuration is bad.
void LobbyMessages::OnAdvertConfig(const Json& e) {
    const Json& data = platform::ReadObject(e, "data");
    // Both settings depend on ADD_FLAG: a configuration without it leaves the earlier chance and
    // switch as they were, even when ADD_POSSIBILITY is present.
    if (platform::Has(data, "ADD_FLAG")) {
        AdMobAdsManager::AdsProbability = platform::ReadInt(data, "ADD_POSSIBILITY");
        AdMobAdsManager::isCanDisaply = platform::ReadBool(data, "ADD_FLAG");
    }
}

// The hand the server stored: the switches follow it rather than flipping blindly.
void LobbyMessages::OnHandFromServer(const Json& data) {
    const int bat = platform::ReadInt(data, "bat");
    // Checked before the cast, which would accept any number: a 2 throws here and the stored hand
    // stays unchanged.
    if (bat != 0 && bat != 1) throw platform::FieldError("bat", "is not a batting hand");
    if (GS* gs = GS::Inst; gs && gs->userInfo)
        gs->userInfo->handTyp = static_cast<Halvex::Cricket::Engine::HandTyp>(bat);
}

void LobbyMessages::CheckAnotherLogin() {
    DashboardCalls::ShowAnotherLoginAlert();
}

void LobbyMessages::OnFriendCount(const Json& e) {
    Profile().Frndz = platform::ReadText(platform::ReadObject(e, "data"), "friend");
    if (UIHeader* header = UIHeader::Inst) header->UpdateFriendCount();
}

void LobbyMessages::OnInboxCount(const Json& e) {
    Profile().Inbox = ReadCountText(platform::ReadObject(e, "data"), "inboxcount");
    if (UIHeader* header = UIHeader::Inst) header->SetInboxBuzz();
}

void LobbyMessages::OnReferralCoins(const Json& e) {
    const std::int64_t inf = platform::ReadInt64(platform::ReadObject(e, "data"), "inf");
    // A count of zero or less is an ordinary answer with nothing to congratulate for, so no alert
    // appears.
    if (inf > 0) DashboardCalls::ReferalDownloadAlert(inf);
}

void LobbyMessages::OnNotEnoughCoins(const Json& e) {
    GS& gs = Global();
    // A player who came from the profile keeps that as the previous screen, and the toss pool is
    // left alone; otherwise the way back leads to the dashboard and the pool starts afresh.
    if (gs.PrevScreen != UIScreen::Profile) {
        gs.PrevScreen = UIScreen::Dashboard;
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->Init();
    }
    DashboardCalls::ShowNotEnoughCoins(e);
}

void LobbyMessages::FriendPlayReqResp(const Json& e) {
    // Outside the menu the request becomes a notification and FPRR_ID is not touched, so the
    // comparison with busy notices concerns requests received in the menu.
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
    // A busy notice came before this request. With BFRR_ID "42", a request from "42" opens no box,
    // while one from "57" does. Either way BFRR_ID is cleared, so one notice silences one request
    // at most.
    if (!gs.BFRR_ID.empty()) {
        if (gs.BFRR_ID != gs.FPRR_ID) showBox();
        gs.BFRR_ID.clear();
        return;
    }
    showBox();
}

void LobbyMessages::OnFriendBusy(const Json& e) {
    // Without a dashboard nothing changes, BFRR_ID included.
    if (MainDashBoard::Inst == nullptr) return;
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    gs.BFRR_ID = platform::ReadText(data, "ID");
    // The mirror of the check in FriendPlayReqResp: with FPRR_ID "42", a notice for "42" stays
    // silent and one for "57" is shown. FPRR_ID is used up by the comparison, while BFRR_ID stays
    // set for the next request to be compared with.
    if (gs.FPRR_ID.empty()) {
        DashboardCalls::ShowConformationMessage(AlertType::Busy);
    } else {
        if (gs.FPRR_ID != gs.BFRR_ID) DashboardCalls::ShowConformationMessage(AlertType::Busy);
        gs.FPRR_ID.clear();
    }
    // The field is optional here; trimming to text lets the number 1 and the string "1" both
    // match.
    if (platform::Has(data, "type") && GS::GetTrimmed(data["type"]) == "1") {
        if (Buddies* buddies = Buddies::Inst) buddies->SetAway(false);
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
    }
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(false);
    HideBusy();
    // Drops the previous-match marker, since the dashboard refuses every button while it is above
    // zero.
    gs.SetPrevMatch(0);
}

void LobbyMessages::OnPlayRequestCancelled(const Json& e) {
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
    // Both identifiers go, whatever the type, so that a cancelled request cannot silence a later
    // one from the same friend.
    gs.BFRR_ID.clear();
    gs.FPRR_ID.clear();
    if (FrndReqAlertBox* box = FrndReqAlertBox::Inst) box->HideAlert();
    HideBusy();
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->ShowWaitingProcess(false);
}

void LobbyMessages::OnLeftTable() {
    GS& gs = Global();
    // Cleared before the scene is looked at, so the marker is gone in whichever scene the message
    // arrives.
    gs.SetPrevMatch(0);
    if (InScene("Cricket")) {
        // Set before the scene change: the dashboard's start-up reads isCanRejoin and would
        // otherwise keep a previous-match marker.
        gs.isCanRejoin = false;
        gs.isQuitManually = true;
        gs.LoadNextScene("Menu");
    } else if (InScene("Menu")) {
        if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
        DashboardCalls::OnOpenScreen();
        HideBusy();
    }
}
