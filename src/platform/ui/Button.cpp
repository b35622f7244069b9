/*
 * Stores the listeners as calls without parameters, so a single Invoke runs them all, and keeps
 * each bound argument a second time in arguments_ under the same id. Adding and removing must
 * change both lists together, or boundArguments() would no longer match the listeners. A pointer
 * click reaches them through Press.
 */
#include "platform/ui/Button.h"

namespace platform {

ButtonClickedEvent::ListenerId ButtonClickedEvent::AddListener(std::function<void()> fn) {
    const ListenerId id = listeners_.AddListener(std::move(fn));
    // A plain listener gets an entry too, with an empty MethodArg, so there is one recorded
    // argument per listener.
    arguments_.emplace_back(id, MethodArg{});
    return id;
}

ButtonClickedEvent::ListenerId ButtonClickedEvent::AddListener(std::function<void(int)> fn, int argument) {
    const ListenerId id = listeners_.AddListener([fn = std::move(fn), argument] { fn(argument); });
    arguments_.emplace_back(id, MethodArg{argument});
    return id;
}

ButtonClickedEvent::ListenerId ButtonClickedEvent::AddListener(std::function<void(const std::string&)> fn,
                                                               std::string argument) {
    // The closure takes its own copy of the argument, because the next line moves the original
    // into arguments_.
    const ListenerId id = listeners_.AddListener([fn = std::move(fn), argument] { fn(argument); });
    arguments_.emplace_back(id, MethodArg{std::move(argument)});
    return id;
}

ButtonClickedEvent::ListenerId ButtonClickedEvent::AddListener(Handle<Component> target, std::string method,
                                                               MethodArg argument) {
    // A listener whose target is gone does nothing, as a scene binding to a destroyed object would.
    const ListenerId id = listeners_.AddListener([target, method = std::move(method), argument] {
        if (Component* c = target.get()) Methods::Call(*c, method, argument);
    });
    arguments_.emplace_back(id, std::move(argument));
    return id;
}

void ButtonClickedEvent::RemoveListener(ListenerId id) {
    listeners_.RemoveListener(id);
    std::erase_if(arguments_, [id](const auto& entry) { return entry.first == id; });
}

void ButtonClickedEvent::RemoveAllListeners() {
    listeners_.RemoveAllListeners();
    arguments_.clear();
}

std::vector<MethodArg> ButtonClickedEvent::boundArguments() const {
    std::vector<MethodArg> out;
    for (const auto& entry : arguments_) out.push_back(entry.second);
    return out;
}

void Button::OnPointerClick(PointerEventData& /*e*/) {
    Press();
}

void Button::Press() {
    // The check sits here and not in OnPointerClick, so direct calls to Press are held back as
    // well.
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform
