#include "net/TimerController.h"

#include <cstdio>

#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "core/NeighbourCalls.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"

void TimerController::Awake() {
    platform::DontDestroyOnLoad(gameObject());
}

std::string TimerController::FormatMinutesSeconds(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TimerController::OnReceiveMMN(const platform::Json& data) {
    NeighbourCalls::Note("TimerController.OnReceiveMMN");
    const int startAfter = platform::ReadInt(data, "StartAfter");
    if (startAfter <= 0) return;
    isRunningMMN = true;
    mmn_ = StartCoroutine(CountDownMMN(startAfter));
}

void TimerController::OnReceiveMagicBoxTimerFromServer(const platform::Json& /*data*/) {
    NeighbourCalls::Note("TimerController.OnReceiveMagicBoxTimerFromServer");
}

void TimerController::StartMMRTimer(int sec) {
    remainingMMR_ = sec;
    isRunningMMR = true;
    MMRTimer = FormatMinutesSeconds(sec);
    mmr_ = StartCoroutine(CountDownMMR());
}

void TimerController::StopMModeTimer() {
    StopCoroutine(mmr_);
    remainingMMR_ = 0;
    isRunningMMR = false;
}

platform::Routine TimerController::CountDownMMR() {
    while (true) {
        co_await platform::WaitForSecondsRealtime{1.f};
        --remainingMMR_;
        if (remainingMMR_ < 1) break;
        MMRTimer = FormatMinutesSeconds(remainingMMR_);
    }
    isRunningMMR = false;
    remainingMMR_ = 0;
    if (HalvexConfig* config = HalvexConfig::Inst) config->StartCoroutine(config->PingOnServer());
}

platform::Routine TimerController::CountDownMMN(int seconds) {
    co_await platform::WaitForSecondsRealtime{static_cast<float>(seconds)};
    OnGamePutInMaintanence();
}

void TimerController::OnGamePutInMaintanence() {
    StopCoroutine(mmn_);
    isRunningMMN = false;
    GS* gs = GS::Inst;
    const int mode = gs ? static_cast<int>(gs->gameMode) : 0;
    SocketHandler* socket = SocketHandler::Inst;
    if (gs && socket && platform::SceneManager::ActiveSceneName() == "Cricket" && mode <= 3) {
        platform::Json data = platform::Json::object();
        data["gt"] = mode;
        data["ID"] = gs->userInfo ? gs->userInfo->ID : std::string();
        SendRequest("PRC", std::move(data));
    }
    if (gs) gs->LoadNextScene("Login");
    if (socket) {
        socket->Close();
        socket->RemoveSocketHandlers();
    }
    if (HalvexConfig* config = HalvexConfig::Inst) config->StartCoroutine(config->CheckHTTPCall());
}
