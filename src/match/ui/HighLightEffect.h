// The per-ball banners, as far as the match engine needs them so far. A boundary shows its banner itself and sets
// isBoundary, so the end-of-ball display shows none once. The end-of-match banner remembers the result it showed.
// Published in HighLightEffect::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    bool isBoundary = false;
    int bannersShown = 0;
    std::string resultShown;  // "win" or "lose" once the end-of-match banner played

    void DisplayEffect() {
        if (isBoundary) {
            isBoundary = false;
            return;
        }
        ++bannersShown;
    }
    // The end-of-match banner for this device's player's result.
    platform::Routine ShowResultHighlight(std::string res);
};
