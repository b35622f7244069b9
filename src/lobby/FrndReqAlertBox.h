// Stand-in of FrndReqAlertBox until its own folder builds it (see NeighbourCalls): The lobby's box of a friend's play
// request. Contract: main thread. Published in FrndReqAlertBox::Inst while its scene has one; each call is noted and
// does nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class FrndReqAlertBox : public platform::Published<FrndReqAlertBox> {
public:
    void ShowAlert(const platform::Json& /*data*/) { NeighbourCalls::Note("FrndReqAlertBox.ShowAlert"); }
    void HideAlert() { NeighbourCalls::Note("FrndReqAlertBox.HideAlert"); }
};
