// The shapes every world object is drawn with, made on the CPU once: vertices with normals and texture
// coordinates, and triangle indices. Sizes follow the usual engine conventions the scenes are built for:
// cube 1 m on each side, sphere 1 m across, cylinder and capsule 2 m tall and 1 m across (along y), plane
// 10 x 10 m on x-z facing +y, quad 1 x 1 m on x-y facing -z; all centred on their object's origin.
// Contract: pure functions, any thread.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshRenderer.h"

namespace render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
};

// `coarse`: the round shapes with fewer facets, for things small on the screen.
MeshData MakePrimitive(platform::PrimitiveKind kind, bool coarse = false);

// Every kind, in enumeration order (for building all meshes at once).
inline constexpr platform::PrimitiveKind kAllPrimitives[] = {
    platform::PrimitiveKind::Cube,    platform::PrimitiveKind::Sphere, platform::PrimitiveKind::Cylinder,
    platform::PrimitiveKind::Capsule, platform::PrimitiveKind::Plane,  platform::PrimitiveKind::Quad};

}  // namespace render
