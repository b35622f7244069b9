// Cross-object references that know when their target is gone.
// Contract: every scene object and component is an `Object` with a slot and a generation; a `Handle<T>`
// remembers both and reads as empty (null) once the target has been destroyed (at the end of the frame
// of its Destroy). Reading through `->` or `*` of an empty handle throws `MissingReference`, which ends
// the one callback or routine that did it with a log line. Main thread only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// Thrown when code reads through a handle whose target was destroyed (or was never set).
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
// Generation per slot; a slot's generation changes when its object dies. Never freed (handles may
// outlive every engine).
inline std::vector<std::uint32_t>* gSlotGenerations = nullptr;

inline bool SlotAlive(std::uint32_t slot, std::uint32_t generation) {
    return gSlotGenerations != nullptr && slot < gSlotGenerations->size() && (*gSlotGenerations)[slot] == generation;
}
[[noreturn]] void ThrowMissingReference(const char* typeName);
}  // namespace detail

// Base of everything a handle can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target != nullptr) {
            slot_ = static_cast<const Object*>(target)->slot();
            generation_ = static_cast<const Object*>(target)->generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The target, or null once it has been destroyed.
    T* get() const { return ptr_ != nullptr && detail::SlotAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return Require(); }
    T& operator*() const { return *Require(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { ptr_ = nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* Require() const {
        T* p = get();
        if (p == nullptr) detail::ThrowMissingReference(typeid(T).name());
        return p;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace platform
