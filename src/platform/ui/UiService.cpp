#include "platform/ui/UiService.h"

#include "platform/graphics/Camera.h"
#include "platform/ui/EventSystem.h"

namespace platform::detail {

UiService::UiService(Engine& /*engine*/) {
    EventSystem::Reset();
}

// The screen size goes back when the engine ends, not when the next begins: a window opened before its
// engine has set its own size by then.
UiService::~UiService() {
    EventSystem::Reset();
    Camera::SetScreenSize(Camera::kDefaultScreenSize);
}

}  // namespace platform::detail
