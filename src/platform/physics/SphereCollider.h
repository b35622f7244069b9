// A sphere: `radius` is scaled by the largest axis of its object's world scale.
// Contract: see Collider.h. The radius may change at run time (from the next step); it must be
// positive (asserts). Main thread only.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    void BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
