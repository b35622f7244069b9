// The match HUD, as far as the match and the link need it so far: the network-lag warning, the local pause,
// the loading text the core empties, the another-login alert, the not-enough-coins pop-up and the end of
// training. Published in HUDManager::Inst. Main thread only.
#pragma once

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class HUDManager : public platform::Published<HUDManager> {
public:
    platform::Handle<platform::Text> LoadingInstruction;
    bool isEventMissMatchWarningShown = false;
    bool isYouAreDoneShown = false;

    void ShowEventMissMatchWarning(bool val) { isEventMissMatchWarningShown = val; }
    // Opens the pause overlay; a local match (modes above 3) stops the game clock.
    void OnOpenPauseScreen();
    // Logs out and returns to "Login" 3 s later.
    void ShowAnotherLoginAlert();
    void ShowNotEnoughCoins(const platform::Json& e);
    // The end-of-training pop-up.
    void ShowYouAreDoneAlert() { isYouAreDoneShown = true; }
};
