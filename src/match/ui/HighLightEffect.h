// The per-ball banners, as far as a match needs them so far: a boundary shows its banner itself and sets
// isBoundary, so the end-of-ball display shows none once; the winner banner of a match's last ball puts the
// controls away. Published in HighLightEffect::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    bool isBoundary = false;
    int bannersShown = 0;
    std::string resultShown;  // "win" or "lose" once the winner banner shows

    void DisplayEffect();
    // The server's verdict of a live ball; local matches have none.
    void OnReceiveScoreFromServer(const platform::Json& data);
    // The winner banner seen by the local player ("win" or "lose"); it stays up.
    platform::Routine ShowResultHighlight(std::string typ);
};
