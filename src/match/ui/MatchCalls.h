// What the link asks of the match scene's HUD, mini-map, banners and striker beyond what they offer so far, each
// on the published instance and nothing when there is none (see NeighbourCalls): the another-login alert (log
// out, "Login" 3 s later), the not-enough-coins pop-up, emptying the HUD's instruction text, sending the
// mini-map behind the overlays, the live score of a ball and the end-of-match gestures.
#pragma once

#include <string>

#include "platform/json/Json.h"

class MatchCalls {
public:
    static void ShowAnotherLoginAlert();
    static void ShowNotEnoughCoins(const platform::Json& e);
    static void ClearLoadingInstruction();
    static void SetMapInFront(bool val);
    static void OnReceiveScoreFromServer(const platform::Json& data);
    static void PlayWinningGestures(const std::string& res);
};
