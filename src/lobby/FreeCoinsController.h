// Stand-in of FreeCoinsController until its own folder builds it (see NeighbourCalls): the lobby's free-coins window;
// its data request shows the busy indicator and sends "REWARDS". Contract: main thread. A list window (GenericWindow)
// published in FreeCoinsController::Inst while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class FreeCoinsController : public platform::Published<FreeCoinsController, GenericWindow>,
                            public IRequestDataToServer {
public:
    void OnReceiveRewardValuesFromServer(const platform::Json& /*data*/) {
        NeighbourCalls::Note("FreeCoinsController.OnReceiveRewardValuesFromServer");
    }
    void OnReceiveVideoAdsConformation(const platform::Json& /*data*/) {
        NeighbourCalls::Note("FreeCoinsController.OnReceiveVideoAdsConformation");
    }
    void OnReceiveRewardFromServer(const platform::Json& /*data*/) {
        NeighbourCalls::Note("FreeCoinsController.OnReceiveRewardFromServer");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
