/*
 * Keeps a capsule's radius, height and axis, reports each change through ShapeChanged, and builds
 * one scaled capsule piece from them.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Assert.h"

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    PLATFORM_ASSERT(radius > 0.f, "a capsule collider's radius must be positive");
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    PLATFORM_ASSERT(height > 0.f, "a capsule collider's height must be positive");
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    PLATFORM_ASSERT(axis >= 0 && axis <= 2, "a capsule's direction is 0 (x), 1 (y) or 2 (z)");
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const {
    const Vector3 size = glm::abs(scale);
    const int a = direction_;
    // The caps stay round under uneven scale, so the larger of the two cross-axis scales sets the
    // radius.
    const float across = std::max(size[(a + 1) % 3], size[(a + 2) % 3]);
    detail::ShapePiece piece;
    piece.kind = detail::ShapePiece::Kind::Capsule;
    piece.center = center() * scale;
    piece.axis = a;
    piece.radius = radius_ * across;
    // Takes both caps off the whole length: radius 0.5 and height 2 leave 1. With a cross scale of
    // 3 the radius is 1.5, and 2 - 3 clamps to 0, a sphere.
    piece.height = std::max(0.f, height_ * size[a] - 2.f * piece.radius);
    pieces.push_back(piece);
}

}  // namespace platform
