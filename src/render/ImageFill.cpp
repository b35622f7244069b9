/*
 * Turns a fill amount into a triangle list in the unit square. Horizontal and vertical fills
 * become one rectangle, a partial radial fill becomes a fan around the centre built by Radial, and
 * an image that is not of the Filled type gives the whole square.
 */
#include "render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;

// Two triangles, both counter-clockwise when lo is the lower left corner.
void AddRect(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
    out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the unit square.
glm::vec2 EdgePoint(float angle) {
    // The larger component of the direction meets its side first. At 45 degrees both are 0.707,
    // reach is 0.707 and the point is the corner (1, 1).
    const glm::vec2 dir{std::cos(angle), std::sin(angle)};
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return glm::vec2(0.5f) + dir * reach;
}

// Walks the rim from the origin's side and joins each pair of rim points to the centre. Origin 0,
// clockwise, amount 0.25 starts at (0.5, 0), passes the corner (0, 0) and ends at (0, 0.5): two
// triangles covering a quarter of the square.
std::vector<glm::vec2> Radial(int origin, bool clockwise, float amount) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left.
    constexpr float kStart[] = {-0.5f * kPi, 0.f, 0.5f * kPi, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.f * kPi;
    const float sign = clockwise ? -1.f : 1.f;

    std::vector<glm::vec2> rim{EdgePoint(start)};
    // The square's corners the sweep passes, in the order it passes them.
    std::vector<float> corners;
    for (int k = 0; k < 4; ++k) {
        const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
        float offset = std::fmod(sign * (corner - start), 2.f * kPi);
        if (offset < 0.f) offset += 2.f * kPi;
        // Offsets are measured in the direction of the sweep, so sorting them gives the order of
        // passing. Without the corners, the triangles would cut straight across them.
        if (offset > 0.f && offset < sweep) corners.push_back(offset);
    }
    std::sort(corners.begin(), corners.end());
    for (const float offset : corners) rim.push_back(EdgePoint(start + sign * offset));
    rim.push_back(EdgePoint(start + sign * sweep));

    std::vector<glm::vec2> out;
    const glm::vec2 centre(0.5f);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {centre, rim[i], rim[i + 1]});
    return out;
}

}  // namespace

std::vector<glm::vec2> FilledShape(platform::Image::FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<glm::vec2> out;
    // Written as a negation so that NaN gives no triangles either.
    if (!(amount > 0.f)) return out;
    const float a = std::min(amount, 1.f);
    switch (method) {
        case platform::Image::FillMethod::Horizontal:
            if (origin == 1)
                AddRect(out, {1.f - a, 0.f}, {1.f, 1.f});
            else
                AddRect(out, {0.f, 0.f}, {a, 1.f});
            break;
        case platform::Image::FillMethod::Vertical:
            if (origin == 1)
                AddRect(out, {0.f, 1.f - a}, {1.f, 1.f});
            else
                AddRect(out, {0.f, 0.f}, {1.f, a});
            break;
        case platform::Image::FillMethod::Radial360:
            if (a >= 1.f)
                AddRect(out, {0.f, 0.f}, {1.f, 1.f});
            else
                out = Radial(origin, clockwise, a);
            break;
    }
    return out;
}

std::vector<glm::vec2> FilledShape(const platform::Image& image) {
    if (image.type != platform::Image::Type::Filled) {
        std::vector<glm::vec2> whole;
        AddRect(whole, {0.f, 0.f}, {1.f, 1.f});
        return whole;
    }
    return FilledShape(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
}

}  // namespace render
