// The part of an image's rectangle that a fill amount shows, as triangles in the unit square ((0,0) the
// bottom-left corner, (1,1) the top-right): the caller maps them onto the rectangle and the sprite alike.
// Contract: pure function, any thread. An amount of 0 (or below) gives no triangles, 1 the whole square.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/Image.h"

namespace render {

// Three points per triangle. A Simple image, or one whose type is not Filled, is the whole square.
std::vector<glm::vec2> FilledShape(const platform::Image& image);
std::vector<glm::vec2> FilledShape(platform::Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace render
