// Stand-in of the play-request card shown outside the lobby (see NeighbourCalls).
#pragma once

#include "core/NeighbourCalls.h"
#include "lobby/AlertType.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class NotificationAlert : public platform::Published<NotificationAlert> {
public:
    void GenerateAlert(const platform::Json& /*e*/, AlertType /*typ*/) {
        NeighbourCalls::Note("NotificationAlert.GenerateAlert");
    }
};
