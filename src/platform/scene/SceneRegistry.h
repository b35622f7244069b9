// The process-wide table of scene builders. Internal.
#pragma once

#include <string_view>

#include "platform/scene/SceneManager.h"

namespace platform::detail {

// The builder registered under `name`, or null.
const SceneBuilder* FindSceneBuilder(std::string_view name);

}  // namespace platform::detail
