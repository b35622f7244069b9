/*
 * Runs the way out of matchmaking and out of the game. The Home button and the box's OK both go
 * through SendPRC, which either tells the server about a match being set up or returns to the
 * dashboard directly. The flag isCanExit decides whether OK also quits the application.
 */
#include "lobby/BackToLobby.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/MainDashBoard.h"
#include "lobby/TossSelectionPool.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"

using Halvex::Cricket::Engine::GameMode;

void BackToLobby::RegisterMethods() {
    platform::Methods::Register<BackToLobby>("OnBackToLobby", &BackToLobby::OnBackToLobby);
    platform::Methods::Register<BackToLobby>("OnAlertBtnClick", &BackToLobby::OnAlertBtnClick);
}

void BackToLobby::OnBackToLobby() {
    if (!isCanExit) return;
    // The opponent and the bet warning belong to the matchmaking screen; without one nothing is at stake yet.
    SendPRC();
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
}

void BackToLobby::ShowAlertBox(bool isShow) {
    platform::RectTransform* box = AlertBox.get();
    if (box == nullptr) return;
    const float s = isShow ? 1.f : 0.f;
    platform::Tween::Scale(*box->gameObject(), {s, s, 1.f}, 0.7f)
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

void BackToLobby::SendPRC() {
    GS* gs = GS::Inst;
    // Without a GS the mode counts as 0, which fails the 1 to 3 test below, so the dashboard opens
    // without a request.
    const int mode = gs ? static_cast<int>(gs->gameMode) : 0;
    // A match being set up against other players (live or a challenge) is left on the server too.
    if (gs && gs->PrevMatch > 0 && mode >= 1 && mode <= 3) {
        // The dashboard is not opened on this path; the indicator stays up until something hides
        // it, as BackToDashBoard does.
        if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
        platform::Json data = platform::Json::object();
        data["ID"] = gs->userInfo ? gs->userInfo->ID : std::string();
        data["gt"] = mode;
        SendRequest("PRC", std::move(data));
        return;
    }
    BackToDashBoard();
}

void BackToLobby::OnAlertBtnClick(const std::string& arg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (arg == "OK") {
        SendPRC();
        // The flag must be read before it is set back to true below, or OK would never quit.
        if (!isCanExit) {
            CricketEventManager::SetLocalNotification(true);
            if (SocketHandler* socket = SocketHandler::Inst; socket && socket->IsConnected()) SendRequest("BCTP");
            if (platform::Engine* engine = platform::Engine::Current()) engine->Quit();
        }
    }
    // Either answer closes the question and lets the Home button work again.
    isCanExit = true;
    ShowAlertBox(false);
}

void BackToLobby::BackToDashBoard() {
    // With PrevMatch back at 0, a later SendPRC sends no request.
    if (GS* gs = GS::Inst) gs->SetPrevMatch(0);
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->CloseScreen();
    if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->OnOpenScreen();
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    SocketEventManager::SubmitReportTOFirebase(1, 0, 1);
}
