/*
 * Bounds fill writes, testing for NaN first because clamp would let it through.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace platform
