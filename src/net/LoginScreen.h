// The screen of the scene "Login": a login panel with a Facebook and a guest button, a confirmation panel that
// offers Facebook once more before a guest login, an alert box for login errors and the build's version text.
// Before a choice goes to the login it checks that the server answers "check" (every 3 s of game time, with the
// connection banner, until it does).
// Contract: main thread; lives only in the login scene and is published in LoginScreen::Instance while it exists.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class LoginScreen : public platform::Behaviour {
public:
    static inline LoginScreen* Instance = nullptr;

    // Set in the scene.
    platform::Handle<platform::RectTransform> LoginScreenrect;
    platform::Handle<platform::RectTransform> FBConformScreen;
    platform::Handle<platform::RectTransform> PermissionAlert;
    platform::Handle<platform::Text> Title;
    platform::Handle<platform::Text> msg;
    platform::Handle<platform::Text> versionTxt;

    static void RegisterMethods();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Buttons.
    void FacebookLogin();
    void GuestLogin();
    void OnCloseFBLogin();
    void OnButtonClick();

    // Called by others.
    void ShowAlert(const std::string& title, const std::string& message);
    void OpenScreen();
    void CloseScreen();
    void Hide();
    void LoginWithGuest();

    platform::Routine PingOnServer(std::string typ);

private:
    void StopPanelTweens();
};
