// The component of the scene "Wait", through which every scene change passes: when it starts it loads
// GS.NextScene asynchronously, unless the target is "Wait" itself (a resumed online match waiting for its
// rejoin), in which case it stays idle until a later GS.LoadNextScene.
// Watchdog: when a load it asked for has not taken the game out of "Wait" after GS.UIClickThresholdTime seconds
// of real time (the target scene does not exist, or its load was refused), it leads to "Menu". The rejoin wait
// has no watchdog here: its way out is the link's rejoin handling.
#pragma once

#include "platform/object/Published.h"

class WaitScene : public platform::Published<WaitScene> {
public:
    void Start() override;
    void Update() override;

private:
    bool loading_ = false;
    double loadStartedAt_ = 0.0;
};
