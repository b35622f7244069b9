// Stand-in of the lobby's shared empty-list overlay (see NeighbourCalls): shown at scale 1, hidden at 0.
#pragma once

#include "core/NeighbourCalls.h"
#include "platform/object/GameObject.h"
#include "platform/object/Published.h"

class DataAlert : public platform::Published<DataAlert> {
public:
    void ShowAlert(bool val) {
        NeighbourCalls::Note("DataAlert.ShowAlert");
        transform()->SetLocalScale(platform::Vector3(val ? 1.f : 0.f));
    }
};
