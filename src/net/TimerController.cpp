/*
 * Runs three one-second count-downs and keeps their minute and second texts. The bat timer is a
 * repeating invoke found by method name, while the two maintenance ones are routines in real time.
 * At its end the bat timer hands over the coins last received, the MMR one starts HalvexConfig's
 * ping, and the MMN one leaves the match and closes the link.
 */
#include "net/TimerController.h"

#include <cstdio>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "net/HalvexConfig.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"

void TimerController::Awake() {
    platform::DontDestroyOnLoad(gameObject());
}

// Minutes are not carried into hours: 125 gives "02:05" and 3600 gives "60:00". Negative input
// reads "00:00".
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

void TimerController::RegisterMethods() {
    // The text must match the name given to InvokeRepeating and CancelInvoke.
    platform::Methods::Register<TimerController>("UpdateTimer", &TimerController::UpdateTimer);
}

void TimerController::OnReceiveMagicBoxTimerFromServer(const platform::Json& data) {
    NeighbourCalls::Note("TimerController.OnReceiveMagicBoxTimerFromServer");
    const int time = platform::ReadInt(data, "time");
    const std::int64_t coins = platform::ReadInt64(data, "coins");
    // Checked before any timer field is written, so a rejected message leaves a running count-down
    // as it was.
    if (time < 0 || coins < 0) throw platform::FieldError("time", "is negative");
    // Stored even while a count-down runs, so that one ends with the newest amount.
    receivedCoins = coins;
    if (isRunning) return;
    isRunning = true;
    StopBatTimer();
    StartTimer(time);
}

void TimerController::StartTimer(int sec) {
    BatsTimeSpan = sec;
    timer = FormatMinutesSeconds(BatsTimeSpan);
    InvokeRepeating("UpdateTimer", 1.f, 1.f);
}

void TimerController::UpdateTimer() {
    --BatsTimeSpan;
    timer = FormatMinutesSeconds(BatsTimeSpan);
    // Below 1 rather than equal to 0, because a start at 0 is already -1 on the first tick.
    if (BatsTimeSpan < 1) {
        isRunning = false;
        GainedCoins = receivedCoins;
        CancelInvoke("UpdateTimer");
    }
}

void TimerController::StopBatTimer() {
    BatsTimeSpan = 0;
    CancelInvoke("UpdateTimer");
}

void TimerController::GetCollectableBatsFromServer() {
    // Lets the next timer message start a new count-down instead of returning early.
    isRunning = false;
    platform::Json data = platform::Json::object();
    data["reset"] = false;
    data["res"] = "add";
    SendRequest("MB", std::move(data));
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
        // Leaves before the text is rewritten: from 3 it shows "00:03", "00:02", "00:01" and stops
        // with "00:01" still in place.
        if (remainingMMR_ < 1) break;
        MMRTimer = FormatMinutesSeconds(remainingMMR_);
    }
    isRunningMMR = false;
    remainingMMR_ = 0;
    if (HalvexConfig* config = HalvexConfig::Inst) config->StartCoroutine(config->PingOnServer());
}

platform::Routine TimerController::CountDownMMN(int seconds) {
    for (int left = seconds; left > 0; --left) {
        MMNTimer = FormatMinutesSeconds(left);
        co_await platform::WaitForSecondsRealtime{1.f};
    }
    MMNTimer = FormatMinutesSeconds(0);
    OnGamePutInMaintanence();
}

void TimerController::OnGamePutInMaintanence() {
    StopCoroutine(mmn_);
    isRunningMMN = false;
    GS* gs = GS::Inst;
    const int mode = gs ? static_cast<int>(gs->gameMode) : 0;
    SocketHandler* socket = SocketHandler::Inst;
    if (gs && socket && platform::SceneManager::ActiveSceneName() == "Cricket" && mode <= 3) {
        // Goes out before Close below, since a request sent while the link is down is lost.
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
