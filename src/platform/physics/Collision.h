// What a component learns about a physical (non-trigger) contact in OnCollisionEnter.
// Contract: built for the receiving object, valid only during the callback. `collider` is the other
// collider; normals point from the other collider towards the receiver; relativeVelocity is the other
// body's velocity minus the receiver's, taken before the step resolved the contact (zero for an
// object without a Rigidbody). Main thread (the physics delivery); keep no pointer from it.
#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float separation = 0.f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
    Vector3 relativeVelocity{0.f};
    std::vector<ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace platform
