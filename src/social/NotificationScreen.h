// Stand-in of NotificationScreen until its own folder builds it (see NeighbourCalls): the buddy-request list; its data
// request sends "NL". Contract: main thread. A list window (GenericWindow) published in NotificationScreen::Inst while
// it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class NotificationScreen : public platform::Published<NotificationScreen, GenericWindow>, public IRequestDataToServer {
public:
    void ReceivedNotificationDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("NotificationScreen.ReceivedNotificationDataFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
