/*
 * Keeps a table from names to behaviour factories; registering a name again replaces its factory,
 * and an unknown name yields an empty one.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include <map>

namespace platform {

namespace {

// Built on first use, so static initialisers elsewhere can register.
std::map<std::string, StateBehaviourFactory, std::less<>>& Factories() {
    static std::map<std::string, StateBehaviourFactory, std::less<>> factories;
    return factories;
}

}  // namespace

void RegisterStateBehaviour(std::string name, StateBehaviourFactory factory) {
    Factories().insert_or_assign(std::move(name), std::move(factory));
}

StateBehaviourFactory FindStateBehaviour(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? StateBehaviourFactory{} : it->second;
}

}  // namespace platform
