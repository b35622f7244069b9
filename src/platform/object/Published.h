// Published single instances: `T::Inst` points at the live instance of a manager or screen, or is null.
// Contract: Inst is set just before the instance's Awake and cleared after its OnDestroy, and only if it
// still points at that instance (a newer one keeps its place). "When that instance does not exist the
// caller does nothing" is then a null test: `if (auto* hud = HUDManager::Inst) hud->Show();`.
// Inst is one per process (one engine runs at a time). Main thread only.
#pragma once

#include <utility>

#include "platform/object/Behaviour.h"

namespace platform {

template <class T, class Base = Behaviour>
class Published : public Base {
public:
    static inline T* Inst = nullptr;

protected:
    Published() { this->SetPublisher(&Published::Publish); }
    template <class First, class... Rest>
    explicit Published(First&& first, Rest&&... rest) : Base(std::forward<First>(first), std::forward<Rest>(rest)...) {
        this->SetPublisher(&Published::Publish);
    }

private:
    static void Publish(Component* self, bool publish) {
        T* instance = static_cast<T*>(static_cast<Published*>(self));
        if (publish) {
            Inst = instance;
        } else if (Inst == instance) {
            Inst = nullptr;
        }
    }
};

}  // namespace platform
