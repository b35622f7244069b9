// Base of the UI controls (Button, Toggle, InputField, Dropdown): the interactable rule.
// Contract: main thread. A control takes pointer events only while IsInteractable(): enabled,
// interactable, active, not scaled to zero up the chain and not under a non-interactable CanvasGroup.
// A non-interactable control still stops the pointer (nothing below it is hit).
#pragma once

#include "platform/object/Behaviour.h"

namespace platform {

class Selectable : public Behaviour {
public:
    bool interactable = true;
    bool IsInteractable() const;
};

}  // namespace platform
