// Stand-in of ProfileScreen until its own folder builds it (see NeighbourCalls): The profile screen: "INFOR".
// Contract: main thread. Published in ProfileScreen::Inst while its scene has one; each call is noted and does nothing
// visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class ProfileScreen : public platform::Published<ProfileScreen> {
public:
    void ReceivedProfileInfoFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("ProfileScreen.ReceivedProfileInfoFromServer");
    }
};
