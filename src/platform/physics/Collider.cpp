/*
 * Ties a collider's lifecycle to the physics world: enabling adds it, disabling or destroying
 * removes it. A non-null record_ marks it as taking part; property setters tell the world only
 * then, and otherwise just store the value.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
std::uint64_t gNextCreationOrder = 0;
}

// Numbers start at 1 and are not reused, so two colliders keep one fixed order in their pair key.
Collider::Collider() : creationOrder_(++gNextCreationOrder) {}

Collider::~Collider() {
    // Normally gone already (OnDisable); a collider torn down without its lifecycle tells no one.
    if (world_ && record_ != nullptr) world_->Remove(*this, false);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    if (record_ == nullptr) {
        isTrigger_ = isTrigger;
        return;
    }
    // Its contacts change kind: end them, then join again (unless an exit handler disabled it).
    world_->Remove(*this);
    isTrigger_ = isTrigger;
    if (isActiveAndEnabled() && record_ == nullptr) world_->Add(*this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    material_ = material;
    if (world_ && record_ != nullptr) world_->MaterialChanged(*this);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

int Collider::layer() const {
    return gameObject()->layer();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Outside the world there is no record to look up, so the ancestors are searched instead.
    return record_ != nullptr ? world_->AttachedBody(*this) : GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    // Fetched on first enable and then kept; the shared ownership holds the world alive for later
    // removals.
    if (!world_) world_ = detail::PhysicsWorld::ForCurrentEngine();
    if (record_ == nullptr) world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
    if (world_ && record_ != nullptr) world_->Changed(*this);
}

}  // namespace platform
