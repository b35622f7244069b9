/*
 * Runs the window that offers coins for a video, a like, a share and invitations. The base window
 * calls RequestDataToServer shortly after creation, and OnReceiveRewardValuesFromServer later
 * fills the labels. Each press passes OnButtonClick, which closes the shared gate
 * GS::isCanTouchUI; the like, share and invite paths open it again before they return, while the
 * video path leaves that to the server's answer. The busy indicator is shared in the same way: a
 * request shows it and the matching OnReceive handler hides it. No coins are added here.
 */
#include "lobby/FreeCoinsController.h"

#include <cstdlib>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/MainDashBoard.h"
#include "lobby/UIHeader.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "platform/device/Device.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/object/Templates.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kLog = "FreeCoins";

void ShowBusy(bool shown) {
    if (Loading* busy = Loading::Inst) shown ? busy->ShowLodingIndicator() : busy->HideLodingIndicator();
}

void OpenTouch() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
}

// Read from the stored preferences on each call, so a login made while the window is open counts
// at the next press. A missing entry counts as a guest.
bool LoggedInWithFacebook() {
    return platform::Prefs::GetString("SSN", "") == "FB";
}

void SetText(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->SetText(text);
}

}  // namespace

void FreeCoinsController::RegisterMethods() {
    platform::Methods::Register<FreeCoinsController>("OnButtonClick", &FreeCoinsController::OnButtonClick);
    platform::Methods::Register<FreeCoinsController>("OnCloseScreen", &FreeCoinsController::OnCloseScreen);
}

void FreeCoinsController::Creation() {
    // The base step schedules RequestData, which calls back through this pointer; while it is
    // null, no "REWARDS" request goes out.
    makeRequest = this;
    GenericWindow::Creation();
}

void FreeCoinsController::EnableStep() {
    // The labels stay blank until the server names the rewards, so old amounts are not taken for
    // current ones.
    for (const auto* label : {&videoRewardTxt, &likeRewardTxt, &shareRewardTxt, &inviteRewardTxt}) SetText(*label, "");
    const GS* gs = GS::Inst;
    // With no GS or no user loaded yet the like counts as still open; only a known isFBLiked greys
    // it out.
    const bool canLike = !(gs && gs->userInfo && gs->userInfo->isFBLiked);
    if (platform::Button* like = fblikeBtn.get()) like->interactable = canLike;
    if (platform::Text* text = likeRewardTxt.get()) {
        text->color = canLike ? platform::Color::white : platform::Color{0.5f, 0.5f, 0.5f, 1.f};
    }
}

void FreeCoinsController::RequestDataToServer() {
    NeighbourCalls::Note("FreeCoinsController.RequestDataToServer");
    ShowBusy(true);
    SendRequest("REWARDS");
}

void FreeCoinsController::OnButtonClick(std::string arg) {
    GS* gs = GS::Inst;
    // A second press before the gate opens again is dropped, so one press starts one action.
    if (gs == nullptr || !gs->isCanTouchUI) return;
    gs->isCanTouchUI = false;
    if (arg == "video") {
        // The gate stays closed after this branch; OnReceiveVideoAdsConformation opens it and
        // hides the indicator.
        SendRequest("VTC");
        ShowBusy(true);
    } else if (arg == "like") {
        OnFBLike();
    } else if (arg == "share") {
        OnShareClick();
    } else if (arg == "invite") {
        OpenInviteFriends();
    } else {
        // An unknown argument starts nothing that would open the gate later, so it is opened here;
        // otherwise the lobby would stay locked.
        gs->isCanTouchUI = true;
    }
}

void FreeCoinsController::OnFBLike() {
    const GS* gs = GS::Inst;
    // A user who already liked the page, or who is not loaded, sends nothing and sees no
    // indicator; only the gate is opened again.
    if (gs && gs->userInfo && !gs->userInfo->isFBLiked) {
        platform::Json data = platform::Json::object();
        data["type"] = "like";
        SendRequest("GRWD", std::move(data));
        ShowBusy(true);
    }
    OpenTouch();
}

// The text ends in a line break, so the link that OnShareClick appends stands on a line of its
// own.
std::string FreeCoinsController::ShareDescription(const std::string& n) {
    return n + " with realtime Batting & Bowling! \n Let's play realtime " + n +
           "! Show me your solid batting skills. Dare to hit SIX on every ball! \nShow me your bowling skills "
           "against my rocksolid batting!\n";
}

void FreeCoinsController::OnShareClick() {
    if (LoggedInWithFacebook()) {
        // The desktop shares through the system's share service; it reports no failure back.
        const GS* gs = GS::Inst;
        const std::string link = gs ? gs->ShareURL : std::string();
        platform::Native::Instance()->Share("Zabrio\n" + ShareDescription(HalvexConfig::GameName) + link, 1);
        // The share service gives no outcome, so the callback runs at once with the arguments for
        // success, and the reward report starts.
        OnShareCallBack(false, nullptr);
    } else if (UIHeader* header = UIHeader::Inst) {
        header->ShowFBLoginAlertBox();
    }
    OpenTouch();
}

void FreeCoinsController::OnShareCallBack(bool cancelled, const std::string* error) {
    if (cancelled || error != nullptr) return;
    StartCoroutine(OnShareSuccess());
    // The same wording that OnReceiveRewardValuesFromServer uses for a share without a reward, so
    // the label stops promising coins.
    SetText(shareRewardTxt, "Share");
}

// The link is tested before the first wait: when connected, the report leaves at once, otherwise
// one more try follows each second. The indicator stays up all that time, until
// OnReceiveRewardFromServer hides it.
platform::Routine FreeCoinsController::OnShareSuccess() {
    ShowBusy(true);
    // The report waits for the server link, however long it is down.
    for (;;) {
        // The instance is looked up again on each pass, because the pointer may change or vanish
        // during the wait.
        if (SocketHandler* socket = SocketHandler::Inst; socket && socket->IsConnected()) {
            platform::Json data = platform::Json::object();
            data["type"] = "share";
            SendRequest("GRWD", std::move(data));
            co_return;
        }
        co_await platform::WaitForSeconds{1.f};
    }
}

void FreeCoinsController::OpenInviteFriends() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (LoggedInWithFacebook()) {
        const platform::Template invite = platform::Templates::Get("InviteFriendsPrefb");
        if (!invite) {
            platform::LogInfo(kLog, "no invitation screen in this build yet");
        } else if (UIHeader* header = UIHeader::Inst) {
            // This window is parked, not destroyed, and PrevScreen names it as the screen to come
            // back to. Both are done before the invitation screen is loaded.
            if (GS* gs = GS::Inst) gs->PrevScreen = Halvex::Cricket::Engine::UIScreen::FreeCoins;
            SetAway(true);
            header->LoadScreen("IF", invite);
        }
    } else if (UIHeader* header = UIHeader::Inst) {
        header->ShowFBLoginAlertBox();
    }
    OpenTouch();
}

// Unlike GenericWindow::CloseScreen this plays no sound and leaves PrevScreen as it is, so the way
// back is the one already recorded.
void FreeCoinsController::OnCloseScreen() {
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    platform::Destroy(gameObject());
}

void FreeCoinsController::OnReceiveRewardValuesFromServer(const platform::Json& data) {
    NeighbourCalls::Note("FreeCoinsController.OnReceiveRewardValuesFromServer");
    const std::string video = platform::ReadText(data, "video");
    const std::string like = platform::ReadText(data, "like");
    const std::string invite = platform::ReadText(data, "invite");
    // Read as a number because its size picks the wording: 50 gives "50 Coins", 0 gives "Share".
    const std::int64_t share = platform::ReadInt64(data, "share");
    SetText(videoRewardTxt, video + " Coins");
    SetText(likeRewardTxt, like + " Coins");
    SetText(inviteRewardTxt, invite + " Coins");
    SetText(shareRewardTxt, share >= 1 ? std::to_string(share) + " Coins" : std::string("Share"));
    // The advert manager gets the video's amount as a number: "25" becomes 25.0, and text that
    // does not start with a number becomes 0.
    if (AdMobAdsManager* ads = AdMobAdsManager::Inst) ads->rewardAmount = std::strtod(video.c_str(), nullptr);
    ShowBusy(false);
    OpenTouch();
}

void FreeCoinsController::OnReceiveVideoAdsConformation(const platform::Json& data) {
    NeighbourCalls::Note("FreeCoinsController.OnReceiveVideoAdsConformation");
    ShowBusy(false);
    const bool granted = platform::ReadBool(data, "flag");
    AdMobAdsManager* ads = AdMobAdsManager::Inst;
    MainDashBoard* dashboard = MainDashBoard::Inst;
    // A video plays only if the server granted it and it is already loaded. In the other cases the
    // dashboard's alert takes over, and without a dashboard only the indicator and the gate are
    // restored.
    if (granted && ads && ads->isVideoLoaded()) {
        ads->ShowRewardedVideo();
    } else if (dashboard) {
        // A refused video gets the same wait; only a granted one may be shown when it loads meanwhile.
        dashboard->ShowVideoNotAvailableAlert(granted);
    }
    OpenTouch();
}

void FreeCoinsController::OnReceiveRewardFromServer(const platform::Json& data) {
    NeighbourCalls::Note("FreeCoinsController.OnReceiveRewardFromServer");
    // Done before the type is tested, since the reply to a share has to end its indicator too.
    ShowBusy(false);
    if (platform::ReadText(data, "type") != "like") return;
    if (!HalvexConfig::FBLIKE.empty()) platform::Device::OpenURL(HalvexConfig::FBLIKE);
    if (data.contains("fblike")) {
        // Kept in the user's data so that EnableStep and OnFBLike see the like the next time.
        // Without "fblike" in the reply the stored value stays, but the button below still goes
        // dead for this opening.
        if (GS* gs = GS::Inst; gs && gs->userInfo) gs->userInfo->isFBLiked = platform::ReadBool(data, "fblike");
    }
    if (platform::Button* like = fblikeBtn.get()) like->interactable = false;
}
