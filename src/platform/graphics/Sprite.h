// A region of a texture to draw on the UI, with a pivot in normalised sprite coordinates.
// Contract: main thread; immutable once made, shared (std::shared_ptr). Creation refuses (null, log line)
// a missing texture or a rectangle outside it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/graphics/Rect.h"
#include "platform/graphics/Texture.h"

namespace platform {

class Sprite {
public:
    // `rect` in texture pixels; `pivot` (0,0) bottom-left .. (1,1) top-right.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot,
                                          std::string name = {});
    // A sprite made from a whole (often downloaded) texture: full rectangle, pivot (0.5, 0.5) unless given.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, std::string name);
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_;
    std::string name_;
};

}  // namespace platform
