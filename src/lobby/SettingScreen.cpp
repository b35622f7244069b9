/*
 * Keeps the player's settings in the button labels themselves: a click reads "ON" or "OFF" from
 * the label to find the next value, and SettingColor derives colours, icons and muting from the
 * same text. Sound and hints change locally and at once. Notifications and the batting hand go to
 * the server, with touch locked and the busy sign up, and their labels change when the answer
 * handler runs. ResetClickControll is the timeout for those two requests, and both answer handlers
 * cancel it.
 */
#include "lobby/SettingScreen.h"

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/DataAlert.h"
#include "lobby/LobbyCalls.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/Request.h"
#include "platform/device/Device.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"

using Halvex::Cricket::Engine::HandTyp;
using Halvex::Cricket::Engine::UIScreen;

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
}
void Busy(bool show) {
    if (Loading* busy = Loading::Inst) show ? busy->ShowLodingIndicator() : busy->HideLodingIndicator();
}
// A label that is not there reads as empty text, which the callers treat as not "ON" and not
// "LEFTY".
std::string TextOf(const platform::Handle<platform::Text>& t) {
    return t.get() ? t->text() : std::string();
}
void SetText(const platform::Handle<platform::Text>& t, const std::string& v) {
    if (platform::Text* text = t.get()) text->SetText(v);
}
// A true result also proves that GS::Inst exists, which is why the click handlers use it unchecked
// after this guard.
bool TouchOpen() {
    return GS::Inst && GS::Inst->isCanTouchUI;
}

}  // namespace

void SettingScreen::RegisterMethods() {
    using S = SettingScreen;
    platform::Methods::Register<S>("OnSoundButtonClick", &S::OnSoundButtonClick);
    platform::Methods::Register<S>("OnNotificationButtonClick", &S::OnNotificationButtonClick);
    platform::Methods::Register<S>("OnTutorialClick", &S::OnTutorialClick);
    platform::Methods::Register<S>("OnSetBatsmanHand", &S::OnSetBatsmanHand);
    platform::Methods::Register<S>("OnUserLogout", &S::OnUserLogout);
    platform::Methods::Register<S>("OnFeedbackButtonClick", &S::OnFeedbackButtonClick);
    platform::Methods::Register<S>("OnClickHelp", &S::OnClickHelp);
    platform::Methods::Register<S>("OnClickPrivacy_Policy", &S::OnClickPrivacy_Policy);
    platform::Methods::Register<S>("OnClickTerm_Condition", &S::OnClickTerm_Condition);
    platform::Methods::Register<S>("CloseScreen", &S::CloseScreen);
    // Invoke and CancelInvoke use this same string, so a rename has to change them together.
    platform::Methods::Register<S>("ResetClickControll", &S::ResetClickControll);
}

void SettingScreen::Awake() {
    // With no login object, or a session other than "FB", the guest button is the one shown.
    const bool social = LoginProcess::Inst && LoginProcess::Inst->Session == "FB";
    if (platform::GameObject* fb = FBBtn.get()) fb->SetActive(social);
    if (platform::GameObject* guest = GuestBtn.get()) guest->SetActive(!social);
}

void SettingScreen::Start() {
    SetSettingData();
    OnOpenScreen();
}

// Three values come from the stored preferences and default to "ON"; the hand comes from the
// profile and is "RIGHTY" when there is none. The labels must be written before SettingColor,
// which reads them back.
void SettingScreen::SetSettingData() {
    SetText(btnSoundTxt, platform::Prefs::GetString("SFX", "ON"));
    SetText(btnNotiTxt, platform::Prefs::GetString("NOTI", "ON"));
    SetText(btnTutorialTxt, platform::Prefs::GetString("TUT", "ON"));
    const bool lefty = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->handTyp == HandTyp::LEFTY;
    SetText(btnHandTxt, lefty ? "LEFTY" : "RIGHTY");
    SettingColor();
    platform::LogInfo("SettingScreen", "sound " + TextOf(btnSoundTxt) + ", notifications " + TextOf(btnNotiTxt) +
                                           ", hints " + TextOf(btnTutorialTxt) + ", hand " + TextOf(btnHandTxt));
}

// Call it after a label changes. Besides colouring, it mutes or unmutes the audio to match the
// sound label, whichever setting was changed.
void SettingScreen::SettingColor() {
    for (const auto* label : {&btnSoundTxt, &btnNotiTxt, &btnTutorialTxt}) {
        if (platform::Text* t = label->get()) t->color = t->text() == "ON" ? ONColor : OFFColor;
    }
    const bool soundOn = TextOf(btnSoundTxt) == "ON";
    if (platform::Image* icon = SoundIcon.get()) icon->color = IconColors[soundOn ? 0 : 1];
    if (platform::Image* icon = NotificIcon.get()) icon->color = IconColors[TextOf(btnNotiTxt) == "ON" ? 0 : 1];
    if (SoundManager* sound = SoundManager::Inst) soundOn ? sound->UnMuteAudio() : sound->MuteAudio();
    // The left-hander's icon is the same picture mirrored by a negative x scale.
    if (platform::RectTransform* icon = BatsmanHandIconRect.get())
        icon->SetLocalScale(TextOf(btnHandTxt) == "LEFTY" ? glm::vec3(-1.f, 1.f, 1.f) : glm::vec3(1.f));
}

void SettingScreen::OnOpenScreen() {
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(false);
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    Busy(false);
}

// Moves the screen in depth and keeps x and y, so it stays active behind the page opened over it
// and returns to its exact place with z = 0.
void SettingScreen::SetAway(bool val) {
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    if (rect == nullptr) return;
    glm::vec3 p = rect->anchoredPosition3D();
    p.z = val ? 1000.f : 0.f;
    rect->SetAnchoredPosition3D(p);
}

void SettingScreen::OnSoundButtonClick() {
    const std::string now = TextOf(btnSoundTxt) == "ON" ? "OFF" : "ON";
    SetText(btnSoundTxt, now);
    SettingColor();
    platform::Prefs::SetString("SFX", now);
    if (SoundManager* sound = SoundManager::Inst) sound->isON = now == "ON";
    // The click comes last, after muting and isON have taken their new values.
    Click();
}

void SettingScreen::OnTutorialClick() {
    const std::string now = TextOf(btnTutorialTxt) == "ON" ? "OFF" : "ON";
    SetText(btnTutorialTxt, now);
    SettingColor();
    platform::Prefs::SetString("TUT", now);
    Click();
}

// Asks for the opposite of the label: "ON" sends false. The label and the preference stay as they
// are until OnSetPushNotification confirms the change.
void SettingScreen::OnNotificationButtonClick() {
    if (!TouchOpen()) return;
    GS::Inst->isCanTouchUI = false;
    Click();
    Busy(true);
    platform::Json data = platform::Json::object();
    data["flag"] = TextOf(btnNotiTxt) != "ON";
    SendRequest("NOTIFICATION", std::move(data));
    Invoke("ResetClickControll", GS::Inst->UIClickThresholdTime);
}

// Asks for the other hand: "LEFTY" sends 0, anything else sends 1. The label waits for
// OnChangeHandType.
void SettingScreen::OnSetBatsmanHand() {
    if (!TouchOpen()) return;
    GS::Inst->isCanTouchUI = false;
    Click();
    Busy(true);
    platform::Json data = platform::Json::object();
    data["bat"] = TextOf(btnHandTxt) == "LEFTY" ? 0 : 1;
    SendRequest("HT", std::move(data));
    Invoke("ResetClickControll", GS::Inst->UIClickThresholdTime);
}

// Runs when a request got no answer in time; touch opens again and the labels still show the old
// values.
void SettingScreen::ResetClickControll() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    Busy(false);
}

void SettingScreen::OnSetPushNotification(const platform::Json& data) {
    NeighbourCalls::Note("SettingScreen.OnSetPushNotification");
    // A timer left running could unlock touch in the middle of the next request.
    CancelInvoke("ResetClickControll");
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    std::string now = TextOf(btnNotiTxt) == "ON" ? "OFF" : "ON";
    // The server's flag wins over the plain toggle: a label already at "ON" with flag true stays
    // "ON". Without a flag the label flips.
    if (platform::Has(data, "flag")) now = platform::ReadBool(data, "flag") ? "ON" : "OFF";
    SetText(btnNotiTxt, now);
    platform::Prefs::SetString("NOTI", now);
    SettingColor();
    Busy(false);
}

// Takes the hand from the profile instead of flipping the label, so a repeated answer leaves the
// same result.
void SettingScreen::OnChangeHandType() {
    NeighbourCalls::Note("SettingScreen.OnChangeHandType");
    CancelInvoke("ResetClickControll");
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    // The dispatcher has stored the server's hand in the profile already.
    const bool lefty = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->handTyp == HandTyp::LEFTY;
    SetText(btnHandTxt, lefty ? "LEFTY" : "RIGHTY");
    SettingColor();
    Busy(false);
}

void SettingScreen::OnUserLogout() {
    if (!TouchOpen()) return;
    Click();
    Busy(true);
    // No timeout is armed here: touch stays locked and the busy sign stays up while the login
    // scene is loaded.
    GS::Inst->isCanTouchUI = false;
    SendRequest("LOGOUT");
    if (LoginProcess* login = LoginProcess::Inst) login->LogOut();
    platform::LogInfo("SettingScreen", "logged out");
    GS::Inst->LoadNextScene("Login");
}

void SettingScreen::OnFeedbackButtonClick() {
    Click();
    SetAway(true);
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::setting;
    // If the page does not open, the screen is brought back, as nothing else would be there to
    // cover its place.
    if (!LobbyCalls::OpenFeedBackScreen()) SetAway(false);
}

void SettingScreen::OnClickHelp() {
    Click();
    SetAway(true);
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::setting;
    if (!LobbyCalls::LoadScreen("Help", "HelpPrebf")) SetAway(false);
}

void SettingScreen::OnClickPrivacy_Policy() {
    Click();
    platform::Device::OpenURL(policySite + "/home/GetConfiguration/3");
}

void SettingScreen::OnClickTerm_Condition() {
    Click();
    platform::Device::OpenURL(policySite + "/home/GetConfiguration/2");
}

void SettingScreen::CloseScreen() {
    Click();
    LobbyCalls::SetHeader(1);
    LobbyCalls::LoadPreviousScreen();
    // The screen goes last, once the header and the previous screen have been asked for.
    platform::Destroy(gameObject());
}
