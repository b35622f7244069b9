// Stand-in of Inbox until its own folder builds it (see NeighbourCalls): the inbox window; its data request sends
// "INBOX". Contract: main thread. A list window (GenericWindow) published in Inbox::Inst while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class Inbox : public platform::Published<Inbox, GenericWindow>, public IRequestDataToServer {
public:
    void ReceivedInboxDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Inbox.ReceivedInboxDataFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
