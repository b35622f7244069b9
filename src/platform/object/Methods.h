// Methods callable by name: what delayed calls, animation events and scene-bound buttons use.
// Contract: a class registers each method once, with its argument kind (none, int, float, string), e.g.
//   Methods::Register<Loading>("HideLodingIndicator", &Loading::HideLodingIndicator);
// A name resolves on a component of the class or of a class derived from it. A call whose argument does
// not fit is logged once and skipped: a method without argument ignores the argument, a missing argument
// passes 0 / 0.0 / "", an int fits a float method. Registration normally happens at start-up; the
// registry is process-wide. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "platform/object/Component.h"

namespace platform {

enum class ArgKind : unsigned char { None, Int, Float, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;

    MethodArg() = default;
    MethodArg(int value) : kind(ArgKind::Int), intValue(value) {}
    MethodArg(float value) : kind(ArgKind::Float), floatValue(value) {}
    MethodArg(double value) : kind(ArgKind::Float), floatValue(static_cast<float>(value)) {}
    MethodArg(std::string value) : kind(ArgKind::String), stringValue(std::move(value)) {}
    MethodArg(const char* value) : kind(ArgKind::String), stringValue(value) {}
};

namespace detail {
// One registered method of one class.
class MethodEntry {
public:
    MethodEntry(std::string name, ArgKind kind) : name_(std::move(name)), kind_(kind) {}
    virtual ~MethodEntry() = default;
    const std::string& name() const { return name_; }
    ArgKind kind() const { return kind_; }
    virtual bool Accepts(const Component& target) const = 0;
    virtual bool IsExactly(const Component& target) const = 0;  // registered for the target's own class
    // `target` must be accepted; the argument already fits.
    virtual void Call(Component& target, const MethodArg& arg) const = 0;

private:
    std::string name_;
    ArgKind kind_;
};

template <class T, class Fn, ArgKind Kind>
class MethodOf final : public MethodEntry {
public:
    MethodOf(std::string name, Fn fn) : MethodEntry(std::move(name), Kind), fn_(fn) {}
    bool Accepts(const Component& target) const override { return dynamic_cast<const T*>(&target) != nullptr; }
    bool IsExactly(const Component& target) const override { return typeid(target) == typeid(T); }
    void Call(Component& target, const MethodArg& arg) const override {
        T& self = dynamic_cast<T&>(target);
        if constexpr (Kind == ArgKind::None) {
            (self.*fn_)();
        } else if constexpr (Kind == ArgKind::Int) {
            (self.*fn_)(arg.intValue);
        } else if constexpr (Kind == ArgKind::Float) {
            (self.*fn_)(arg.kind == ArgKind::Int ? static_cast<float>(arg.intValue) : arg.floatValue);
        } else {
            (self.*fn_)(arg.stringValue);
        }
    }

private:
    Fn fn_;
};
}  // namespace detail

class Methods {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::make_unique<detail::MethodOf<T, decltype(method), ArgKind::None>>(std::move(name), method));
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(int)) {
        Add(std::make_unique<detail::MethodOf<T, decltype(method), ArgKind::Int>>(std::move(name), method));
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(float)) {
        Add(std::make_unique<detail::MethodOf<T, decltype(method), ArgKind::Float>>(std::move(name), method));
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(std::string)) {
        Add(std::make_unique<detail::MethodOf<T, decltype(method), ArgKind::String>>(std::move(name), method));
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const std::string&)) {
        Add(std::make_unique<detail::MethodOf<T, decltype(method), ArgKind::String>>(std::move(name), method));
    }

    // The method `name` of the target's class (the most derived registration first), or null.
    static const detail::MethodEntry* Resolve(const Component& target, std::string_view name);
    // Calls it on the target; false (logged once per class and name) when unknown or the argument does
    // not fit. An exception from the method ends it with a log line.
    static bool Call(Component& target, std::string_view name, const MethodArg& arg = {});
    // Calls an already resolved method with the same argument rules.
    static bool Call(Component& target, const detail::MethodEntry& method, const MethodArg& arg = {});

private:
    static void Add(std::unique_ptr<detail::MethodEntry> entry);
};

// Calls `name` on every component of the object that has it (an inactive object receives nothing);
// returns how many received it.
int SendMessage(GameObject& object, std::string_view name, const MethodArg& arg = {});

}  // namespace platform
