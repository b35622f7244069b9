/*
 * Walks from an object to the root and intersects the canvas rectangles of the enabled masks it
 * meets, the object's own included.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

Rect Overlap(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    // Keeping hi at or above lo makes disjoint rectangles overlap in zero size: for 0 to 10 and 20
    // to 30, both become 20.
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

}  // namespace

Rect RectMask2D::ClipRectOf(const GameObject& obj, bool& clipped) {
    clipped = false;
    Rect clip{};
    for (const Transform* at = obj.transform(); at != nullptr; at = at->parent()) {
        const RectMask2D* mask = at->gameObject()->GetComponent<RectMask2D>();
        const RectTransform* rt = at->gameObject()->GetComponent<RectTransform>();
        if (mask == nullptr || rt == nullptr || !mask->enabled()) continue;
        // The first mask sets the rectangle, as intersecting with the initial empty one would clip
        // everything away.
        clip = clipped ? Overlap(clip, rt->canvasRect()) : rt->canvasRect();
        clipped = true;
    }
    return clip;
}

}  // namespace platform
