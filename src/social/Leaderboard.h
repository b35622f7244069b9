// Stand-in of Leaderboard until its own folder builds it (see NeighbourCalls): the leaderboards window (six boards
// filled from the whole message). Contract: main thread. A list window (GenericWindow) published in Leaderboard::Inst
// while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class Leaderboard : public platform::Published<Leaderboard, GenericWindow>, public IRequestDataToServer {
public:
    void ReceivedLBFriendzRunDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBFriendzRunDataFromServer");
    }
    void ReceivedLBFriendzWicketDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBFriendzWicketDataFromServer");
    }
    void ReceivedLBFriendzCoinsDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBFriendzCoinsDataFromServer");
    }
    void ReceivedLBGlobRunDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBGlobRunDataFromServer");
    }
    void ReceivedLBGlobWicketDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBGlobWicketDataFromServer");
    }
    void ReceivedLBGlobCoinsDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("Leaderboard.ReceivedLBGlobCoinsDataFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
