// Stand-in of the lobby's matchmaking, toss and bat-or-bowl screen (see NeighbourCalls). It counts as visible
// while its horizontal scale is above 0.
#pragma once

#include "core/NeighbourCalls.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/object/Published.h"

class TossSelectionPool : public platform::Published<TossSelectionPool> {
public:
    bool IsVisible() const { return transform()->localScale().x > 0.f; }

    void OnReceivedPlayingRequestResponse(const platform::Json& /*obj*/) {
        NeighbourCalls::Note("TossSelectionPool.OnReceivedPlayingRequestResponse");
    }
    void OnReceivedPlayersData(const platform::Json& /*e*/) {
        NeighbourCalls::Note("TossSelectionPool.OnReceivedPlayersData");
    }
    void OnReceivedTossSelection(const platform::Json& /*e*/) {
        NeighbourCalls::Note("TossSelectionPool.OnReceivedTossSelection");
    }
    void OnReceivedTossSelectionProcessResponse(const platform::Json& /*e*/) {
        NeighbourCalls::Note("TossSelectionPool.OnReceivedTossSelectionProcessResponse");
    }
    void OnReceiveFinalTableResponse(const platform::Json& /*data*/) {
        NeighbourCalls::Note("TossSelectionPool.OnReceiveFinalTableResponse");
    }
    void OnReceiveGCR(const platform::Json& /*e*/) { NeighbourCalls::Note("TossSelectionPool.OnReceiveGCR"); }
    void Init() { NeighbourCalls::Note("TossSelectionPool.Init"); }
    void CloseScreen() { NeighbourCalls::Note("TossSelectionPool.CloseScreen"); }
    void ShowWaitingProcess(bool /*val*/) { NeighbourCalls::Note("TossSelectionPool.ShowWaitingProcess"); }
    void ShowWaitingProcessBlank() { NeighbourCalls::Note("TossSelectionPool.ShowWaitingProcessBlank"); }
};
