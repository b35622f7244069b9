/*
 * Finds UI objects by name and sends pointer events at screen points, after checking that a touch
 * there would reach the object. Tap and Drag share one path: FindUi, then WhyNotTouchable, then
 * the EventSystem calls. A refusal comes back with its reason before any pointer event is sent. No
 * engine frame runs here, so a test must step the world itself for effects that need one.
 */
#include "support/UiDriver.h"

#include <vector>

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace testing_support {

using platform::Canvas;
using platform::GameObject;
using platform::RectTransform;

namespace {

// "Popup/OK" gives "Popup" and "OK"; an empty path gives no parts. The parts are views into the
// caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The object's own name and its ancestors' names match the path read from its end.
bool MatchesPath(const GameObject& obj, const std::vector<std::string_view>& parts) {
    // Each part must match the direct parent of the one after it: "Popup/OK" does not match an OK
    // that sits in a Panel inside Popup. Running out of ancestors before parts is a mismatch.
    const platform::Transform* at = obj.transform();
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (at == nullptr || at->gameObject()->name() != *it) return false;
        at = at->parent();
    }
    return true;
}

std::string Describe(std::string_view what, const GameObject& obj) {
    return std::string(what) + ": " + obj.name();
}

}  // namespace

GameObject* UiDriver::FindUi(std::string_view pathOrName) {
    const auto parts = SplitPath(pathOrName);
    if (parts.empty()) return nullptr;
    for (Canvas* canvas : Canvas::everyRootCanvas()) {
        // Passing true keeps inactive objects in the search, so a tap on one is refused as
        // "inactive" and not as "not found". When names repeat, the first match wins; a longer
        // path tells them apart.
        for (RectTransform* rt : canvas->gameObject()->GetComponentsInChildren<RectTransform>(true)) {
            if (MatchesPath(*rt->gameObject(), parts)) return rt->gameObject();
        }
    }
    return nullptr;
}

glm::vec2 UiDriver::ScreenCentre(const GameObject& obj) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    const Canvas* canvas = obj.GetComponentInParent<Canvas>();
    // The zero point is only a fallback; without a canvas, WhyNotTouchable refuses before it uses
    // the point.
    if (rt == nullptr || canvas == nullptr) return {0.f, 0.f};
    return canvas->CanvasToScreen(rt->canvasRect().center(), Canvas::screenSize());
}

std::string UiDriver::WhyNotTouchable(const GameObject& obj, glm::vec2 screenPoint) {
    // The object's own state is tested before the raycast, so the reason names the first specific
    // cause and not just a missed hit.
    if (!obj.activeInHierarchy()) return Describe("inactive", obj);
    if (!RectTransform::IsShown(obj)) return Describe("scaled to zero", obj);
    if (const Canvas* canvas = obj.GetComponentInParent<Canvas>(); canvas == nullptr || !canvas->isActiveAndEnabled()) {
        return Describe("not on an active canvas", obj);
    }
    for (const platform::Selectable* s : obj.GetComponents<platform::Selectable>()) {
        if (!s->IsInteractable()) return Describe("not interactable", obj);
    }
    if (!platform::CanvasGroup::InteractableAt(obj)) return Describe("not interactable (group)", obj);
    GameObject* top = platform::EventSystem::Raycast(screenPoint);
    if (top == nullptr) return Describe("nothing to touch (no raycast target) at", obj);
    // A hit on a descendant counts as touching the object, such as a label drawn over its button.
    if (!top->transform()->IsChildOf(*obj.transform())) return Describe("covered by " + top->name() + " over", obj);
    return {};
}

UiResult UiDriver::Tap(std::string_view pathOrName) {
    GameObject* obj = FindUi(pathOrName);
    if (obj == nullptr) return {false, "not found: " + std::string(pathOrName)};
    const glm::vec2 at = ScreenCentre(*obj);
    if (std::string why = WhyNotTouchable(*obj, at); !why.empty()) return {false, why};
    platform::EventSystem::PointerDown(at);
    platform::EventSystem::PointerUp(at);
    return {true, {}};
}

UiResult UiDriver::Drag(std::string_view pathOrName, glm::vec2 from, glm::vec2 to, int steps) {
    GameObject* obj = FindUi(pathOrName);
    if (obj == nullptr) return {false, "not found: " + std::string(pathOrName)};
    // Only the starting point is checked; the rest of the way and `to` may lie over other objects.
    if (std::string why = WhyNotTouchable(*obj, from); !why.empty()) return {false, why};
    steps = steps < 1 ? 1 : steps;
    platform::EventSystem::PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from `from`, so rounding does not build up. From x = 0 to 100 in
        // 5 steps, the moves go to 20, 40, 60, 80 and 100.
        platform::EventSystem::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    platform::EventSystem::PointerUp(to);
    return {true, {}};
}

UiResult UiDriver::DragBy(std::string_view pathOrName, glm::vec2 delta, int steps) {
    GameObject* obj = FindUi(pathOrName);
    if (obj == nullptr) return {false, "not found: " + std::string(pathOrName)};
    // The centre is taken once, before the press; Drag then looks the object up again and makes
    // the touch checks.
    const glm::vec2 from = ScreenCentre(*obj);
    return Drag(pathOrName, from, from + delta, steps);
}

}  // namespace testing_support
