// A sprite (or a plain rectangle when it has none) tinted by its colour; optionally partly filled.
// Contract: main thread. fillAmount is clamped to [0, 1] on every write (a NaN reads as 0). The fill
// only shows when type is Filled: Horizontal origin 0 left / 1 right, Vertical 0 bottom / 1 top,
// Radial360 origin 0 bottom, 1 right, 2 top, 3 left, turning clockwise unless fillClockwise is false.
#pragma once

#include <memory>

#include "platform/graphics/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.f;
};

}  // namespace platform
