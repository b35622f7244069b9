// A set of toggles of which at most one is on (exactly one when allowSwitchOff is false and one is on).
// Contract: main thread. Members leave the group when they or the group are destroyed.
#pragma once

#include <vector>

#include "platform/object/Behaviour.h"

namespace platform {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    std::vector<Toggle*> toggles_;
};

}  // namespace platform
