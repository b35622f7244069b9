#include "lobby/LobbyCalls.h"

#include "core/Constant.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "net/Request.h"
#include "net/TimerController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void LobbyCalls::SetHeader(int isUp) {
    if (UIHeader* header = UIHeader::Inst) header->SetHeader(isUp);
}

bool LobbyCalls::LoadScreen(const std::string& screenName, const std::string& templateName) {
    const platform::Template prefb = platform::Templates::Get(templateName);
    if (!prefb) {
        platform::LogInfo("Lobby", "no screen \"" + templateName + "\" in this build yet");
        return false;
    }
    if (UIHeader* header = UIHeader::Inst) {
        header->LoadScreen(screenName, prefb);
        return true;
    }
    return false;
}

void LobbyCalls::LoadPreviousScreen() {
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
}

bool LobbyCalls::OpenFeedBackScreen() {
    const GS* gs = GS::Inst;
    if (gs && gs->userInfo && gs->userInfo->isFeedBackSent) return LoadScreen("AdminChat", "AdminChatPrebf");
    return LoadScreen("FeedBack", "FeedBackPrebf");
}

void LobbyCalls::SetHeaderData() {
    if (UIHeader* header = UIHeader::Inst) header->SetData();
}

void LobbyCalls::SetInboxBuzz() {
    if (UIHeader* header = UIHeader::Inst) header->SetInboxBuzz();
}

void LobbyCalls::SetNotificationBuzz() {
    if (UIHeader* header = UIHeader::Inst) header->SetNotificationBuzz();
}

void LobbyCalls::CoinIconPosition(float& x, float& y, float& z) {
    x = y = z = 0.f;
    platform::RectTransform* icon = UIHeader::Inst ? UIHeader::Inst->_rectBatIcon.get() : nullptr;
    if (icon == nullptr) return;
    const platform::Vector3 p = icon->transform()->position();
    x = p.x;
    y = p.y;
    z = p.z;
}

void LobbyCalls::OpenMatchmaking() {
    NeighbourCalls::Note("TossSelectionPool.OnOpenScreen");
    // The local toss is not drawn yet, so nobody could make its call: a local match needs no opponent and
    // starts at once. A live match goes through the bet screen and the matchmaking screen.
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->curInningInfo) return;
    const int mode = static_cast<int>(gs->gameMode);
    if (mode >= 4) gs->LoadNextScene("Cricket");
}

void LobbyCalls::InitMatchmaking() {
    if (TossSelectionPool* pool = TossSelectionPool::Inst) pool->Init();
}

void LobbyCalls::HandleRePlay() {
    NeighbourCalls::Note("TossSelectionPool.HandleRePlay");
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->curInningInfo) return;
    // As above: a local match is played again at once; a live one waits for its own screen.
    if (static_cast<int>(gs->gameMode) >= 4) {
        gs->isCanRePlay = false;
        gs->StartNewMatch(gs->gameMode, gs->curInningInfo->targetOvers);
        gs->LoadNextScene("Cricket");
    }
}

bool LobbyCalls::MatchmakingInFront() {
    TossSelectionPool* pool = TossSelectionPool::Inst;
    return pool != nullptr && pool->transform()->localScale().x >= 0.5f;
}

bool LobbyCalls::HasMatchmaking() {
    return TossSelectionPool::Inst != nullptr;
}

void LobbyCalls::ShowFullScreenAd() {
    NeighbourCalls::Note("AdMobAdsManager.ShowFullScreenAd");
}

LobbyCalls::CountDowns LobbyCalls::ReadCountDowns() {
    CountDowns c;
    if (TimerController* timer = TimerController::Inst) {
        c.boxRunning = timer->isRunning;
        c.boxTimer = timer->timer;
        c.gainedCoins = timer->GainedCoins;
        c.maintenanceNotice = timer->isRunningMMN;
        c.maintenanceTimer = timer->MMNTimer;
        c.maintenanceRemaining = timer->isRunningMMR;
    }
    return c;
}

void LobbyCalls::CollectCoinBox() {
    if (TimerController* timer = TimerController::Inst) {
        timer->GainedCoins = 0;
        timer->GetCollectableBatsFromServer();
    }
}
