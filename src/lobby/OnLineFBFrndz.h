// Stand-in of the lobby's online-friends grid (see NeighbourCalls): "OFL" starts its filling routine on the
// dispatcher's component; "FRR" would send the play request to the chosen friend (none is chosen here).
#pragma once

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class OnLineFBFrndz : public platform::Published<OnLineFBFrndz> {
public:
    platform::Routine SetOnlineFrndList(platform::Json e);
    void OnReceiveFriendRequestResponse() { NeighbourCalls::Note("OnLineFBFrndz.OnReceiveFriendRequestResponse"); }
};
