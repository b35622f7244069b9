/*
 * Ages the trail's points and drops expired ones, even while not emitting, then adds the current
 * position.
 */
#include "platform/graphics/TrailRenderer.h"

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
constexpr float kMinVertexDistance = 0.1f;
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Point& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    if (!emitting) return;
    const Vector3 here = transform()->position();
    // Measured from the newest stored point, so small steps add up until they reach 0.1.
    if (points_.empty() || Distance(points_.back().position, here) >= kMinVertexDistance)
        points_.push_back({here, 0.f});
}

}  // namespace platform
