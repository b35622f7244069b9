// Stand-in of the kit editor until the social screens build it (see NeighbourCalls): its data ("AVDR"), the
// save confirmation ("PCSAVER", which hides the busy indicator) and the acknowledgement of its purchases.
#pragma once

#include "core/IActionResponse.h"
#include "platform/json/Json.h"
#include "platform/object/Published.h"

class PlayerCustomization : public platform::Published<PlayerCustomization>, public IActionResponse {
public:
    void OnReceivePlayerCustomizationData(const platform::Json& data);
    void OnUpdateSuccess();
    void OnActionResponse(const platform::Json& message) override;
};
