// A half-line: origin and unit direction, in world space.
// Contract: a plain value, any thread; the direction is kept as given (the camera's rays are unit length).
#pragma once

#include <glm/vec3.hpp>

namespace platform {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
