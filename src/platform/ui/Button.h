// A pressable control: a tap (down and up on it, not a drag) calls its onClick listeners in order.
// Contract: main thread. Listeners carry the argument the scene bound to them (none, an int or a
// string), so one handler can serve several buttons and switch on the argument; boundArguments() shows
// them (tests, diagnostics). A listener bound by method name calls that registered method (Methods) on
// its target component while the target exists, and does nothing once it is gone. A tap on a
// non-interactable or hidden button does nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object/Handle.h"
#include "platform/object/Methods.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ButtonClickedEvent {
public:
    using ListenerId = UiEvent<>::ListenerId;

    ListenerId AddListener(std::function<void()> fn);
    ListenerId AddListener(std::function<void(int)> fn, int argument);
    ListenerId AddListener(std::function<void(const std::string&)> fn, std::string argument);
    // Calls the registered method `method` of `target` with `argument` (the scene's usual binding).
    ListenerId AddListener(Handle<Component> target, std::string method, MethodArg argument = {});
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    // The arguments bound to the listeners, in listener order (kind None for plain listeners).
    std::vector<MethodArg> boundArguments() const;
    int listenerCount() const { return listeners_.listenerCount(); }
    void Invoke() const { listeners_.Invoke(); }

private:
    UiEvent<> listeners_;
    std::vector<std::pair<ListenerId, MethodArg>> arguments_;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ButtonClickedEvent onClick;
    void OnPointerClick(PointerEventData& e) override;
    // What a tap does when the button takes it (also used by keyboard/driver activation).
    void Press();
};

}  // namespace platform
