#include "social/QuestController.h"

void QuestController::RequestDataToServer() {
    NeighbourCalls::Note("QuestController.RequestDataToServer");
}
