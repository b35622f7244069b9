// The shot-direction scanner's trigger: entering a sector collider named "0" to "7" gives the field region
// of the shot, mirrored for a left-handed striker; the straight sector "7" counts as the nearest diagonal.
// Contract: main thread.
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/physics/Physics.h"

class RegionScanner : public platform::Behaviour {
public:
    int r = 0;
    void OnTriggerEnter(platform::Collider& other) override;
    // The region for sector `sector` and the striker's hand.
    static int RegionOf(int sector, bool leftHanded);
};
