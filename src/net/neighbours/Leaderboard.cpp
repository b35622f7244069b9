/*
 * Passes one fixed label to NeighbourCalls::Note and does nothing else itself.
 */
#include "net/neighbours/Leaderboard.h"

void Leaderboard::RequestDataToServer() {
    NeighbourCalls::Note("Leaderboard.RequestDataToServer");
}
