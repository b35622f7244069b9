// The lobby's settings window ("Setting", from the header's button 5): sound and tutorial hints are local "ON"/"OFF"
// preferences ("SFX", "TUT"); push notifications ("NOTI") and the batting hand are kept by the server and change
// only on its acknowledgement, following the value it stored. Also log-out, feedback, help and the policy pages.
// A server-kept switch closes lobby touch while its request is out; 25 s without an answer re-open it unchanged.
// Contract: main thread. Published in SettingScreen::Inst while the window exists.
#pragma once

#include <string>

#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class SettingScreen : public platform::Published<SettingScreen> {
public:
    platform::Handle<platform::Text> btnSoundTxt;
    platform::Handle<platform::Text> btnNotiTxt;
    platform::Handle<platform::Text> btnTutorialTxt;
    platform::Handle<platform::Text> btnHandTxt;
    platform::Handle<platform::Image> SoundIcon;
    platform::Handle<platform::Image> NotificIcon;
    platform::Handle<platform::RectTransform> BatsmanHandIconRect;
    platform::Handle<platform::GameObject> FBBtn;
    platform::Handle<platform::GameObject> GuestBtn;
    // The icon pictures of a switch that is on (0) and off (1), drawn here as two tints.
    platform::Color IconColors[2] = {{0.2f, 0.8f, 0.3f, 1.f}, {0.45f, 0.45f, 0.45f, 1.f}};
    platform::Color ONColor{1.f, 0.8f, 0.f, 1.f};
    platform::Color OFFColor{0.f, 0.586f, 1.f, 1.f};
    // The maker's site of the policy pages (a setting).
    std::string policySite = "https://example.com";

    static void RegisterMethods();

    void Awake() override;
    void Start() override;

    void SetSettingData();
    void SettingColor();
    void OnOpenScreen();
    void SetAway(bool val);
    void OnSoundButtonClick();
    void OnNotificationButtonClick();
    void OnTutorialClick();
    void OnSetBatsmanHand();
    void OnUserLogout();
    void OnFeedbackButtonClick();
    void OnClickHelp();
    void OnClickPrivacy_Policy();
    void OnClickTerm_Condition();
    void CloseScreen();
    void ResetClickControll();
    // The acknowledgements: the switch follows the server's stored value ("flag", "bat") when it is there.
    void OnSetPushNotification(const platform::Json& data);
    void OnChangeHandType();
};
