/*
 * Forwards each static call to the current engine's physics world, looked up anew every time; the
 * lookup asserts that an Engine is running.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

// Even this read creates the world when the engine has none yet.
Vector3 Physics::gravity() {
    return detail::PhysicsWorld::ForCurrentEngine()->gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    detail::PhysicsWorld::ForCurrentEngine()->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    detail::PhysicsWorld::ForCurrentEngine()->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return detail::PhysicsWorld::ForCurrentEngine()->GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace platform
