// Stand-in of ReMatch until its own folder builds it (see NeighbourCalls): The rematch handshake of the result card:
// the opponent's answer (1 accepts, -1 declines). Contract: main thread. Published in ReMatch::Inst while its scene has
// one; each call is noted and does nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class ReMatch : public platform::Published<ReMatch> {
public:
    void OnReplayByOpp(int /*res*/) { NeighbourCalls::Note("ReMatch.OnReplayByOpp"); }
};
