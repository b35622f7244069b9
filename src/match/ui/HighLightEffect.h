// The per-ball banners, as far as a match needs them so far: a boundary shows its banner itself and sets
// isBoundary, so the end-of-ball display shows none once; the winner banner of a match's last ball puts the
// controls away. Published in HighLightEffect::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    bool isBoundary = false;
    int bannersShown = 0;
    std::string resultBanner;  // "win" or "lose" once the winner banner shows

    void DisplayEffect();
    // The winner banner seen by the local player ("win" or "lose"); it stays up.
    platform::Routine ShowResultHighlight(std::string typ);
};
