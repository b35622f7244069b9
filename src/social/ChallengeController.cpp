#include "social/ChallengeController.h"

void ChallengeController::RequestDataToServer() {
    NeighbourCalls::Note("ChallengeController.RequestDataToServer");
}
