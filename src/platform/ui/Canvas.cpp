/*
 * Converts between screen pixels and canvas units, and works out what is drawn and in which order.
 * The constructor and destructor keep a list of the existing canvases, from which the root ones
 * are picked and sorted; inside one canvas a depth-first walk gathers the graphics. Both
 * conversions and size() go through scaleFactor, so they agree as long as callers pass the same
 * screen size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Camera.h"
#include "platform/graphics/InstanceList.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

using Instances = detail::InstanceList<Canvas>;

bool IsRoot(const Canvas& canvas) {
    const Transform* parent = canvas.transform()->parent();
    return parent == nullptr || parent->gameObject()->GetComponentInParent<Canvas>() == nullptr;
}

void CollectShown(const GameObject& obj, std::vector<Graphic*>& out) {
    if (!obj.activeInHierarchy()) return;
    const Vector3& s = obj.transform()->localScale();
    // A zero x or y scale leaves nothing to see of the object or its children, so the whole
    // subtree is skipped; z does not matter here.
    if (s.x == 0.f || s.y == 0.f) return;
    for (Graphic* g : obj.GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled()) out.push_back(g);
    }
    const Transform* t = obj.transform();
    for (int i = 0; i < t->childCount(); ++i) CollectShown(*t->GetChild(i)->gameObject(), out);
}

}  // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (RectTransform::IsShown(*gameObject())) CollectShown(*gameObject(), out);
    return out;
}

Canvas::Canvas() : order_(Instances::Add(this)) {}

Canvas::~Canvas() {
    Instances::Remove(this);
}

float Canvas::scaleFactor(glm::vec2 screen) const {
    // A zero or negative size would break the divisions and logarithms below; a scale of 1 also
    // keeps size() and ScreenToCanvas from dividing by zero.
    if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // Matching in log space keeps a screen twice as wide and half as tall at scale 1 for a match of 0.5.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With reference 1280x720, match 0.5 and a 2560x720 screen, the logs are 1 and 0, the mix is
    // 0.5 and the scale about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size(glm::vec2 screen) const {
    return screen / scaleFactor(screen);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screen) const {
    return screenPoint / scaleFactor(screen);
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint, glm::vec2 screen) const {
    return canvasPoint * scaleFactor(screen);
}

std::vector<Canvas*> Canvas::everyRootCanvas() {
    std::vector<Canvas*> out;
    for (Canvas* c : Instances::All()) {
        // The game object is tested first because IsRoot goes through the canvas's transform.
        if (c->gameObject() != nullptr && IsRoot(*c)) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
    });
    return out;
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out = everyRootCanvas();
    // Erasing keeps the relative order, so the result needs no second sort.
    std::erase_if(out, [](const Canvas* c) { return !c->isActiveAndEnabled(); });
    return out;
}

glm::vec2 Canvas::screenSize() {
    return Camera::screenSize();
}

void Canvas::SetScreenSize(glm::vec2 size) {
    Camera::SetScreenSize(size);
}

}  // namespace platform
