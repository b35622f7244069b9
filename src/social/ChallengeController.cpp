/*
 * Runs the challenges window: it requests lists, hands replies to the list controllers and starts
 * or answers challenges. The object's name, kept in cType, decides between the turn-based window
 * with its tabs and the results-only one, and goes into requests and screen names. OnSwitchList
 * closes the guard iscanSwitchList, empties the chosen list and asks for its data;
 * ChallengeList::OnFilled or the timeout opens the guard again. Leaving for a profile or the bet
 * screen only sends the window away, while StartChallenge destroys it.
 */
#include "social/ChallengeController.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/LobbyCalls.h"
#include "lobby/TossSelectionPool.h"
#include "net/Request.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeTBResController.h"
#include "social/ChallengeTTController.h"
#include "social/ProfileScreen.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::UIScreen;

namespace {

// A count of 3 shows the badge with "3"; zero or less clears the text and hides the badge.
void Badge(int count, const platform::Handle<platform::Text>& text,
           const platform::Handle<platform::GameObject>& badge) {
    SocialUi::SetText(text, count <= 0 ? std::string() : std::to_string(count));
    SocialUi::Show(badge, count > 0);
}

// When the list is not published the reply is dropped without an error.
template <class List>
void Fill(ChallengeController& window, const platform::Json& data) {
    // The fill runs on the window, so it stops with it.
    if (List* list = List::Inst) window.StartCoroutine(list->AddCell(data));
}

// Empties the list before it comes to the front, so rows from an earlier reply are not shown while
// the new one is awaited.
template <class List>
void EmptyInFront() {
    if (List* list = List::Inst) {
        list->RemoveAll();
        list->SetInFront();
    }
}

}  // namespace

void ChallengeController::RegisterMethods() {
    using C = ChallengeController;
    platform::Methods::Register<C>("OnSwitchList", &C::OnSwitchList);
    platform::Methods::Register<C>("LoadRealTimeChallengeResult", &C::LoadRealTimeChallengeResult);
    platform::Methods::Register<C>("ResetClickControll", &C::ResetClickControll);
    platform::Methods::Register<C>("OnButtonClick", &C::OnButtonClick);
    platform::Methods::Register<C>("OnCloseScreen", &C::OnCloseScreen);
}

void ChallengeController::Start() {
    cType = gameObject()->name();
}

// Paired with DisableStep: the event holds a pointer to this window, so each subscription has to
// be undone when the window is disabled.
void ChallengeController::EnableStep() {
    CricketEventManager::OnUpdateNotificCounter.Subscribe(this, &ChallengeController::UpdateChallengeNotificCounter);
}

void ChallengeController::DisableStep() {
    CricketEventManager::OnUpdateNotificCounter.Unsubscribe(this, &ChallengeController::UpdateChallengeNotificCounter);
}

void ChallengeController::RequestDataToServer() {
    // The request may come before Start has set cType, and an empty cType would be taken for the
    // real-time window.
    if (cType.empty()) cType = gameObject()->name();
    if (cType == "TB") {
        // Goes through the tab switch, so the first load also gets the highlight, the guard and
        // the timeout. The real-time window has one list and asks for it directly.
        OnSwitchList("MT");
    } else {
        RequestCompletedTurnsDataToServer();
    }
}

void ChallengeController::OnSwitchList(const std::string& list) {
    // Tested before anything else, so a press during a pending request neither clicks, empties a
    // list nor sends a second request.
    if (!iscanSwitchList) return;
    SocialUi::Click();
    SocialUi::Busy(true);
    iscanSwitchList = false;
    if (list == "MT") {
        HeighLightButton(0);
        EmptyInFront<ChallengeMTController>();
        RequestMyTurnsDataToServer();
    } else if (list == "TT") {
        HeighLightButton(1);
        EmptyInFront<ChallengeTTController>();
        RequestTheirTurnsDataToServer();
    } else if (list == "GR") {
        HeighLightButton(2);
        EmptyInFront<ChallengeTBResController>();
        RequestCompletedTurnsDataToServer();
    }
    // Covers a reply that never comes: after the threshold, or 25 seconds without GS, the tabs
    // work again.
    Invoke("ResetClickControll", GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f);
}

void ChallengeController::LoadRealTimeChallengeResult() {
    // The new results fill the list only once the old rows are gone.
    if (ChallengeTBResController* results = ChallengeTBResController::Inst) results->RemoveAll();
    RequestCompletedTurnsDataToServer();
}

// Undoes all that can block input at once: the tab guard, the touch lock in GS and the busy
// indicator.
void ChallengeController::ResetClickControll() {
    iscanSwitchList = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    SocialUi::Busy(false);
}

// The ids follow the tab order in OnSwitchList: 0 for "MT", 1 for "TT" and 2 for "GR". The other
// buttons go back to NormalColor.
void ChallengeController::HeighLightButton(int id) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        const platform::Color colour = static_cast<int>(i) == id ? SelectedColor : NormalColor;
        if (platform::Image* icon = Buttons[i].Icon.get()) icon->color = colour;
        if (platform::Text* label = Buttons[i].Lbl.get()) label->color = colour;
    }
}

void ChallengeController::RequestMyTurnsDataToServer() {
    SendRequest("MT");
}

void ChallengeController::RequestTheirTurnsDataToServer() {
    SendRequest("TT");
}

// "gt" tells the server whose results are wanted: 2 for the turn-based window, 3 for the real-time
// one.
void ChallengeController::RequestCompletedTurnsDataToServer() {
    SendRequest("PLR", platform::Json{{"gt", cType == "TB" ? 2 : 3}});
}

void ChallengeController::OnReceivedMTData(const platform::Json& data) {
    NeighbourCalls::Note("ChallengeController.OnReceivedMTData");
    // More than 25 challenges waiting for the player: no new one.
    const bool room =
        !(data.is_object() && data.contains("list") && data["list"].is_array() && data["list"].size() > 25);
    // Set on every reply, so the buttons come back once the list has shrunk: 26 entries disable
    // them, 25 enable them. A reply without a "list" array counts as room.
    for (const auto& button : newChallengsBtn) SocialUi::SetInteractable(button, room);
    Fill<ChallengeMTController>(*this, data);
}

void ChallengeController::OnReceivedTTData(const platform::Json& data) {
    NeighbourCalls::Note("ChallengeController.OnReceivedTTData");
    Fill<ChallengeTTController>(*this, data);
}

void ChallengeController::OnReceivedGOData(const platform::Json& data) {
    NeighbourCalls::Note("ChallengeController.OnReceivedGOData");
    Fill<ChallengeTBResController>(*this, data);
}

// "SO" picks one over and "TO" three; other arguments do nothing.
void ChallengeController::OnButtonClick(const std::string& arg) {
    if (arg == "SO") OpenBetCoinSelector(1);
    if (arg == "TO") OpenBetCoinSelector(3);
}

void ChallengeController::OpenBetCoinSelector(int ovr) {
    SocialUi::Click();
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Challenge;
    SetAway(true);
    // The name joins window type and overs, so three overs from the turn-based window give "TB3".
    // If the screen does not load, the player goes back through PrevScreen, set above to this
    // window, instead of facing an empty lobby.
    if (!LobbyCalls::LoadScreen(cType + std::to_string(ovr), "BetCoinsPrefb")) SocialUi::LoadPreviousScreen();
}

// Without GS nothing happens and the window stays open. Any cType other than "TB" starts a
// real-time match.
void ChallengeController::StartChallenge(int ovr) {
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    GameMode mode = GameMode::RTChallenge;
    if (cType == "TB") {
        SocialUi::Click();
        mode = GameMode::TBChallenge;
    }
    gs->StartNewMatch(mode, ovr);
    // A fresh object, so no details of an earlier opponent carry over into the new match.
    gs->OppInfo = std::make_shared<Halvex::Cricket::Engine::OppData>();
    // The matchmaking screen opens and runs its start half a second later.
    if (TossSelectionPool* pool = TossSelectionPool::Inst) {
        pool->OnOpenScreen();
        // Scheduled on the pool and not on this window, which is destroyed right below.
        pool->Invoke("Init", 0.5f);
    }
    platform::Destroy(gameObject());
}

void ChallengeController::OpenProfile(const std::string& userID) {
    SocialUi::Click();
    // Set before the window is sent away, because a failed opening returns through PrevScreen.
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Challenge;
    SetAway(true);
    if (!ProfileScreen::Open(userID)) SocialUi::LoadPreviousScreen();
}

// The player's "ID" is sent empty when GS or its userInfo is missing.
void ChallengeController::OnAcceptChallenge(const std::string& tableId) {
    const GS* gs = GS::Inst;
    SendRequest("MTS", platform::Json{{"tableId", tableId}, {"ID", gs && gs->userInfo ? gs->userInfo->ID : ""}});
}

void ChallengeController::OnRejectChallenge(const std::string& tableId) {
    SendRequest("CAC", platform::Json{{"tableId", tableId}});
}

// Runs on the notification event and takes both counts from GS, so GS must hold the new numbers
// before the event is raised.
void ChallengeController::UpdateChallengeNotificCounter() {
    const GS* gs = GS::Inst;
    if (gs == nullptr) return;
    Badge(gs->challengeNotificCounter.MTCounter, MTCounterTxt, MTNoticObj);
    Badge(gs->challengeNotificCounter.CTCounter, CTCounterTxt, CTNoticObj);
}

void ChallengeController::OnCloseScreen() {
    CloseScreen();
}
