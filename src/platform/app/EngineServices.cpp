#include "platform/anim/AnimatorRegistry.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsService.h"
#include "platform/tween/TweenPool.h"
#include "platform/ui/UiService.h"

namespace platform {

// The platform services every engine carries, in the order they attach (they detach in reverse).
std::vector<std::unique_ptr<EngineService>> MakeEngineServices(Engine& engine) {
    std::vector<std::unique_ptr<EngineService>> services;
    services.push_back(std::make_unique<detail::UiService>(engine));
    services.push_back(std::make_unique<detail::PhysicsService>(engine));
    services.push_back(std::make_unique<TweenPool>(engine));
    services.push_back(std::make_unique<detail::AnimatorRegistry>(engine));
    return services;
}

}  // namespace platform
