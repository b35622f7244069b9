/*
 * Holds plain pointers to its members and switches the others off when one turns on. Toggles
 * register and unregister themselves, which keeps the pointers valid.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

ToggleGroup::~ToggleGroup() {
    // Clears the back pointers so that a toggle outliving the group does not call into it.
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

// Ignores allowSwitchOff, which limits taps only.
void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Toggle*> members = toggles_;
    for (Toggle* t : members) {
        if (std::find(toggles_.begin(), toggles_.end(), t) != toggles_.end()) t->SetIsOn(false);
    }
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyOn(Toggle* on) {
    // A listener may leave the group or destroy a member: walk a copy and check membership each time.
    const std::vector<Toggle*> members = toggles_;
    for (Toggle* t : members) {
        // The membership test compares addresses without touching the toggle, so a member
        // destroyed by an earlier listener is skipped.
        if (t == on || std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) continue;
        t->SetIsOn(false);
    }
}

}  // namespace platform
