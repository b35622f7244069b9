#include "lobby/OnLineFBFrndz.h"

platform::Routine OnLineFBFrndz::SetOnlineFrndList(platform::Json /*e*/) {
    NeighbourCalls::Note("OnLineFBFrndz.SetOnlineFrndList");
    co_return;
}
