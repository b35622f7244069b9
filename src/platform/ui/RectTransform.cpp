/*
 * Computes UI layout on demand from anchors, pivot, size and the transform's local position and
 * scale; nothing is cached. Sizes are resolved by recursion up to the canvas, whose rectangle
 * starts at (0, 0). Points are converted by walking the same parent chain, outward in
 * LocalToCanvas and inward in CanvasToLocal.
 */
#include "platform/ui/RectTransform.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Where this object's pivot sits in its parent's own space.
glm::vec2 PivotInParent(const RectTransform& rt) {
    const RectTransform* parent = rt.parentRect();
    const Rect p = parent != nullptr ? parent->rect() : Rect{};
    // The reference point lies between the anchors at the pivot's fraction. In a parent spanning
    // -100 to 100, anchors 0 and 1 with pivot 0.5 give 0, while both anchors at 1 give 100.
    const glm::vec2 anchorRef = p.min() + p.size() * (rt.anchorMin + (rt.anchorMax - rt.anchorMin) * rt.pivot);
    return anchorRef + rt.anchoredPosition();
}

// A scale of 0 on x or y anywhere from `t` to the root hides everything below it.
bool ZeroScaleUp(const Transform& t) {
    for (const Transform* at = &t; at != nullptr; at = at->parent()) {
        const Vector3& s = at->localScale();
        if (s.x == 0.f || s.y == 0.f) return true;
    }
    return false;
}

bool IsCanvasObject(const RectTransform& rt) {
    return rt.GetComponent<Canvas>() != nullptr;
}

}  // namespace

glm::vec2 RectTransform::anchoredPosition() const {
    // The local position stores the offset from the anchor reference, not from the parent's pivot,
    // so it needs PivotInParent to become a place in the parent.
    const Vector3& p = transform()->localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    // Depth is carried over, so a 2D move does not reset z.
    transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return transform()->localPosition();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 p) {
    transform()->SetLocalPosition(p);
}

glm::vec3 RectTransform::localScale() const {
    return transform()->localScale();
}

void RectTransform::SetLocalScale(glm::vec3 s) {
    transform()->SetLocalScale(s);
}

void RectTransform::Set(glm::vec2 anchorMin_, glm::vec2 anchorMax_, glm::vec2 pivot_, glm::vec2 anchoredPosition_,
                        glm::vec2 sizeDelta_) {
    anchorMin = anchorMin_;
    anchorMax = anchorMax_;
    pivot = pivot_;
    sizeDelta = sizeDelta_;
    SetAnchoredPosition(anchoredPosition_);
}

void RectTransform::Stretch() {
    Set({0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
}

RectTransform* RectTransform::parentRect() const {
    // The canvas ends the layout chain, even when it is nested under another RectTransform.
    if (IsCanvasObject(*this)) return nullptr;
    const Transform* parent = transform()->parent();
    return parent != nullptr ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Rect RectTransform::rect() const {
    // The canvas object takes its size from the screen and ignores its own anchors, pivot and
    // sizeDelta.
    if (const Canvas* c = GetComponent<Canvas>()) {
        const glm::vec2 size = c->size(Canvas::screenSize());
        return {0.f, 0.f, size.x, size.y};
    }
    const RectTransform* parent = parentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->rect().size() : glm::vec2{0.f};
    // With a parent 200 wide, anchors 0 and 1 and a sizeDelta of -20 give 180; when the anchors
    // coincide, the size is sizeDelta alone.
    const glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    // Local space has its origin at the pivot, so a width of 180 with pivot 0.5 starts at -90.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::LocalToCanvas(glm::vec2 local) const {
    glm::vec2 q = local;
    for (const RectTransform* at = this; at != nullptr && !IsCanvasObject(*at); at = at->parentRect()) {
        const Vector3& s = at->localScale();
        // Scaling comes before the offset because it acts around the pivot: local (10, 0) at scale
        // 2 with the pivot at (100, 50) becomes (120, 50). Rotation plays no part.
        q = PivotInParent(*at) + glm::vec2{s.x, s.y} * q;
    }
    return q;
}

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
    std::vector<const RectTransform*> chain;
    // Collected from the inside out, then undone from the canvas inwards, since the outermost step
    // was applied last.
    for (const RectTransform* at = this; at != nullptr && !IsCanvasObject(*at); at = at->parentRect()) {
        chain.push_back(at);
    }
    glm::vec2 q = canvasPoint;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Vector3& s = (*it)->localScale();
        q -= PivotInParent(**it);
        // A zero scale has no inverse; that axis is left undivided, which avoids infinities and
        // NaN.
        if (s.x != 0.f) q.x /= s.x;
        if (s.y != 0.f) q.y /= s.y;
    }
    return q;
}

Rect RectTransform::canvasRect() const {
    const Rect r = rect();
    // Two opposite corners are enough because the chain only scales and shifts.
    return Rect::MinMax(LocalToCanvas(r.min()), LocalToCanvas(r.max()));
}

bool RectTransform::IsZeroScaleInChain() const {
    return ZeroScaleUp(*transform());
}

bool RectTransform::IsShown(const GameObject& obj) {
    // Component enablement is not considered here; callers check it separately.
    return obj.activeInHierarchy() && !ZeroScaleUp(*obj.transform());
}

}  // namespace platform
