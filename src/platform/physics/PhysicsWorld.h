// The simulation behind the physics components: one per Engine, made when the first physics component
// or setting needs it and stepped by that engine's PhysicsService. Only the physics components talk to
// it; the simulation library stays inside PhysicsWorld.cpp.
// Contract: Step runs the fixed-step sequence described in Physics.h. Components join in OnEnable and
// leave in OnDisable; a leaving collider's exits are delivered before Remove returns. Main thread only.
#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
class Collider;
class Engine;
}  // namespace platform

namespace platform::detail {

class PhysicsWorld {
public:
    // The world of the running Engine (asserts without one), made on first use.
    static std::shared_ptr<PhysicsWorld> ForCurrentEngine();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider& collider);
    // `deliverExits` false only for a collider destroyed without its lifecycle (nothing may be told).
    void Remove(Collider& collider, bool deliverExits = true);
    // Shape, trigger flag or centre changed.
    void Changed(Collider& collider);
    // Material changed: its contacts are made again at the next pass, with the new friction and bounce.
    void MaterialChanged(Collider& collider);

    void Add(Rigidbody& body);
    // `reattach` false only for a body destroyed without its lifecycle (its object is going too).
    void Remove(Rigidbody& body, bool reattach = true);
    // Mass, kinematic flag, constraints, gravity or drag changed.
    void Changed(Rigidbody& body);

    Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vector3& velocity);
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const Vector3& angularVelocity);
    void AddForce(Rigidbody& body, const Vector3& force, ForceMode mode);
    void AddTorque(Rigidbody& body, const Vector3& torque, ForceMode mode);

    // The body a collider moves with, as placed in the world.
    Rigidbody* AttachedBody(const Collider& collider) const;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // One fixed step of `seconds` scaled seconds.
    void Step(float seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::detail
