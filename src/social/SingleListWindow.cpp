/*
 * Drives a lobby window with a single list: it empties the list, sends the request and fills the
 * rows from the reply. A timer started with the request frees the screen if no reply arrives, and
 * Received cancels it.
 */
#include "social/SingleListWindow.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/Methods.h"
#include "platform/object/Templates.h"
#include "social/ListController.h"

void SingleListWindow::RegisterMethods() {
    platform::Methods::Register<SingleListWindow>("ResetClickControll", &SingleListWindow::ResetClickControll);
    platform::Methods::Register<SingleListWindow>("OnCloseScreen", &SingleListWindow::OnCloseScreen);
}

bool SingleListWindow::OpenWindow(const std::string& name, const char* prefb) {
    UIHeader* header = UIHeader::Inst;
    const platform::Template screen = platform::Templates::Get(prefb);
    // Both the header and the template are needed; without either nothing is created.
    if (header == nullptr || !screen) return false;
    header->LoadScreen(name, screen);
    return true;
}

void SingleListWindow::RequestDataToServer() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    if (ListController* list = List()) list->RemoveAll();
    SendRequest(RequestCode());
    Invoke("ResetClickControll", GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f);
}

void SingleListWindow::ResetClickControll() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void SingleListWindow::Received(const platform::Json& e) {
    // Cancelled first, so the timeout cannot release the touch guard during the fill.
    CancelInvoke("ResetClickControll");
    if (ListController* list = List()) StartCoroutine(list->AddCell(e));
}

void SingleListWindow::OpenProfile(const std::string& userID) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // Set before the profile is built, because its Awake copies PrevScreen as the place to return
    // to. The user id is passed as the screen's name, where the profile reads it.
    if (GS* gs = GS::Inst) gs->PrevScreen = Screen();
    SetAway(true);
    if (UIHeader* header = UIHeader::Inst) header->LoadScreen(userID, platform::Templates::Get("ProfilePrebf"));
}
