// Stand-in of GameResult until its own folder builds it (see NeighbourCalls): The match result card (match scene):
// final result of "HTHR", first-innings card of "INC". Contract: main thread. Published in GameResult::Inst while its
// scene has one; each call is noted and does nothing visible.
#pragma once

#include <string>

#include "net/neighbours/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class GameResult : public platform::Published<GameResult> {
public:
    void OnCheckFinalStatus(const platform::Json& /*data*/) { NeighbourCalls::Note("GameResult.OnCheckFinalStatus"); }
    void OnSetFirstInningStatus(const platform::Json& /*data*/) {
        NeighbourCalls::Note("GameResult.OnSetFirstInningStatus");
    }
};
