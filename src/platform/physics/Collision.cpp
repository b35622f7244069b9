/*
 * Gives the other object's transform, or null when gameObject is unset.
 */
#include "platform/physics/Collision.h"

#include "platform/object/GameObject.h"

namespace platform {

Transform* Collision::transform() const {
    return gameObject != nullptr ? gameObject->transform() : nullptr;
}

}  // namespace platform
