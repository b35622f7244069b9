// Taps and drags on named UI objects, as a finger would do them, for tests.
// An object is named by its name or by a path of names ("Popup/OK") matched from the end. A tap or drag
// is refused (false with the reason) when the object is missing, inactive, scaled to zero anywhere up
// its chain, not interactable, or covered by another object at the point the finger would touch.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace platform {
class GameObject;
}

namespace testing_support {

struct UiResult {
    bool ok = false;
    std::string reason;
    explicit operator bool() const { return ok; }
};

class UiDriver {
public:
    // Presses and releases at the centre of the object.
    static UiResult Tap(std::string_view pathOrName);
    // Presses at `from`, moves to `to` in `steps` equal moves and releases there (screen pixels).
    static UiResult Drag(std::string_view pathOrName, glm::vec2 from, glm::vec2 to, int steps = 5);
    // Drags from the centre of the object by `delta` screen pixels.
    static UiResult DragBy(std::string_view pathOrName, glm::vec2 delta, int steps = 5);

    // The UI object with this name or path under any canvas (inactive ones included), or null.
    static platform::GameObject* FindUi(std::string_view pathOrName);
    // The object's centre in screen pixels.
    static glm::vec2 ScreenCentre(const platform::GameObject& obj);
    // Why a finger could not touch the object at `screenPoint`, or empty when it can.
    static std::string WhyNotTouchable(const platform::GameObject& obj, glm::vec2 screenPoint);
};

}  // namespace testing_support
