#include "platform/physics/PhysicsService.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace platform::detail {

PhysicsService::PhysicsService(Engine& engine) {
    // Inside a fixed step deltaTime is the step itself.
    engine.AddPhase(Phase::FixedStep, [this] {
        if (world_) world_->Step(Time::deltaTime());
    });
}

PhysicsService::~PhysicsService() = default;

const std::shared_ptr<PhysicsWorld>& PhysicsService::world() {
    if (!world_) world_ = std::make_shared<PhysicsWorld>();
    return world_;
}

}  // namespace platform::detail
