/*
 * Drives the login panels by scaling them, 1 for open and 0 for closed, and leads both login
 * choices through PingOnServer. The guest button opens a confirmation panel first; closing that
 * panel starts the guest login, while FacebookLogin starts its check directly. PingOnServer
 * repeats until the server answers and then hands over to LoginProcess, which reports back through
 * ShowAlert and OpenScreen.
 */
#include "net/LoginScreen.h"

#include "core/GS.h"
#include "core/SoundManager.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/Maintenance.h"
#include "net/NetServices.h"
#include "net/NetworkPreLoader.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "platform/web/HttpRequest.h"

namespace {

void ShowBusy() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}
void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}
void Click() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
}

// A UI scale tween of the login screen: ease-out exponential, independent of the time scale.
platform::Tween ScaleTo(platform::RectTransform* rect, float scale, float seconds) {
    // A missing panel gives an empty tween, so callers need no test of their own before starting
    // one.
    if (rect == nullptr) return {};
    return platform::Tween::Scale(*rect->gameObject(), platform::Vector3(scale), seconds)
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

void SetScale(platform::RectTransform* rect, float scale) {
    if (rect != nullptr) rect->SetLocalScale(platform::Vector3(scale));
}

void StopTweens(platform::RectTransform* rect) {
    if (rect != nullptr) platform::Tween::CancelAll(*rect->gameObject());
}

}  // namespace

void LoginScreen::RegisterMethods() {
    platform::Methods::Register<LoginScreen>("FacebookLogin", &LoginScreen::FacebookLogin);
    platform::Methods::Register<LoginScreen>("GuestLogin", &LoginScreen::GuestLogin);
    platform::Methods::Register<LoginScreen>("OnCloseFBLogin", &LoginScreen::OnCloseFBLogin);
    platform::Methods::Register<LoginScreen>("OnButtonClick", &LoginScreen::OnButtonClick);
}

void LoginScreen::Awake() {
    Instance = this;
    if (platform::Text* version = versionTxt.get()) {
        version->SetText(HalvexConfig::Inst ? HalvexConfig::Inst->BuildVersion : std::string());
    }
}

void LoginScreen::OnEnable() {
    StopPanelTweens();
}

void LoginScreen::Start() {
    const TimerController* timers = TimerController::Inst;
    if (timers != nullptr && timers->isRunningMMR) {
        // Opening the maintenance panel calls back into CloseScreen through Instance, which Awake
        // has already set.
        if (Maintenance* maintenance = Maintenance::Inst) maintenance->OpenScreen();
    }
    if (GS* gs = GS::Inst) {
        gs->SetPrevMatch(0);
        // In this state NetworkPreLoader::OnNwConnetionSlow shows nothing; PingOnServer raises the
        // banner itself.
        gs->userCurstate = Halvex::Cricket::Engine::UserCurSatus::Logout;
    }
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
}

void LoginScreen::OnDestroy() {
    // If another screen has published itself in the meantime, its pointer must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

void LoginScreen::StopPanelTweens() {
    StopTweens(LoginScreenrect.get());
    StopTweens(FBConformScreen.get());
}

void LoginScreen::FacebookLogin() {
    StartCoroutine(PingOnServer("FB"));
}

// Does not log in yet: it swaps the login panel for the confirmation panel.
void LoginScreen::GuestLogin() {
    Click();
    ScaleTo(FBConformScreen.get(), 1.f, 1.f);
    ScaleTo(LoginScreenrect.get(), 0.f, 0.5f);
}

void LoginScreen::OnCloseFBLogin() {
    Click();
    platform::Tween shrink = ScaleTo(FBConformScreen.get(), 0.f, 0.5f);
    // The guest login waits for the panel to finish shrinking. Without a running tween no
    // completion would arrive, so it starts at once.
    if (shrink.alive()) {
        shrink.OnComplete([this] { LoginWithGuest(); });
    } else {
        LoginWithGuest();
    }
}

void LoginScreen::OnButtonClick() {
    Hide();
    HideBusy();
}

void LoginScreen::ShowAlert(const std::string& title, const std::string& message) {
    if (platform::Text* text = Title.get()) text->SetText(title);
    if (platform::Text* text = msg.get()) text->SetText(message);
    // Starting from 0 makes the alert grow again even if an earlier one is still open.
    SetScale(PermissionAlert.get(), 0.f);
    ScaleTo(PermissionAlert.get(), 1.f, 1.f);
}

void LoginScreen::OpenScreen() {
    // Running tweens must stop first, or they would go on changing the scales set below.
    StopPanelTweens();
    SetScale(FBConformScreen.get(), 0.f);
    SetScale(LoginScreenrect.get(), 1.f);
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
}

void LoginScreen::CloseScreen() {
    SetScale(LoginScreenrect.get(), 0.f);
}

void LoginScreen::Hide() {
    ScaleTo(PermissionAlert.get(), 0.f, 1.f);
}

void LoginScreen::LoginWithGuest() {
    StartCoroutine(PingOnServer("GUEST"));
}

// The type is copied because the coroutine runs on after its caller has returned. It has no retry
// limit, and the busy indicator gives way to the connection banner during the pause between two
// tries.
platform::Routine LoginScreen::PingOnServer(std::string typ) {
    while (true) {
        ShowBusy();
        platform::HttpRequestHandle request = NetServices::Http().Get(HalvexConfig::BaseURL + "check");
        co_await platform::WaitFor{[&request] { return request->done(); }};
        if (!request->error()) break;
        HideBusy();
        if (NetworkPreLoader* banner = NetworkPreLoader::Inst) banner->ShowConnetionError();
        co_await platform::WaitForSeconds{3.f};
    }
    // A slow check can outlast the indicator's own time-out, so it is requested again for the
    // login itself; while still shown, the call changes nothing.
    ShowBusy();
    LoginProcess* login = LoginProcess::Inst;
    if (typ == "GUEST") {
        if (login) login->LoginGuest();
        co_return;
    }
    // Facebook can also be chosen with the confirmation panel open, so that panel is closed at
    // once, without a tween.
    StopTweens(FBConformScreen.get());
    SetScale(FBConformScreen.get(), 0.f);
    Click();
    if (login) login->LoginFB();
}
