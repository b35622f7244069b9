#include "platform/physics/RingCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Assert.h"

namespace platform {

void RingCollider::SetRadii(float innerRadius, float outerRadius) {
    PLATFORM_ASSERT(innerRadius >= 0.f && innerRadius < outerRadius, "a ring needs 0 <= inner radius < outer radius");
    innerRadius_ = innerRadius;
    outerRadius_ = outerRadius;
    ShapeChanged();
}

void RingCollider::SetHeight(float height) {
    PLATFORM_ASSERT(height > 0.f, "a ring's height must be positive");
    height_ = height;
    ShapeChanged();
}

void RingCollider::SetSegments(int segments) {
    PLATFORM_ASSERT(segments >= 8 && segments <= 512, "a ring has 8 to 512 segments");
    segments_ = segments;
    ShapeChanged();
}

void RingCollider::BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const {
    const float across = std::max(std::abs(scale.x), std::abs(scale.z));
    const float inner = innerRadius_ * across;
    const float outer = outerRadius_ * across;
    const float step = 2.f * Mathf::PI / static_cast<float>(segments_);
    // The boxes' outer faces make the tangent polygon of the outer circle and their inner faces the
    // inscribed polygon of the inner one, so every point between the two circles is inside.
    const float innerFace = inner * std::cos(0.5f * step);
    const Vector3 half{outer * std::tan(0.5f * step), 0.5f * height_ * std::abs(scale.y), 0.5f * (outer - innerFace)};
    const float middle = 0.5f * (innerFace + outer);
    for (int i = 0; i < segments_; ++i) {
        const float angle = step * static_cast<float>(i);
        detail::ShapePiece piece;
        piece.kind = detail::ShapePiece::Kind::Box;
        piece.rotation = glm::angleAxis(angle, Vector3(0.f, 1.f, 0.f));  // local z points outwards
        piece.center = center() * scale + Vector3(std::sin(angle), 0.f, std::cos(angle)) * middle;
        piece.halfExtents = half;
        pieces.push_back(piece);
    }
}

}  // namespace platform
