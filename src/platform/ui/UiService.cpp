#include "platform/ui/UiService.h"

#include "platform/graphics/Camera.h"
#include "platform/ui/EventSystem.h"

namespace platform::detail {

UiService::UiService(Engine& /*engine*/) {
    EventSystem::Reset();
    Camera::SetScreenSize(Camera::kDefaultScreenSize);
}

UiService::~UiService() {
    EventSystem::Reset();
}

}  // namespace platform::detail
