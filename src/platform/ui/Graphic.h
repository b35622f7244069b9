// Base of what the UI draws (Image, Text): colour, raycast target, visibility.
// Contract: main thread. A graphic is hit by the pointer when it is enabled, a raycast target, visible
// (active in hierarchy, no zero scale in the chain), not under a group that blocks no raycasts, and
// the point is inside its canvas rectangle. raycastTarget false lets the pointer through to what is
// drawn below.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/object/Behaviour.h"

namespace platform {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Shown on screen: enabled, active in hierarchy and not scaled to zero anywhere up the chain.
    bool IsVisible() const;
    // Colour alpha times the canvas groups' alpha.
    float drawnAlpha() const;
    // The canvas rectangle this graphic is drawn in and hit-tested against.
    virtual Rect hitRect() const;
};

}  // namespace platform
