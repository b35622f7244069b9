/*
 * Keeps a process-wide table from method name to the classes that registered it, and calls such
 * methods on components. A call first resolves the name against the component's runtime type, then
 * checks the argument kind, then runs the method inside Guarded. SendMessage takes the same path
 * for each component of an active object. Problems go through a shared set of lines already
 * logged, so a call repeated every frame does not flood the log.
 */
#include "platform/object/Methods.h"

#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace platform {
namespace {

struct Registry {
    std::map<std::string, std::vector<std::unique_ptr<detail::MethodEntry>>, std::less<>> byName;
    std::set<std::string, std::less<>> logged;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // lives for the whole process
    return *registry;
}

const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// The only conversion is int to float: a float method takes 3, but an int method refuses 3.0. A
// kind of None on either side fits.
bool Fits(ArgKind method, const MethodArg& arg) {
    return method == ArgKind::None || arg.kind == ArgKind::None || method == arg.kind ||
           (method == ArgKind::Float && arg.kind == ArgKind::Int);
}

}  // namespace

namespace detail {

void LogMethodProblemOnce(const Component& target, std::string_view name, const char* problem) {
    std::string key = ClassName(target) + "." + std::string(name);
    const std::string line = key + " " + problem;
    // The whole line is the key, so a second, different problem with the same method is still
    // logged.
    if (!TheRegistry().logged.insert(line).second) return;
    LogWarning("engine", line);
}

}  // namespace detail

void Methods::Add(std::unique_ptr<detail::MethodEntry> entry) {
    auto& candidates = TheRegistry().byName[entry->name()];
    // The runtime type covers class, signature and argument kind but not the method pointer, so
    // one class keeps a single entry per name and signature.
    for (const auto& existing : candidates) {
        // Registering the same method again (tests, repeated start-up) keeps the first.
        if (typeid(*existing) == typeid(*entry)) return;
    }
    candidates.push_back(std::move(entry));
}

const detail::MethodEntry* Methods::Resolve(const Component& target, std::string_view name) {
    Registry& registry = TheRegistry();
    const auto found = registry.byName.find(name);
    if (found == registry.byName.end()) return nullptr;
    // An entry for the target's own class wins wherever it stands in the list; failing that, the
    // first accepted entry in registration order is used.
    const detail::MethodEntry* fallback = nullptr;
    for (const auto& candidate : found->second) {
        if (!candidate->Accepts(target)) continue;
        if (candidate->IsExactly(target)) return candidate.get();
        if (fallback == nullptr) fallback = candidate.get();
    }
    return fallback;
}

bool Methods::Call(Component& target, std::string_view name, const MethodArg& arg) {
    const detail::MethodEntry* method = Resolve(target, name);
    if (method == nullptr) {
        detail::LogMethodProblemOnce(target, name, "is not a registered method; the call is ignored");
        return false;
    }
    return Call(target, *method, arg);
}

bool Methods::Call(Component& target, const detail::MethodEntry& method, const MethodArg& arg) {
    if (!Fits(method.kind(), arg)) {
        const std::string problem = std::string("takes ") + KindName(method.kind()) + ", not " + KindName(arg.kind);
        detail::LogMethodProblemOnce(target, method.name(), problem.c_str());
        return false;
    }
    detail::Guarded(target, method.name().c_str(), [&] { method.Call(target, arg); });
    // True means the argument fitted and the method was started, not that it ran to its end.
    return true;
}

int SendMessage(GameObject& object, std::string_view name, const MethodArg& arg) {
    if (!object.activeInHierarchy()) return 0;
    int received = 0;
    // The count is asked again on each pass, so the bound follows a component list that a called
    // method changes. Components without the method are skipped silently, unlike in Call by name.
    for (int i = 0; i < object.componentCount(); ++i) {
        Component& component = *object.componentAt(i);
        const detail::MethodEntry* method = Methods::Resolve(component, name);
        if (method != nullptr && Methods::Call(component, *method, arg)) ++received;
    }
    return received;
}

}  // namespace platform
