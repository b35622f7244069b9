/*
 * Turns a box's full edge lengths into one scaled convex piece, and reports each size change
 * through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/object/Assert.h"

namespace platform {

void BoxCollider::SetSize(const Vector3& size) {
    PLATFORM_ASSERT(size.x > 0.f && size.y > 0.f && size.z > 0.f, "a box collider's size must be positive");
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const {
    detail::ShapePiece piece;
    piece.kind = detail::ShapePiece::Kind::Box;
    piece.center = center() * scale;
    // A mirrored scale still gives positive extents: size 2 at scale -3 becomes 3.
    piece.halfExtents = 0.5f * size_ * glm::abs(scale);
    pieces.push_back(piece);
}

}  // namespace platform
