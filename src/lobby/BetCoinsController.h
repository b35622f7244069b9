// Stand-in of BetCoinsController until its own folder builds it (see NeighbourCalls): The lobby's bet list: "BETLISTR".
// Contract: main thread. Published in BetCoinsController::Inst while its scene has one; each call is noted and does
// nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class BetCoinsController : public platform::Published<BetCoinsController> {
public:
    void OnReceiveDataFromServer(const platform::Json& /*data*/) {
        NeighbourCalls::Note("BetCoinsController.OnReceiveDataFromServer");
    }
};
