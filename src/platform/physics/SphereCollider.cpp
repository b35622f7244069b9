/*
 * Describes a sphere to the physics shape as one piece and reports a new radius through
 * ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Assert.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    PLATFORM_ASSERT(radius > 0.f, "a sphere collider's radius must be positive");
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const {
    detail::ShapePiece piece;
    piece.kind = detail::ShapePiece::Kind::Sphere;
    piece.center = center() * scale;
    // Signs are dropped, so mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5.
    piece.radius = radius_ * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    pieces.push_back(piece);
}

}  // namespace platform
