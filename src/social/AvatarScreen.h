// Stand-in of AvatarScreen until its own folder builds it (see NeighbourCalls): The avatar screen: "AVATARR" and
// "UPDATEAPROFILER". Contract: main thread. Published in AvatarScreen::Inst while its scene has one; each call is noted
// and does nothing visible.
#pragma once

#include <string>

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class AvatarScreen : public platform::Published<AvatarScreen> {
public:
    void ReceivedAvatarDataFromServer(const platform::Json& /*e*/) {
        NeighbourCalls::Note("AvatarScreen.ReceivedAvatarDataFromServer");
    }
    void ReceivedProfileUpdateFromServer() { NeighbourCalls::Note("AvatarScreen.ReceivedProfileUpdateFromServer"); }
};
