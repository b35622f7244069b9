// Stand-in of BatsMan until its own folder builds it (see NeighbourCalls): The striker of the match scene: the winning
// and losing gestures at the end of a match. Contract: main thread. Published in BatsMan::Inst while its scene has one;
// each call is noted and does nothing visible.
#pragma once

#include <string>

#include "net/neighbours/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class BatsMan : public platform::Published<BatsMan> {
public:
    void PlayWinningGestures(const std::string& /*res*/) { NeighbourCalls::Note("BatsMan.PlayWinningGestures"); }
};
