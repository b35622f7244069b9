// The match HUD, as far as the match engine needs it so far: the network-lag warning, the local pause and the
// end of training. Published in HUDManager::Inst. Main thread only.
#pragma once

#include "platform/object/Published.h"

class HUDManager : public platform::Published<HUDManager> {
public:
    bool isEventMissMatchWarningShown = false;
    bool isYouAreDoneShown = false;

    void ShowEventMissMatchWarning(bool val) { isEventMissMatchWarningShown = val; }
    // Opens the pause overlay; a local match (modes above 3) stops the game clock.
    void OnOpenPauseScreen();
    // The end-of-training pop-up.
    void ShowYouAreDoneAlert() { isYouAreDoneShown = true; }
};
