// Clips everything below its object to its rectangle: outside it nothing is drawn or hit by the pointer
// (a scroll view's viewport, so rows scrolled out of sight cannot be tapped). Contract: main thread;
// only enabled masks clip; nested masks clip to the overlap of their rectangles.
#pragma once

#include "platform/graphics/Rect.h"
#include "platform/object/Behaviour.h"

namespace platform {

class GameObject;

class RectMask2D : public Behaviour {
public:
    // The canvas rectangle `obj` is clipped to by the masks on it and above it; `clipped` says whether
    // any mask applies (else the rectangle is meaningless).
    static Rect ClipRectOf(const GameObject& obj, bool& clipped);
};

}  // namespace platform
