/*
 * Gives the lobby's list windows their common start, parking, closing and row actions. Creation
 * caches the transform that SetAway moves and schedules RequestData, which reaches the derived
 * window through makeRequest.
 */
#include "lobby/GenericWindow.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/DataAlert.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

namespace {

void SendToServer(const char* code, const std::string& rUserID) {
    platform::Json data = platform::Json::object();
    data["rUserId"] = rUserID;
    SendRequest(code, std::move(data));
}

}  // namespace

void GenericWindow::RegisterMethods() {
    // The name has to match the one Creation passes to Invoke.
    platform::Methods::Register<GenericWindow>("RequestData", &GenericWindow::RequestData);
    platform::Methods::Register<GenericWindow>("CloseScreen", &GenericWindow::CloseScreen);
}

void GenericWindow::Creation() {
    _rectTrans = GetComponent<platform::RectTransform>();
    NormalColor = platform::Color{1.f, 1.f, 1.f, 0.7f};
    SelectedColor = platform::Color{1.f, 0.8f, 0.f, 1.f};
    Invoke("RequestData", 0.5f);
}

void GenericWindow::SetAway(bool val) {
    platform::RectTransform* rect = _rectTrans.get();
    if (rect == nullptr) return;
    glm::vec3 position = rect->anchoredPosition3D();
    position.z = val ? 1000.f : 0.f;
    rect->SetAnchoredPosition3D(position);
}

void GenericWindow::CloseScreen() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // Set before the header is asked to go back, so the window returns to the dashboard whatever
    // screen was recorded earlier.
    if (GS* gs = GS::Inst) gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::Dashboard;
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    platform::Destroy(gameObject());
}

void GenericWindow::RequestData() {
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(false);
    // A window that left makeRequest null only has the overlay hidden.
    if (makeRequest != nullptr) makeRequest->RequestDataToServer();
}

void GenericWindow::OnMessageBtnClick(const std::string& rUserID) {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    // The chat screen is loaded before the request leaves, so it is already there when the answer
    // comes. The indicator shown above is not hidden in this class.
    if (UIHeader* header = UIHeader::Inst) header->LoadScreen("chat", header->ChatScreenPrebf);
    SendToServer("MESSAGE", rUserID);
}

void GenericWindow::OnBlockBtnClick(const std::string& rUserID) {
    SendToServer("BRB", rUserID);
}
