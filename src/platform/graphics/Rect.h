// Axis-aligned rectangle: minimum corner (x, y) and size (width, height); y grows upwards.
// Contract: a plain value type, any thread. A negative size is normalised by the reader that needs min/max.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    static constexpr Rect MinMax(glm::vec2 a, glm::vec2 b) {
        const float lx = a.x < b.x ? a.x : b.x;
        const float ly = a.y < b.y ? a.y : b.y;
        const float hx = a.x < b.x ? b.x : a.x;
        const float hy = a.y < b.y ? b.y : a.y;
        return {lx, ly, hx - lx, hy - ly};
    }
    // Edges included, so a tap on a button's border still hits it.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
