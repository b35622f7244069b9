// Colliders: the shapes of an object that touch other shapes, physically or as triggers.
// Contract: a collider takes part in physics while it is enabled and its object is active; its layer is
// its object's layer; its pose follows its object's transform (synced before every fixed step, so an
// object moved by script touches what it was moved into). Non-trigger colliders on the object of a
// Rigidbody make up that body's shape; every other collider is placed where its object is. Shape
// properties may change at any time, inside contact callbacks too; they apply from the next step.
// Disabling a collider (or deactivating or destroying its object) ends its contacts at once: the
// exits are delivered before SetEnabled / SetActive / the end-of-frame destroy returns (see Physics.h).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderRecord;

// One convex piece of a collider's shape, in its object's frame, with the object's scale applied.
struct ShapePiece {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Vector3 halfExtents{0.f};  // box
    float radius = 0.f;        // sphere, capsule
    float height = 0.f;        // capsule: distance between the centres of its two caps
    int axis = 1;              // capsule: 0 x, 1 y, 2 z
};
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    using Component::enabled;
    void SetEnabled(bool enabled) { Component::SetEnabled(enabled); }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    int layer() const;
    // The Rigidbody on this object or the nearest ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    // Contacts are dispatched in the order colliders were created.
    std::uint64_t creationOrder() const { return creationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape as convex pieces, for an object of world scale `scale`.
    virtual void BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const = 0;

protected:
    Collider();
    // A shape property changed: the physics world rebuilds the shape before the next step.
    void ShapeChanged();

private:
    friend class detail::PhysicsWorld;

    std::shared_ptr<detail::PhysicsWorld> world_;
    detail::ColliderRecord* record_ = nullptr;
    PhysicMaterial material_;
    Vector3 center_{0.f};
    std::uint64_t creationOrder_;
    bool isTrigger_ = false;
};

}  // namespace platform
