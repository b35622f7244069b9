/*
 * Holds a body's settings and passes its motion calls to the physics world while record_ is set.
 * Without a record, velocities are kept in the component's own fields, already masked by the
 * constraints, and setters only store their values. Enabling fetches the world once and adds the
 * body; disabling and destroying remove it. This code only reads record_, so Add and Remove decide
 * which path the calls take.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Zeroes each component whose flag is set in c: (3, 4, 5) with only the y flag set gives (3, 0,
// 5).
Vector3 Masked(const Vector3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
    return {Has(c, x) ? 0.f : v.x, Has(c, y) ? 0.f : v.y, Has(c, z) ? 0.f : v.z};
}
}  // namespace

Rigidbody::~Rigidbody() {
    // Normally gone already (OnDisable); torn down without its lifecycle, its object is going too.
    if (world_ && record_ != nullptr) world_->Remove(*this, false);
}

void Rigidbody::SetMass(float mass) {
    // NaN fails this comparison too, so it trips the assert just as zero does.
    PLATFORM_ASSERT(mass > 0.f, "a rigidbody's mass must be positive");
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

// Drag divides the velocity every step: a non-finite one (from game data) would make it NaN.
bool Rigidbody::AcceptDrag(float drag, const char* what) const {
    // Tested before the sign, because NaN would fail the assert below and positive infinity would
    // pass it. Rejected values leave the old drag in place.
    if (!std::isfinite(drag)) {
        LogWarning("physics", std::string(what) + " of \"" + name() + "\" is not finite: ignored");
        return false;
    }
    PLATFORM_ASSERT(drag >= 0.f, "a rigidbody's drag must not be negative");
    return true;
}

void Rigidbody::SetDrag(float drag) {
    if (AcceptDrag(drag, "drag")) drag_ = drag;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (AcceptDrag(angularDrag, "angular drag")) angularDrag_ = angularDrag;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    isKinematic_ = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    // The stored velocities are masked again here, so an axis frozen after its velocity was set
    // does not keep the old value.
    velocity_ = Masked(velocity_, constraints, RigidbodyConstraints::FreezePositionX,
                       RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    angularVelocity_ = Masked(angularVelocity_, constraints, RigidbodyConstraints::FreezeRotationX,
                              RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const {
    return record_ != nullptr ? world_->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (record_ != nullptr) {
        world_->SetVelocity(*this, velocity);
    } else {
        velocity_ = Masked(velocity, constraints_, RigidbodyConstraints::FreezePositionX,
                           RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ != nullptr ? world_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (record_ != nullptr) {
        world_->SetAngularVelocity(*this, angularVelocity);
    } else {
        angularVelocity_ = Masked(angularVelocity, constraints_, RigidbodyConstraints::FreezeRotationX,
                                  RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Without a record the force is dropped, not saved for later, unlike a velocity set at that
    // time.
    if (record_ != nullptr) world_->AddForce(*this, force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (record_ != nullptr) world_->AddTorque(*this, torque, mode);
}

void Rigidbody::OnEnable() {
    if (!world_) world_ = detail::PhysicsWorld::ForCurrentEngine();
    // The record test keeps a body that is already in the world from being added twice.
    if (record_ == nullptr) world_->Add(*this);
}

void Rigidbody::OnDisable() {
    // world_ is kept after removal, so enabling again joins the same world.
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::SettingsChanged() {
    // With no record there is nothing to update; the new values wait in the fields.
    if (world_ && record_ != nullptr) world_->Changed(*this);
}

}  // namespace platform
