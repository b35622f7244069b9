/*
 * Gives other parts of the game one place to reach the lobby's header, matchmaking screen, adverts
 * and timers through their published instances. When the header, the adverts or the timers are
 * absent, their calls do nothing or return false, zeros or defaults. The matchmaking calls also
 * look at the game mode: they hand the match to TossSelectionPool or load the "Cricket" scene
 * directly.
 */
#include "lobby/LobbyCalls.h"

#include "core/Constant.h"
#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "net/Request.h"
#include "net/TimerController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Halvex::Cricket::Engine::GameMode;

void LobbyCalls::SetHeader(int isUp) {
    if (UIHeader* header = UIHeader::Inst) header->SetHeader(isUp);
}

// True means the header was asked to load the screen. Both a missing template and a missing header
// give false, but only the template is logged.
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
    // A user whose feedback was already sent gets the chat with the administrators instead of a
    // new form.
    if (gs && gs->userInfo && gs->userInfo->isFeedBackSent) return LoadScreen("AdminChat", "AdminChatPrebf");
    if (!LoadScreen("FeedBack", "FeedBackPrebf")) return false;
    // The form also serves for reporting a player, so its type and title are set for plain
    // feedback each time it is opened here.
    if (FeedBackScreen* form = FeedBackScreen::Inst) {
        form->type = "FEEDBACK";
        form->SetTitle("FEEDBACK");
    }
    return true;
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
    // Zeroed first, so the caller has defined values even when there is no header or icon.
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
    GS* gs = GS::Inst;
    // Without a set-up innings there is no match to open, and the call ends here.
    if (gs == nullptr || !gs->curInningInfo) return;
    // A practice match goes through the toss against the robot; a live one through the bet screen first; the
    // other local modes need no toss.
    if (static_cast<int>(gs->gameMode) < 4) return;
    // Modes 1 to 3, which an accepted friend request sets, have already returned. Of the rest,
    // practice goes to the toss if the pool exists; all others, and practice without a pool, load
    // the scene.
    TossSelectionPool* pool = TossSelectionPool::Inst;
    if (gs->gameMode == GameMode::Practice && pool != nullptr) {
        pool->OnOpenScreen();
    } else {
        gs->LoadNextScene("Cricket");
    }
}

void LobbyCalls::InitMatchmaking(float delay) {
    TossSelectionPool* pool = TossSelectionPool::Inst;
    // A pending Init blocks further calls, even immediate ones: after a call with delay 2, a call
    // with delay 0 is dropped and Init still runs once, at its first time.
    if (pool == nullptr || pool->IsInvoking("Init")) return;
    if (delay > 0.f) {
        pool->Invoke("Init", delay);
    } else {
        pool->Init();
    }
}

void LobbyCalls::HandleRePlay() {
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->curInningInfo) return;
    if (static_cast<int>(gs->gameMode) < 4) return;
    // The pool replays a practice match itself; the steps below serve the other modes from 4 up,
    // and practice when no pool exists.
    if (TossSelectionPool* pool = TossSelectionPool::Inst; pool && gs->gameMode == GameMode::Practice) {
        pool->HandleRePlay();
        return;
    }
    NeighbourCalls::Note("TossSelectionPool.HandleRePlay");
    gs->isCanRePlay = false;
    // The replay keeps the mode and length of the last match: after 5 target overs it is again set
    // up for 5.
    gs->StartNewMatch(gs->gameMode, gs->curInningInfo->targetOvers);
    gs->LoadNextScene("Cricket");
}

bool LobbyCalls::MatchmakingInFront() {
    TossSelectionPool* pool = TossSelectionPool::Inst;
    // The screen's scale tells whether it is in front, with half size as the limit: at 0.4 the
    // answer is no, at 0.6 yes.
    return pool != nullptr && pool->transform()->localScale().x >= 0.5f;
}

bool LobbyCalls::HasMatchmaking() {
    return TossSelectionPool::Inst != nullptr;
}

void LobbyCalls::ShowFullScreenAd() {
    NeighbourCalls::Note("AdMobAdsManager.ShowFullScreenAd");
    if (AdMobAdsManager* ads = AdMobAdsManager::Inst) ads->ShowFullScreenAd();
}

// The result is a copy of the moment and does not follow the timers, so callers must read it again
// for later values. Without a timer controller it keeps the defaults of CountDowns.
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
        // Cleared before the server is asked, so ReadCountDowns does not go on reporting the old
        // amount while the request is under way.
        timer->GainedCoins = 0;
        timer->GetCollectableBatsFromServer();
    }
}
