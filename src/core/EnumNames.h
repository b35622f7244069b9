// Name <-> value tables for the game's enumerations whose member names travel on the wire, show on screen or
// match object names. Each enumeration specialises EnumTable with its members in declaration order.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/object/Assert.h"

namespace Halvex::Cricket::Engine {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised per enumeration: `static constexpr std::array<EnumEntry<E>, N> entries`.
template <typename E>
struct EnumTable;

// The member name of a value; a value outside the enumeration is a programmer mistake.
template <typename E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTable<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    PLATFORM_ASSERT(false, "EnumName: value is not a member of its enumeration");
    return {};
}

// The member with exactly this name (letter case matters), or nothing.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTable<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// The member with this integer value (values arrive as integers in messages), or nothing.
template <typename E>
constexpr std::optional<E> EnumFromValue(long long value) {
    for (const auto& entry : EnumTable<E>::entries) {
        if (static_cast<long long>(entry.value) == value) return entry.value;
    }
    return std::nullopt;
}

template <typename E>
constexpr int EnumValue(E value) {
    return static_cast<int>(value);
}

}  // namespace Halvex::Cricket::Engine
