// The per-ball banners, as far as the match engine needs them so far. A boundary shows its banner itself
// and sets isBoundary, so the end-of-ball display shows none once. Published in HighLightEffect::Inst.
// Main thread only.
#pragma once

#include "platform/object/Published.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    bool isBoundary = false;
    int bannersShown = 0;
    void DisplayEffect() {
        if (isBoundary) {
            isBoundary = false;
            return;
        }
        ++bannersShown;
    }
};
