// A flat ring (annulus) around its object's up axis, made of `segments` boxes: the boundary rope and the
// stands. Everything between innerRadius and outerRadius, and within height/2 of the centre, is inside
// (the polygon reaches a little beyond both circles).
// Contract: see Collider.h. 0 <= innerRadius < outerRadius, height > 0 and 8 <= segments <= 512
// (asserts). Main thread only.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class RingCollider final : public Collider {
public:
    float innerRadius() const { return innerRadius_; }
    float outerRadius() const { return outerRadius_; }
    void SetRadii(float innerRadius, float outerRadius);
    float height() const { return height_; }
    void SetHeight(float height);
    int segments() const { return segments_; }
    void SetSegments(int segments);

    void BuildShape(const Vector3& scale, std::vector<detail::ShapePiece>& pieces) const override;

private:
    float innerRadius_ = 9.f;
    float outerRadius_ = 10.f;
    float height_ = 1.f;
    int segments_ = 64;
};

}  // namespace platform
