// Internal to physics/: the physics of one engine. It steps the engine's physics world in every fixed
// step once that world exists; the world is made on first use, so an engine without physics makes none.
// Main thread only.
#pragma once

#include <memory>

#include "platform/app/Engine.h"

namespace platform::detail {

class PhysicsWorld;

class PhysicsService final : public EngineService {
public:
    explicit PhysicsService(Engine& engine);
    ~PhysicsService() override;

    // The engine's world, made now if it is not yet.
    const std::shared_ptr<PhysicsWorld>& world();

private:
    std::shared_ptr<PhysicsWorld> world_;
};

}  // namespace platform::detail
