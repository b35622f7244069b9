// The two pictures of a two-state button: Normal (on) and Selected (off).
#pragma once

#include <memory>

#include "platform/graphics/Sprite.h"

struct UIButtonIcons {
    std::shared_ptr<platform::Sprite> Normal;
    std::shared_ptr<platform::Sprite> Selected;
};
