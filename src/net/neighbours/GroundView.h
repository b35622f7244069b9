// Stand-in of the match's ground mini-map (see NeighbourCalls): whether it draws in front of the overlays.
#pragma once

#include "net/neighbours/NeighbourCalls.h"
#include "platform/object/Published.h"

class GroundView : public platform::Published<GroundView> {
public:
    bool inFront = true;
    void SetInFront(bool val) {
        NeighbourCalls::Note("GroundView.SetInFront");
        inFront = val;
    }
};
