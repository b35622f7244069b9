// A list cell or screen that waits for the server's answer to its own action (`GS.CellActionHandler`).
#pragma once

#include <type_traits>

#include "platform/json/Json.h"
#include "platform/object/Component.h"

class IActionResponse {
public:
    virtual ~IActionResponse() = default;
    // The acknowledgement of the action, with the whole message.
    virtual void OnActionResponse(const platform::Json& message) = 0;
};

// The waiting cell or screen, read as none once its component is destroyed.
class IActionResponseRef {
public:
    IActionResponseRef() = default;
    IActionResponseRef(std::nullptr_t) {}
    template <class T>
    requires std::is_base_of_v<platform::Component, T> && std::is_base_of_v<IActionResponse, T> IActionResponseRef(
        T* target)
        : component_(target), response_(target) {}

    IActionResponse* get() const { return component_ ? response_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() {
        component_.Reset();
        response_ = nullptr;
    }

private:
    platform::Handle<platform::Component> component_;
    IActionResponse* response_ = nullptr;
};
