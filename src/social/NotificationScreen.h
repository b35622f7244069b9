// The notifications window ("Notific"): the buddy requests sent to the player in one list, asked for with "NL"
// 0.5 s after it opens and again when a new request ("BRR") arrives while it is open (see SingleListWindow).
// Opening it: NotificationScreen::Open() (the header's button 1 does the same through the template
// "NotificPrebf").
// Contract: main thread. Published in NotificationScreen::Inst while it is open.
#pragma once

#include "platform/object/Published.h"
#include "social/SingleListWindow.h"

class NotificationScreen : public platform::Published<NotificationScreen, SingleListWindow> {
public:
    static constexpr const char* kTemplate = "NotificPrebf";
    static bool Open() { return OpenWindow("Notific", kTemplate); }
    void ReceivedNotificationDataFromServer(const platform::Json& e) { Received(e); }

protected:
    ListController* List() const override;
    const char* RequestCode() const override { return "NL"; }
    Halvex::Cricket::Engine::UIScreen Screen() const override { return Halvex::Cricket::Engine::UIScreen::Notific; }
};
