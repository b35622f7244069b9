// A picture shown on the UI (a player's photo, the default picture): a shared sprite, or none.
#pragma once

#include <memory>

#include "platform/graphics/Sprite.h"

namespace Halvex::Cricket::Engine {

using Picture = std::shared_ptr<platform::Sprite>;

}  // namespace Halvex::Cricket::Engine
