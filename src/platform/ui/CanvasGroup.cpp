/*
 * Combines the settings of the enabled canvas groups on an object and its ancestors, walking up
 * the parents anew for each query.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/object/GameObject.h"

namespace platform {

namespace {

// Calls `fn` for every enabled group from `obj` up to the root.
template <class Fn>
void ForEachGroup(const GameObject& obj, Fn fn) {
    for (const Transform* at = obj.transform(); at != nullptr; at = at->parent()) {
        for (const CanvasGroup* g : at->gameObject()->GetComponents<CanvasGroup>()) {
            if (g->enabled()) fn(*g);
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& obj) {
    float alpha = 1.f;
    // Alphas multiply: two nested groups at 0.5 give 0.25, and without a group the result stays 1.
    ForEachGroup(obj, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& obj) {
    bool ok = true;
    // A single group that is off decides the answer; without groups it stays true.
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& obj) {
    bool ok = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace platform
