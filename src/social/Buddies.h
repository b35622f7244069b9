// Stand-in of Buddies until its own folder builds it (see NeighbourCalls): the friends window; its data request asks
// for the social-network friends ("FFL"). Contract: main thread. A list window (GenericWindow) published in
// Buddies::Inst while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class Buddies : public platform::Published<Buddies, GenericWindow>, public IRequestDataToServer {
public:
    // Sends {"en": ev, "data": {}}; it needs nothing of the window, so it works while the window is closed.
    static void RequestListDataToServer(const std::string& ev);
    void ReceivedFBBuddiesDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Buddies.ReceivedFBBuddiesDataFromServer");
    }
    void ReceivedGlobBuddiesDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Buddies.ReceivedGlobBuddiesDataFromServer");
    }
    void ReceivedBlockedBuddiesDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Buddies.ReceivedBlockedBuddiesDataFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
