/*
 * Hands the work of signing in again to LoginProcess and closes the prompt whichever button was
 * pressed.
 */
#include "lobby/MissingPerAlert.h"

#include "lobby/LobbyPopUp.h"
#include "lobby/PopUpScale.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "platform/object/Methods.h"

void MissingPerAlert::RegisterMethods() {
    platform::Methods::Register<MissingPerAlert>("OnButtonClick", &MissingPerAlert::OnButtonClick);
    platform::Methods::Register<LoginProcess>("LoginFB", &LoginProcess::LoginFB);
}

void MissingPerAlert::Start() {
    PopUpScale::Tween(popUp, 0.f, 1.f);
}

void MissingPerAlert::OnButtonClick(const std::string& arg) {
    if (arg == "allow") {
        if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
        if (LoginProcess* login = LoginProcess::Inst) {
            login->LogOut();
            // Scheduled by name on the login object rather than on this prompt, which is gone
            // after 0.75 s; the name is the one registered in RegisterMethods.
            login->Invoke("LoginFB", 2.f);
        }
    }
    LobbyPopUp::Close(*this, popUp, 0.75f);
}
