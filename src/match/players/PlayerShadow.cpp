#include "match/players/PlayerShadow.h"

void PlayerShadow::PlaceUnder(platform::Transform& shadow, const platform::Transform& pointer) {
    const platform::Vector3 at = pointer.position();
    shadow.SetPosition({at.x, shadow.position().y, at.z});
}

void PlayerShadow::Follow(const platform::Handle<platform::Transform>& shadow,
                          const platform::Handle<platform::Transform>& pointer) {
    if (!shadow || !pointer) return;
    PlaceUnder(*shadow, *pointer);
}

void PlayerShadow::FollowAll(const std::vector<platform::Handle<platform::Transform>>& shadows,
                             const std::vector<platform::Handle<platform::Transform>>& pointers) {
    for (std::size_t i = 0; i < shadows.size() && i < pointers.size(); ++i) Follow(shadows[i], pointers[i]);
}

void PlayerShadow::Place(platform::Transform* shadow, const platform::Transform* pointer) {
    if (!shadow || !pointer) {
        shadow_ = nullptr;
        return;
    }
    if (shadow == shadow_ && pointer == pointer_ && shadow->changeCount() == shadowChanges_ &&
        pointer->changeCount() == pointerChanges_) {
        return;
    }
    PlaceUnder(*shadow, *pointer);
    // Taking both world poses again leaves them up to date, so that any later move of either (or of the
    // player carrying them) shows in its change count.
    (void)shadow->position();
    (void)pointer->position();
    shadow_ = shadow;
    pointer_ = pointer;
    shadowChanges_ = shadow->changeCount();
    pointerChanges_ = pointer->changeCount();
}
