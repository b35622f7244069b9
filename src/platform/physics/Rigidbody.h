// A rigid body: makes its object move under gravity, forces and contacts.
// Contract: the body takes part while its object is active; its shape is the non-trigger colliders on
// its own object. After every fixed step a dynamic body's world position and rotation are written to
// its transform; a transform changed by script before a step moves the body there (its velocity stays).
// A kinematic body follows its transform and pushes dynamic bodies with the speed of that motion.
// Frozen axes (constraints) have zero linear or angular factors: a fully frozen body stays exactly where
// scripts put it, yet still touches triggers and colliders (it is never made kinematic). Drag slows the
// velocity by 1 / (1 + drag * dt) each step. Angular velocity is in radians per second. Mass must be
// positive and drags not negative (asserts); a non-finite drag is dropped with a warning. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace platform {

namespace detail {
class PhysicsWorld;
struct BodyRecord;
}  // namespace detail

enum class ForceMode {
    Force,           // mass * distance / time^2, over the next step
    Acceleration,    // distance / time^2, over the next step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (set & flag) == flag;
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    // Freezing an axis also zeroes the velocity along it.
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    // Components along frozen axes are dropped.
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // No effect on a kinematic body, on frozen axes or while the object is inactive.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld;

    void SettingsChanged();
    bool AcceptDrag(float drag, const char* what) const;

    std::shared_ptr<detail::PhysicsWorld> world_;
    detail::BodyRecord* record_ = nullptr;
    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0.f};  // kept while the body is out of the world
    Vector3 angularVelocity_{0.f};
};

}  // namespace platform
