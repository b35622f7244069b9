// A pressable control: a tap (down and up on it, not a drag) calls its onClick listeners in order.
// Contract: main thread. Listeners carry the argument the scene bound to them (none, an int or a
// string), so one handler can serve several buttons and switch on the argument; boundArguments() shows
// them (tests, diagnostics). A tap on a non-interactable or hidden button does nothing.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

using BoundArgument = std::variant<std::monostate, int, std::string>;

class ButtonClickedEvent : public UiEvent<> {
public:
    using UiEvent<>::AddListener;
    ListenerId AddListener(std::function<void(int)> fn, int argument);
    ListenerId AddListener(std::function<void(const std::string&)> fn, std::string argument);
    // The arguments bound so far, in listener order (none for plain listeners).
    const std::vector<BoundArgument>& boundArguments() const { return arguments_; }

private:
    std::vector<BoundArgument> arguments_;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;
    void OnPointerClick(PointerEventData& e) override;
    // What a tap does when the button takes it (also used by keyboard/driver activation).
    void Press();
};

}  // namespace platform
