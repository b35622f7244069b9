#include "social/Leaderboard.h"

void Leaderboard::RequestDataToServer() {
    NeighbourCalls::Note("Leaderboard.RequestDataToServer");
}
