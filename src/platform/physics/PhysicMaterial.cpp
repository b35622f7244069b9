/*
 * Reduces one property of two touching surfaces to a single value, keeping no state.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

namespace platform {

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Enumerator values are the priorities: Average (0) against Multiply (2) multiplies, so 0.5
    // and 0.4 give 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
    }
    return 0.5f * (a + b);
}

}  // namespace platform
