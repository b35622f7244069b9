/*
 * Shows the remaining maintenance time and swaps places with the login panel.
 */
#include "net/Maintenance.h"

#include "core/GS.h"
#include "net/LoginScreen.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"

void Maintenance::Update() {
    const TimerController* timers = TimerController::Inst;
    // When the count-down stops, the last text stays and the panel remains open until
    // OnCloseScreen runs.
    if (timers == nullptr || !timers->isRunningMMR) return;
    if (platform::Text* text = timer.get()) text->SetText(timers->MMRTimer);
}

void Maintenance::OpenScreen() {
    transform()->SetLocalScale(platform::Vector3(1.f));
    if (LoginScreen* login = LoginScreen::Instance) login->CloseScreen();
}

void Maintenance::OnCloseScreen(const std::string& /*str*/) {
    transform()->SetLocalScale(platform::Vector3(0.f));
    if (LoginScreen* login = LoginScreen::Instance) login->OpenScreen();
}
