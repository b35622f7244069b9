#include "lobby/UIHeader.h"

#include "core/GS.h"
#include "lobby/DashboardCalls.h"
#include "core/NeighbourCalls.h"
#include "platform/object/GameObject.h"

void UIHeader::UpdateFriendCount() {
    NeighbourCalls::Note("UIHeader.UpdateFriendCount");
}

void UIHeader::SetInboxBuzz() {
    NeighbourCalls::Note("UIHeader.SetInboxBuzz");
    inboxBadgeShown = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->Inbox != "0";
}

void UIHeader::SetNotificationBuzz() {
    NeighbourCalls::Note("UIHeader.SetNotificationBuzz");
    notificationBadgeShown = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->Notific != "0";
}

void UIHeader::LoadScreen(const std::string& nm, const platform::Template& prefb) {
    NeighbourCalls::Note("UIHeader.LoadScreen");
    if (!prefb) return;
    if (platform::GameObject* screen = platform::Instantiate(prefb, transform()->parent())) screen->SetName(nm);
}

void UIHeader::LoadPreviousScreen() {
    NeighbourCalls::Note("UIHeader.LoadPreviousScreen");
    GS* gs = GS::Inst;
    if (gs && gs->PrevScreen == Halvex::Cricket::Engine::UIScreen::Dashboard) DashboardCalls::OnOpenScreen();
}
