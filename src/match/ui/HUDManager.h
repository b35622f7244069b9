// The match HUD, as far as the match engine needs it so far: the network-lag warning and the local pause.
// Published in HUDManager::Inst. Main thread only.
#pragma once

#include "platform/object/Published.h"

class HUDManager : public platform::Published<HUDManager> {
public:
    bool isEventMissMatchWarningShown = false;
    void ShowEventMissMatchWarning(bool val) { isEventMissMatchWarningShown = val; }
    // Opens the pause overlay; a local match (modes above 3) stops the game clock.
    void OnOpenPauseScreen();
};
