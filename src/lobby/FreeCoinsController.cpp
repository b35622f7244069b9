#include "lobby/FreeCoinsController.h"

#include "net/Loading.h"
#include "net/Request.h"

void FreeCoinsController::RequestDataToServer() {
    NeighbourCalls::Note("FreeCoinsController.RequestDataToServer");
    if (Loading* indicator = Loading::Inst) indicator->ShowLodingIndicator();
    SendRequest("REWARDS");
}
