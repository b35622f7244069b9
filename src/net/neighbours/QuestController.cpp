/*
 * A request here is just one labelled NeighbourCalls::Note call, without arguments or result.
 */
#include "net/neighbours/QuestController.h"

void QuestController::RequestDataToServer() {
    NeighbourCalls::Note("QuestController.RequestDataToServer");
}
