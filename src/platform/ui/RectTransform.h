// Layout of one UI object inside its parent's rectangle: anchors, pivot, anchored position, size.
// Contract: main thread. The anchored position (x, y) and the anchored depth z are the object's
// Transform local position (so tweens that move the local position move the UI), and the local scale
// is the Transform's. The rectangle is computed on demand from the chain up to the canvas (no cached
// layout to go stale); rotation of UI objects is not supported. A UI object under a Canvas object must
// carry a RectTransform; the canvas object's own rectangle is the whole canvas.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Rect.h"
#include "platform/object/Component.h"

namespace platform {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(glm::vec3 p);
    glm::vec3 localScale() const;
    void SetLocalScale(glm::vec3 s);
    // Sets anchors, pivot, position and size at once (scene building).
    void Set(glm::vec2 anchorMin_, glm::vec2 anchorMax_, glm::vec2 pivot_, glm::vec2 anchoredPosition_,
             glm::vec2 sizeDelta_);
    // Stretches over the whole parent (anchors 0..1, no margins).
    void Stretch();

    // The rectangle in this object's own space: the pivot at (0, 0), unscaled.
    Rect rect() const;
    // The rectangle in the canvas (scales of the whole chain applied; a negative scale mirrors).
    Rect canvasRect() const;
    // A point of this object's own space in canvas units, and back (identity when a scale is 0: check
    // IsZeroScaleInChain before using the inverse).
    glm::vec2 LocalToCanvas(glm::vec2 local) const;
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;

    // The canvas this object belongs to (nearest Canvas up the chain, itself included), or null.
    Canvas* canvas() const;
    // Any x or y scale of 0 from this object up to the root.
    bool IsZeroScaleInChain() const;
    // The parent's RectTransform, or null at the canvas (or when the parent has none).
    RectTransform* parentRect() const;

    // Shown on screen: active in the hierarchy and no x or y scale of 0 on the object or any ancestor.
    static bool IsShown(const GameObject& obj);
};

}  // namespace platform
