/*
 * Fills the header from the user record in GS and turns its button presses into screens. Start
 * draws the picture, then SetData pushes the coins, the name and both badge counts; after that the
 * hub's coin and icon events refresh the same widgets while the component is enabled. A button
 * press closes the touch gate, moves the header away, closes the dashboard and instantiates the
 * chosen template beside the header. LoadPreviousScreen is the way back and depends on the
 * PrevScreen value stored by that press.
 */
#include "lobby/UIHeader.h"

#include <optional>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/DashboardCalls.h"
#include "lobby/GenericWindow.h"
#include "lobby/MainDashBoard.h"
#include "lobby/SettingScreen.h"
#include "net/Loading.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/SocialUi.h"

namespace {

// Text and visibility are set independently, so either handle may be empty. Visibility is a string
// comparison, not a numeric one: "0" scales the badge to 0, while "3", "00" and an empty string
// all scale it to 1.
void Badge(const platform::Handle<platform::RectTransform>& badge, const platform::Handle<platform::Text>& count,
           const std::string& value) {
    if (platform::Text* t = count.get()) t->SetText(value);
    if (platform::RectTransform* b = badge.get()) b->SetLocalScale(glm::vec3(value == "0" ? 0.f : 1.f));
}

// The overload that takes the hub's picture.
constexpr void (UIHeader::*kSetPicture)(const Halvex::Cricket::Engine::Picture&) = &UIHeader::SetProfilePic;

}  // namespace

void UIHeader::OnEnable() {
    // SetProfilePic is overloaded, so the typed constant selects the version that takes a picture.
    // OnDisable has to pass the same pairs to end these subscriptions.
    CricketEventManager::OnUpdateUserIcon.Subscribe(this, kSetPicture);
    CricketEventManager::OnUpdateCoins.Subscribe(this, &UIHeader::UpdateCoins);
}

void UIHeader::OnDisable() {
    CricketEventManager::OnUpdateUserIcon.Unsubscribe(this, kSetPicture);
    CricketEventManager::OnUpdateCoins.Unsubscribe(this, &UIHeader::UpdateCoins);
}

void UIHeader::Start() {
    SetProfilePic();
    SetData();
}

void UIHeader::SetProfilePic() {
    const GS* gs = GS::Inst;
    IMGLoader* picture = loader.get();
    // With no user record or an empty PicUrl, the picture already showing stays.
    if (gs == nullptr || !gs->userInfo || picture == nullptr || gs->userInfo->PicUrl.empty()) return;
    picture->LoadIMG(gs->userInfo->PicUrl);
}

void UIHeader::SetProfilePic(const Halvex::Cricket::Engine::Picture& sprite) {
    if (IMGLoader* picture = loader.get()) picture->LoadIMG(sprite);
    const GS* gs = GS::Inst;
    if (gs == nullptr || !gs->userInfo) return;
    if (platform::Text* name = TxtName.get()) name->SetText(Constant::FilterTxt(gs->userInfo->name));
}

void UIHeader::SetHeader(int isUp) {
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, isUp > 0 ? -100.f : 200.f});
}

void UIHeader::SetData() {
    const GS* gs = GS::Inst;
    if (gs == nullptr || !gs->userInfo) return;
    // The balance is stored as text. "1500" parses to 1500; when parsing yields nothing,
    // CoinsCount from GS is shown instead.
    const std::optional<std::int64_t> coins = platform::ParseInt64(gs->userInfo->coins);
    UpdateCoins(coins.value_or(gs->CoinsCount));
    const std::string shortName = Constant::FilterTxt(gs->userInfo->name);
    if (platform::Text* name = TxtName.get()) name->SetText(shortName);
    // The filtered name is sent on, so listeners receive the same text the header shows.
    CricketEventManager::UpdateUserName(shortName);
    SetInboxBuzz();
    SetNotificationBuzz();
}

void UIHeader::UpdateCoins(std::int64_t val) {
    platform::LogInfo("UIHeader", "coins " + std::to_string(val));
    if (platform::Text* coins = TxtBat.get()) coins->SetText(GS::FormateCoins(val));
}

void UIHeader::RegisterMethods() {
    platform::Methods::Register<UIHeader>("OnButtonClick", &UIHeader::OnButtonClick);
}

void UIHeader::OnButtonClick(int id) {
    GS* gs = GS::Inst;
    // The gate drops presses made while an earlier one is still opening its screen. The user
    // record is needed further down, for the profile screen's name and the notification count.
    if (gs == nullptr || !gs->isCanTouchUI || !gs->userInfo) return;
    struct Screen {
        int id;
        const char* name;
        const char* prefb;
    };
    // The second column becomes the name of the created object and the third is the template to
    // look up. Ids without a row, such as 2 or 6, end the press with no effect.
    static constexpr Screen kScreens[] = {{0, "Inbox", "InboxPrebf"},     {1, "Notific", "NotificPrebf"},
                                          {3, "Buddies", "BuddiesPrebf"}, {4, "Leaderboard", "LeaderBoardPrebf"},
                                          {5, "Setting", "SettingPrebf"}, {7, "", "ProfilePrebf"},
                                          {8, "", "FreeCoinsPrefb"}};
    const Screen* screen = nullptr;
    for (const Screen& s : kScreens) {
        if (s.id == id) screen = &s;
    }
    if (screen == nullptr) return;
    // The template is looked up before any state changes, so when it is missing the gate is still
    // open and the dashboard still there; only the click sound has been played.
    const platform::Template prefb = platform::Templates::Get(screen->prefb);
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (!prefb) {
        std::string why = "no screen ";
        why.append(screen->prefb).append(" in this build yet");
        platform::LogInfo("UIHeader", why);
        return;
    }
    // From here the press is committed. Except for id 8, the gate is still closed when this method
    // returns, and opening it again is left to code outside this method.
    gs->isCanTouchUI = false;
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::Dashboard;
    SetHeader(-1);
    if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->CloseScreen();
    // Id 7 has an empty name in the table, so its object is named after the user's ID; id 0 gives
    // "Inbox".
    const std::string name = *screen->name ? std::string(screen->name) : gs->userInfo->ID;
    LoadScreen(name, prefb);
    if (id == 1) {
        // Opening the notifications counts as reading them. The stored count becomes the string
        // "0" first, because the redraw reads it from there to hide the badge.
        gs->userInfo->Notific.assign(1, '0');
        SetNotificationBuzz();
    }
    if (id == 8) gs->isCanTouchUI = true;
}

void UIHeader::UpdateFriendCount() {
    NeighbourCalls::Note("UIHeader.UpdateFriendCount");
}

void UIHeader::SetInboxBuzz() {
    NeighbourCalls::Note("UIHeader.SetInboxBuzz");
    // Without a user record the flag turns false, but the badge keeps its last text and scale.
    inboxBadgeShown = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->Inbox != "0";
    if (GS::Inst && GS::Inst->userInfo) Badge(InboxBuzz, InboxBuzzCount, GS::Inst->userInfo->Inbox);
}

void UIHeader::SetNotificationBuzz() {
    NeighbourCalls::Note("UIHeader.SetNotificationBuzz");
    notificationBadgeShown = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->Notific != "0";
    if (GS::Inst && GS::Inst->userInfo) Badge(NotifBuzz, NotifBuzzCount, GS::Inst->userInfo->Notific);
}

void UIHeader::LoadScreen(const std::string& nm, const platform::Template& prefb) {
    NeighbourCalls::Note("UIHeader.LoadScreen");
    if (!prefb) return;
    if (platform::GameObject* screen = platform::Instantiate(prefb, transform()->parent())) screen->SetName(nm);
}

void UIHeader::LoadPreviousScreen() {
    NeighbourCalls::Note("UIHeader.LoadPreviousScreen");
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    // This test has to come before the settings one: that branch sets PrevScreen to Dashboard, and
    // in the other order a return to the settings would open the dashboard as well.
    if (gs->PrevScreen == Halvex::Cricket::Engine::UIScreen::Dashboard) DashboardCalls::OnOpenScreen();
    if (gs->PrevScreen == Halvex::Cricket::Engine::UIScreen::setting) {
        gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::Dashboard;
        if (SettingScreen* settings = SettingScreen::Inst) settings->SetAway(false);
    }
    SocialUi::BringBack();
}

void UIHeader::ShowFBLoginAlertBox() {
    LoadScreen("FBLoginAlert", platform::Templates::Get("FBLoginAlertPrefb"));
}

void UIHeader::ClearUIScreens() {
    platform::Transform* canvas = transform()->parent();
    if (canvas == nullptr) return;
    for (int i = 0; i < canvas->childCount(); ++i) {
        // Only direct children of the canvas are examined, which is where LoadScreen puts its
        // objects. They are recognised by component, since a name may be a user's ID.
        platform::GameObject* child = canvas->GetChild(i)->gameObject();
        if (child->GetComponent<GenericWindow>() != nullptr || child->GetComponent<SettingScreen>() != nullptr) {
            platform::Destroy(child);
        }
    }
}
