// Stand-in of HighLightEffect until its own folder builds it (see NeighbourCalls): The per-ball banners of the match
// scene: the live score of "SLRR". Contract: main thread. Published in HighLightEffect::Inst while its scene has one;
// each call is noted and does nothing visible.
#pragma once

#include <string>

#include "net/neighbours/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class HighLightEffect : public platform::Published<HighLightEffect> {
public:
    void OnReceiveScoreFromServer(const platform::Json& /*data*/) {
        NeighbourCalls::Note("HighLightEffect.OnReceiveScoreFromServer");
    }
};
