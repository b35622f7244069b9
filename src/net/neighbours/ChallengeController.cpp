/*
 * Only notes the call; nothing is sent to the server.
 */
#include "net/neighbours/ChallengeController.h"

void ChallengeController::RequestDataToServer() {
    NeighbourCalls::Note("ChallengeController.RequestDataToServer");
}
