// One broadcast event of the hub: an ordered list of handlers of one signature.
// Contract: main thread. Raise calls the handlers in subscription order on the list as it was when the raise
// began, so a handler that subscribes or unsubscribes (itself included) during a raise changes only later
// raises. Subscribe appends (a handler subscribed twice runs twice); Unsubscribe removes the last occurrence of
// the same handler and ignores one that is not subscribed. A handler is identified by its target object and
// member function, so a component unsubscribes exactly what it subscribed.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class CricketEventHandlerKey {
public:
    CricketEventHandlerKey() = default;

    // A member function of a target object.
    template <typename T, typename Method>
    static CricketEventHandlerKey Of(const T* target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>, "the handler must be a member function");
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large for the key");
        CricketEventHandlerKey key;
        key.target_ = target;
        key.type_ = TypeTag<Method>();
        std::memcpy(key.method_.data(), &method, sizeof(Method));
        return key;
    }

    // Any callable registered under a target and a tag of the caller's choice.
    static CricketEventHandlerKey Tagged(const void* target, const void* tag) {
        CricketEventHandlerKey key;
        key.target_ = target;
        key.type_ = tag;
        return key;
    }

    bool operator==(const CricketEventHandlerKey&) const = default;

private:
    template <typename Method>
    static const void* TypeTag() {
        static const char tag = 0;
        return &tag;
    }

    const void* target_ = nullptr;
    const void* type_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

template <typename... Args>
class CricketEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribes target->method.
    template <typename Owner, typename Class, typename R, typename... Params>
    void Subscribe(Owner* target, R (Class::*method)(Params...)) {
        Class* self = target;
        Add(CricketEventHandlerKey::Of(self, method), [self, method](Args... args) { (self->*method)(args...); });
    }
    template <typename Owner, typename Class, typename R, typename... Params>
    void Unsubscribe(Owner* target, R (Class::*method)(Params...)) {
        Class* self = target;
        Remove(CricketEventHandlerKey::Of(self, method));
    }

    // Subscribes any callable under an explicit key.
    void Subscribe(CricketEventHandlerKey key, Handler handler) { Add(key, std::move(handler)); }
    void Unsubscribe(CricketEventHandlerKey key) { Remove(key); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot || snapshot->empty()) return;
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }

    std::size_t HandlerCount() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Entry {
        CricketEventHandlerKey key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    void Add(CricketEventHandlerKey key, Handler handler) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(Entry{key, std::move(handler)});
        list_ = std::move(next);
    }

    void Remove(CricketEventHandlerKey key) {
        if (!list_) return;
        for (std::size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};
