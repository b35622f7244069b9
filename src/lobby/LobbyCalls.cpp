#include "lobby/LobbyCalls.h"

#include "core/GS.h"
#include "net/neighbours/AdMobAdsManager.h"
#include "net/Request.h"
#include "net/neighbours/NeighbourCalls.h"
#include "net/neighbours/TimerController.h"
#include "net/neighbours/TossSelectionPool.h"
#include "net/neighbours/UIHeader.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/Constant.h"

namespace {

constexpr float kHeaderInView = -100.f;
constexpr float kHeaderAway = 200.f;

}  // namespace

void LobbyCalls::SetHeader(int isUp) {
    UIHeader* header = UIHeader::Inst;
    if (header == nullptr) return;
    auto* rect = header->gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, isUp > 0 ? kHeaderInView : kHeaderAway});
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

void LobbyCalls::OpenFeedBackScreen() {
    const GS* gs = GS::Inst;
    if (gs && gs->userInfo && gs->userInfo->isFeedBackSent) {
        LoadScreen("AdminChat", "AdminChatPrebf");
    } else {
        LoadScreen("FeedBack", "FeedBackPrebf");
    }
}

namespace {

void HeaderText(const char* name, std::string value) {
    if (UIHeader::Inst == nullptr) return;
    platform::GameObject* object = platform::GameObject::Find(name);
    if (auto* text = object ? object->GetComponent<platform::Text>() : nullptr) text->SetText(std::move(value));
}

}  // namespace

void LobbyCalls::SetHeaderData() {
    const GS* gs = GS::Inst;
    if (gs == nullptr || !gs->userInfo) return;
    HeaderText("TxtBat", GS::FormateCoins(gs->CoinsCount));
    HeaderText("TxtName", Constant::FilterTxt(gs->userInfo->name));
}

void LobbyCalls::UpdateHeaderCoins(long long coins) { HeaderText("TxtBat", GS::FormateCoins(coins)); }

void LobbyCalls::SetInboxBuzz() {
    if (UIHeader* header = UIHeader::Inst) header->SetInboxBuzz();
}

void LobbyCalls::SetNotificationBuzz() {
    if (UIHeader* header = UIHeader::Inst) header->SetNotificationBuzz();
}

void LobbyCalls::CoinIconPosition(float& x, float& y, float& z) {
    x = y = z = 0.f;
    platform::GameObject* icon = platform::GameObject::Find("_rectBatIcon");
    if (icon == nullptr) return;
    const platform::Vector3 p = icon->transform()->position();
    x = p.x;
    y = p.y;
    z = p.z;
}

void LobbyCalls::OpenMatchmaking() {
    NeighbourCalls::Note("TossSelectionPool.OnOpenScreen");
    if (TossSelectionPool::Inst != nullptr) return;
    // No matchmaking screen in this lobby: a local match needs no opponent, so it starts at once.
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
    if (TossSelectionPool::Inst != nullptr) return;
    if (GS* gs = GS::Inst; gs && gs->curInningInfo) {
        gs->isCanRePlay = false;
        gs->StartNewMatch(gs->gameMode, gs->curInningInfo->targetOvers);
        gs->LoadNextScene("Cricket");
    }
}

bool LobbyCalls::MatchmakingInFront() {
    TossSelectionPool* pool = TossSelectionPool::Inst;
    return pool != nullptr && pool->transform()->localScale().x >= 0.5f;
}

bool LobbyCalls::HasMatchmaking() { return TossSelectionPool::Inst != nullptr; }

void LobbyCalls::ShowFullScreenAd() {
    NeighbourCalls::Note("AdMobAdsManager.ShowFullScreenAd");
}

LobbyCalls::CountDowns LobbyCalls::ReadCountDowns() {
    CountDowns c;
    if (TimerController* timer = TimerController::Inst) {
        c.maintenanceNotice = timer->isRunningMMN;
        c.maintenanceRemaining = timer->isRunningMMR;
    }
    return c;
}

void LobbyCalls::CollectCoinBox() {
    platform::Json data = platform::Json::object();
    data["reset"] = false;
    data["res"] = "add";
    SendRequest("MB", std::move(data));
}
