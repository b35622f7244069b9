// A capsule along one local axis (`direction` 0 x, 1 y, 2 z): `height` is its whole length, caps
// included (a height below twice the radius makes a sphere).
// Contract: see Collider.h. Radius and height must be positive (asserts). Main thread only.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    void BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace platform
