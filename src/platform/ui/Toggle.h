// An on/off control, optionally in a ToggleGroup where at most one member is on.
// Contract: main thread. Setting isOn to a new value calls onValueChanged(newValue) (SetIsOnWithoutNotify
// does not); a tap flips it, except that the one member on in a group that does not allow all off stays
// on. Turning one member on turns the others off (each notified).
#pragma once

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace platform
