/*
 * Answers visibility, alpha and hit-area queries by combining the component's own state with its
 * RectTransform and the canvas groups above it.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::IsVisible() const {
    return isActiveAndEnabled() && RectTransform::IsShown(*gameObject());
}

float Graphic::drawnAlpha() const {
    return color.a * CanvasGroup::AlphaOf(*gameObject());
}

Rect Graphic::hitRect() const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform the hit area is a default Rect.
    return rt != nullptr ? rt->canvasRect() : Rect{};
}

}  // namespace platform
