// A fading trail behind a moving object (the ball's streak).
// Contract: main thread. While emitting, LateUpdate adds the object's position when it moved; points
// older than `time` seconds drop off; Clear() forgets every point (used when the ball is reset so no
// streak is drawn across the field).
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/graphics/Renderer.h"

namespace platform {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        float age;
    };

    bool emitting = true;
    float time = 0.5f;
    float startWidth = 0.05f;
    float endWidth = 0.f;

    void Clear() { points_.clear(); }
    const std::vector<Point>& points() const { return points_; }

    void LateUpdate() override;

private:
    std::vector<Point> points_;
};

}  // namespace platform
