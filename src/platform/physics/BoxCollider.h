// An axis-aligned box in its object's frame: `size` is the full edge length on each local axis.
// Contract: see Collider.h. Sizes must be positive (asserts). Main thread only.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    void BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const override;

private:
    Vector3 size_{1.f};
};

}  // namespace platform
