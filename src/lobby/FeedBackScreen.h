// Stand-in of FeedBackScreen until its own folder builds it (see NeighbourCalls): The lobby's feedback screen:
// "FEEDBACKR". Contract: main thread. Published in FeedBackScreen::Inst while its scene has one; each call is noted and
// does nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class FeedBackScreen : public platform::Published<FeedBackScreen> {
public:
    void OnReceiveSuccess(const platform::Json& /*e*/) { NeighbourCalls::Note("FeedBackScreen.OnReceiveSuccess"); }
};
