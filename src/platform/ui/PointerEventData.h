// One pointer (finger or mouse) as seen by the UI during a press.
// Contract: positions are screen pixels (origin bottom-left, y up); `delta` is the movement since the
// previous event of this press in screen pixels; `canvasDelta` the same in canvas units of the canvas
// that was hit. `eligibleForClick` turns false once the press became a drag: a drag is never a tap.
// The object pointers are valid during the handler call only (null for an object gone since). Main thread.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 canvasDelta{0.f};
    glm::vec2 pressPosition{0.f};
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    // The topmost raycast target under the pointer when the event was made (may be null).
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that took the press (the handler of pointer down), or null.
    GameObject* pointerPress = nullptr;
    // Set by a handler that wants no further default behaviour for this event.
    bool used = false;
};

}  // namespace platform
