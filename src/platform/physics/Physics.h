// The physics of the running Engine: rigid bodies and colliders over a real rigid-body simulation,
// stepped in scaled time (Time::fixedDeltaTime per step, 0.02 s by default; a time scale of 0 runs no
// step). Including this header brings every physics component.
// Contract, per fixed step (frame phase 3, after FixedUpdate):
//   1. colliders and kinematic bodies whose transform changed since the last step are moved there;
//   2. the world steps; dynamic bodies write their pose back to their transforms;
//   3. contacts are read: triggers at the new poses, physical pairs where the step resolved a contact or
//      they touch now; a collider of a Rigidbody (frozen ones included) that moved further than its own
//      radius, by its motion or by script, is swept from where it was, so that it never steps over a
//      thin trigger or stump. A move longer than kLongestSweep in one step is a teleport: not swept.
//      Give a script-moved trigger a kinematic Rigidbody to have it swept;
//   4. enter / stay / exit are derived for every pair (trigger-trigger and trigger-static included;
//      physical pairs need a dynamic body) and delivered to every component of both objects, ordered
//      by the creation order of the pair's colliders (pairs by their lower, then their higher
//      collider; within a pair the one created first hears first). Triggers get OnTriggerEnter, Stay
//      (at every step while touching) and Exit; physical pairs get OnCollisionEnter.
// Disabling a collider, or deactivating or destroying its object, delivers the exits of its contacts at
// once, to the objects still active and not being destroyed. When a handler does that during the
// delivery of a step, that collider's remaining events of the step are not delivered (its exits are, at
// once). An exception thrown by a handler ends that handler with a log line. Main thread only.
#pragma once

#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RingCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

class Physics {
public:
    static constexpr int kLayerCount = 32;
    // Longest move in one step that is still swept (metres): longer ones are resets, not motion.
    static constexpr float kLongestSweep = 20.f;

    // Default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Colliders of these two layers (0..31) never touch, as triggers or physically.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace platform
