/*
 * The name and tag getters read through the owning object, so they need an attached component and
 * cannot be used in a constructor.
 */
#include "platform/object/Component.h"

#include "platform/object/World.h"

namespace platform {

Component::~Component() = default;

const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    detail::World* world = detail::World::Current();
    // Without an object or a World only the flag changes.
    if (gameObject_ == nullptr || world == nullptr) {
        enabledSelf_ = enabled;  // not attached yet (constructor)
        return;
    }
    world->SetEnabled(*this, enabled);
}

}  // namespace platform
