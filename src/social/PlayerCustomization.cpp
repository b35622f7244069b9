#include "social/PlayerCustomization.h"

#include "core/NeighbourCalls.h"
#include "net/Loading.h"

void PlayerCustomization::OnReceivePlayerCustomizationData(const platform::Json& /*data*/) {
    NeighbourCalls::Note("PlayerCustomization.OnReceivePlayerCustomizationData");
}

void PlayerCustomization::OnUpdateSuccess() {
    NeighbourCalls::Note("PlayerCustomization.OnUpdateSuccess");
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void PlayerCustomization::OnActionResponse(const platform::Json& /*message*/) {
    NeighbourCalls::Note("PlayerCustomization.OnActionResponse");
}
