// Stand-in of the match HUD (see NeighbourCalls): the text the core empties, the another-login alert (logs out
// and returns to "Login" 3 s later, the least of what the HUD does) and the not-enough-coins pop-up.
#pragma once

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

class HUDManager : public platform::Published<HUDManager> {
public:
    platform::Handle<platform::Text> LoadingInstruction;

    void ShowAnotherLoginAlert();
    void ShowNotEnoughCoins(const platform::Json& e);
};
