/*
 * Converts between where the content lies on the canvas and a 0..1 scroll position per axis.
 * Nothing is stored: each read measures both rectangles again, and writes move the content's
 * anchored position. Dragging goes through the same setter as code does, so clamping and the
 * change event apply to both.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

struct Extent {
    Rect view;
    Rect content;
    glm::vec2 hidden;  // how far the content reaches beyond the view, per axis (<= 0: it fits)
};

// Canvas units per unit of the content's parent space, per axis (1 where it cannot be told).
glm::vec2 ParentScale(const RectTransform& content) {
    const RectTransform* parent = content.parentRect();
    if (parent == nullptr) return {1.f, 1.f};
    glm::vec2 s = parent->LocalToCanvas({1.f, 1.f}) - parent->LocalToCanvas({0.f, 0.f});
    if (s.x == 0.f) s.x = 1.f;
    if (s.y == 0.f) s.y = 1.f;
    return s;
}

Extent Measure(const ScrollRect& sr) {
    const RectTransform* view = sr.viewport.get() != nullptr ? sr.viewport.get() : sr.GetComponent<RectTransform>();
    Extent e{};
    if (view != nullptr) e.view = view->canvasRect();
    if (const RectTransform* content = sr.content.get()) e.content = content->canvasRect();
    e.hidden = e.content.size() - e.view.size();
    return e;
}

}  // namespace

// With the view's left edge at 0, the content's at -50 and 200 units hidden, x is (0 + 50) / 200 =
// 0.25.
glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content) return {0.f, 0.f};
    const Extent e = Measure(*this);
    glm::vec2 n{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        if (e.hidden[axis] > 1e-4f) n[axis] = (e.view.min()[axis] - e.content.min()[axis]) / e.hidden[axis];
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    if (c == nullptr) return;
    const Extent e = Measure(*this);
    const glm::vec2 before = normalizedPosition();
    glm::vec2 move{0.f};
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that fits, or a NaN request, stays put; NaN would pass through clamp and spoil
        // the position.
        if (e.hidden[axis] <= 1e-4f || std::isnan(p[axis])) continue;
        const float wanted = e.view.min()[axis] - std::clamp(p[axis], 0.f, 1.f) * e.hidden[axis];
        move[axis] = wanted - e.content.min()[axis];
    }
    if (move == glm::vec2{0.f}) return;
    // The move is in canvas units, the anchored position in the parent's, hence the division.
    c->SetAnchoredPosition(c->anchoredPosition() + move / ParentScale(*c));
    const glm::vec2 after = normalizedPosition();
    // Compares measured positions, so a request clamped back to the current place raises no event.
    if (after != before) onValueChanged.Invoke(after);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnBeginDrag(PointerEventData& /*e*/) {
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    const Extent ext = Measure(*this);
    glm::vec2 n = normalizedPosition();
    // Content follows the finger: moving it up by d uncovers its lower part, so the position drops.
    if (horizontal && ext.hidden.x > 1e-4f) n.x -= e.canvasDelta.x / ext.hidden.x;
    // With 200 units hidden, a drag of +20 lowers y by 0.1, which the setter turns back into a
    // move of 20 up.
    if (vertical && ext.hidden.y > 1e-4f) n.y -= e.canvasDelta.y / ext.hidden.y;
    SetNormalizedPosition(n);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
    dragging_ = false;
}

}  // namespace platform
