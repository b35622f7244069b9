// A player's blob shadow: it follows its pointer on the model across the ground and keeps its own height.
// Contract: main thread; a missing shadow or pointer is ignored.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class PlayerShadow {
public:
    static void Follow(const platform::Handle<platform::Transform>& shadow,
                       const platform::Handle<platform::Transform>& pointer);
    // The shadows of a group of models, each with the pointer of the same index.
    static void FollowAll(const std::vector<platform::Handle<platform::Transform>>& shadows,
                          const std::vector<platform::Handle<platform::Transform>>& pointers);

    // Follow for one player, every frame: while neither the shadow nor its pointer has moved since this
    // placed it (a player standing still), nothing is worked out again.
    void Place(platform::Transform* shadow, const platform::Transform* pointer);

private:
    static void PlaceUnder(platform::Transform& shadow, const platform::Transform& pointer);

    const platform::Transform* shadow_ = nullptr;
    const platform::Transform* pointer_ = nullptr;
    std::uint32_t shadowChanges_ = 0;
    std::uint32_t pointerChanges_ = 0;
};
