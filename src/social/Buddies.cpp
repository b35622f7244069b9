/*
 * Switches the friends window between its three lists and asks the server for the one in front. A
 * tab press runs SetInFront, which shows the list and calls OnSwitchList; that empties the list,
 * closes the guard iscanSwitchList, sends the request and starts a timeout. The matching Received
 * method cancels the timeout and fills the list in a coroutine on this window. OnListFilled or,
 * failing a reply, ResetClickControll opens the guard again.
 */
#include "social/Buddies.h"

#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/DataAlert.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/object/Templates.h"
#include "platform/store/Prefs.h"
#include "social/BlockedBuddiedController.h"
#include "social/FBBuddiesController.h"
#include "social/GlobBuddiesController.h"
#include "social/SingleListWindow.h"

namespace {

void Busy(bool show) {
    if (Loading* busy = Loading::Inst) show ? busy->ShowLodingIndicator() : busy->HideLodingIndicator();
}

}  // namespace

// Invoke and CancelInvoke find ResetClickControll by this text, so the registered name and the
// strings used below must stay the same.
void Buddies::RegisterMethods() {
    platform::Methods::Register<Buddies>("SetInFront", &Buddies::SetInFront);
    platform::Methods::Register<Buddies>("ResetClickControll", &Buddies::ResetClickControll);
    platform::Methods::Register<Buddies>("OnCloseScreen", &Buddies::OnCloseScreen);
}

bool Buddies::Open() {
    return SingleListWindow::OpenWindow("Buddies", kTemplate);
}

// makeRequest is set before the base Creation runs, so the base finds its request target in place.
// ListIndex makes the buddy list the first one asked for.
void Buddies::Creation() {
    iscanSwitchList = true;
    makeRequest = this;
    Online = platform::Color{111.f / 255.f, 178.f / 255.f, 5.f / 255.f, 1.f};
    Offline = platform::Color{200.f / 255.f, 0.f, 0.f, 1.f};
    GenericWindow::Creation();
    ListIndex = 1;
}

void Buddies::RequestListDataToServer(const std::string& ev) {
    SendRequest(ev);
}

// Replays the current tab through SetInFront, so a first load takes the same path as a tab press:
// with ListIndex 1 it ends in the request "BL".
void Buddies::RequestDataToServer() {
    Busy(true);
    SetInFront(ListIndex);
}

void Buddies::SetInFront(int tab) {
    ListController* lists[] = {FBBuddiesController::Inst, GlobBuddiesController::Inst, BlockedBuddiedController::Inst};
    // Must come before the index is used: lists and away have exactly three entries.
    if (tab < 0 || tab > 2) return;
    if (ListController* list = lists[tab]) list->SetInFront();
    OnSwitchList(std::to_string(tab));
    HeighLightButton(tab);
    // The social-network list is sent away by no other tab; buddies and blocked send each other away.
    const bool away[3][3] = {{false, true, true}, {false, false, true}, {false, true, false}};
    for (int k = 0; k < 3; ++k) {
        if (away[tab][k] && lists[k]) lists[k]->SetAway();
    }
}

// While a request is out the call returns before the sound, ListIndex or the list's rows are
// touched, so the pending reply still finds its own list as it was left.
void Buddies::OnSwitchList(const std::string& list) {
    if (!iscanSwitchList) return;
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    Busy(true);
    iscanSwitchList = false;
    // Anything but "0" and "2" falls back to the buddy list, so ListIndex stays within 0 to 2.
    ListIndex = list == "0" ? 0 : (list == "2" ? 2 : 1);
    DataAlert* overlay = DataAlert::Inst;
    if (ListIndex == 0) {
        if (FBBuddiesController* fb = FBBuddiesController::Inst) fb->RemoveAll();
        const bool social = platform::Prefs::GetString("SSN", "") == "FB";
        const bool friends = platform::Prefs::GetString("PER", "").find("user_friends") != std::string::npos;
        if (!social || !friends) {
            // No request goes out here, so no reply could open the guard; it is opened and the
            // indicator hidden on the spot.
            if (overlay) overlay->ShowAlert(true);
            iscanSwitchList = true;
            Busy(false);
        } else {
            RequestListDataToServer("FFL");
        }
    } else if (ListIndex == 1) {
        if (GlobBuddiesController* buddies = GlobBuddiesController::Inst) buddies->RemoveAll();
        RequestListDataToServer("BL");
    } else {
        if (BlockedBuddiedController* blocked = BlockedBuddiedController::Inst) blocked->RemoveAll();
        RequestListDataToServer("BOL");
    }
    // The time limit for a reply; 25 seconds stand in when GS is missing.
    Invoke("ResetClickControll", GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f);
}

// Colours every button, not just the pressed one, so the former tab loses its highlight. An id
// that matches no button leaves all in NormalColor.
void Buddies::HeighLightButton(int id) {
    for (std::size_t k = 0; k < Buttons.size(); ++k) {
        const platform::Color color = static_cast<int>(k) == id ? SelectedColor : NormalColor;
        if (platform::Image* icon = Buttons[k].Icon.get()) icon->color = color;
        if (platform::Text* label = Buttons[k].Lbl.get()) label->color = color;
    }
}

void Buddies::ResetClickControll() {
    iscanSwitchList = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    Busy(false);
}

void Buddies::ReceivedFBBuddiesDataFromServer(const platform::Json& e) {
    // The reply is here, so the timeout must not open the guard in the middle of the fill; from
    // now on that is left to OnListFilled.
    CancelInvoke("ResetClickControll");
    if (FBBuddiesController* list = FBBuddiesController::Inst) StartCoroutine(list->AddCell(e));
}

void Buddies::ReceivedGlobBuddiesDataFromServer(const platform::Json& e) {
    CancelInvoke("ResetClickControll");
    if (GlobBuddiesController* list = GlobBuddiesController::Inst) StartCoroutine(list->AddCell(e));
}

void Buddies::ReceivedBlockedBuddiesDataFromServer(const platform::Json& e) {
    CancelInvoke("ResetClickControll");
    if (BlockedBuddiedController* list = BlockedBuddiedController::Inst) StartCoroutine(list->AddCell(e));
}

// The blocked list passes false, which leaves isCanTouchUI as it is; only true gives touch back.
void Buddies::OnListFilled(bool releaseTouch) {
    iscanSwitchList = true;
    Busy(false);
    if (releaseTouch) {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    }
}

void Buddies::OpenProfile(const std::string& userID) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // PrevScreen names this window as the one to return to, which is why it is sent away and not
    // closed.
    if (GS* gs = GS::Inst) gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::Buddies;
    SetAway(true);
    if (UIHeader* header = UIHeader::Inst) header->LoadScreen(userID, platform::Templates::Get("ProfilePrebf"));
}

void Buddies::OnCloseScreen() {
    CloseScreen();
}
