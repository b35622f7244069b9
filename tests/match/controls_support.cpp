/*
 * Turns one screen point into a full tap, pressed and released without a frame between.
 */
#include "match/controls_support.h"

#include "platform/ui/EventSystem.h"

namespace controls_test {

void TapAt(glm::vec2 screenPos) {
    platform::EventSystem::PointerDown(screenPos);
    platform::EventSystem::PointerUp(screenPos);
}

}  // namespace controls_test
