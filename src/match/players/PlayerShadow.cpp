#include "match/players/PlayerShadow.h"

void PlayerShadow::Follow(const platform::Handle<platform::Transform>& shadow,
                          const platform::Handle<platform::Transform>& pointer) {
    if (!shadow || !pointer) return;
    const platform::Vector3 at = pointer->position();
    shadow->SetPosition({at.x, shadow->position().y, at.z});
}

void PlayerShadow::FollowAll(const std::vector<platform::Handle<platform::Transform>>& shadows,
                             const std::vector<platform::Handle<platform::Transform>>& pointers) {
    for (std::size_t i = 0; i < shadows.size() && i < pointers.size(); ++i) Follow(shadows[i], pointers[i]);
}
