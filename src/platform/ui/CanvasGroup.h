// Alpha and input gate over a whole UI subtree.
// Contract: alpha multiplies the drawn alpha of every graphic below (it does not gate input);
// interactable false makes every selectable below non-interactable; blocksRaycasts false makes every
// graphic below invisible to pointer hit-testing. Disabled groups have no effect. Main thread only.
#pragma once

#include "platform/object/Behaviour.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alphas of the enabled groups from `obj` up.
    static float AlphaOf(const GameObject& obj);
    static bool InteractableAt(const GameObject& obj);
    static bool BlocksRaycastsAt(const GameObject& obj);
};

}  // namespace platform
