// Stand-in of ChallengeController until its own folder builds it (see NeighbourCalls): the challenges window ("MTR",
// "TTR", "PLRR" lists). Contract: main thread. A list window (GenericWindow) published in ChallengeController::Inst
// while it is open.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class ChallengeController : public platform::Published<ChallengeController, GenericWindow>,
                            public IRequestDataToServer {
public:
    void OnReceivedMTData(const platform::Json& /*data*/) {
        NeighbourCalls::Note("ChallengeController.OnReceivedMTData");
    }
    void OnReceivedTTData(const platform::Json& /*data*/) {
        NeighbourCalls::Note("ChallengeController.OnReceivedTTData");
    }
    void OnReceivedGOData(const platform::Json& /*data*/) {
        NeighbourCalls::Note("ChallengeController.OnReceivedGOData");
    }
    void RequestDataToServer() override;

protected:
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
