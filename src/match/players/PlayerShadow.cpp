#include "match/players/PlayerShadow.h"

void PlayerShadow::Follow(const platform::Handle<platform::Transform>& shadow,
                          const platform::Handle<platform::Transform>& pointer) {
    if (!shadow || !pointer) return;
    const platform::Vector3 at = pointer->position();
    shadow->SetPosition({at.x, shadow->position().y, at.z});
}
