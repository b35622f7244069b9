// Stand-in of PitchMark until its own folder builds it (see NeighbourCalls): The bowler's pitch target of the match
// scene. Contract: main thread. Published in PitchMark::Inst while its scene has one; each call is noted and does
// nothing visible.
#pragma once

#include <string>

#include "net/neighbours/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class PitchMark : public platform::Published<PitchMark> {
public:
    void Hide() { NeighbourCalls::Note("PitchMark.Hide"); }
};
