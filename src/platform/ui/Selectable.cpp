/*
 * Answers whether a control may react right now, working it out afresh on each call from its own
 * state and its ancestors'.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && RectTransform::IsShown(*gameObject()) &&
           CanvasGroup::InteractableAt(*gameObject());
}

}  // namespace platform
