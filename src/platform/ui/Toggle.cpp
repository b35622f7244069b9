/*
 * Keeps a toggle's state in step with its group: turning on makes the group switch the other
 * members off, and each toggle leaves its group before it dies.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace platform {

Toggle::~Toggle() {
    if (group_ != nullptr) group_->Unregister(this);
}

// Only this toggle is silent; members it switches off still report through SetIsOn.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (on && group_ != nullptr) group_->NotifyOn(this);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The others go off (each told) before this one reports on.
    if (on && group_ != nullptr) group_->NotifyOn(this);
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_) return;
    if (group_ != nullptr) group_->Unregister(this);
    group_ = group;
    if (group_ != nullptr) {
        group_->Register(this);
        // A toggle that joins while on wins over the member that was on.
        if (isOn_) group_->NotifyOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
    if (!IsInteractable()) return;
    // Binds taps only: SetIsOn(false) from code can still leave the group with none on.
    if (isOn_ && group_ != nullptr && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

}  // namespace platform
