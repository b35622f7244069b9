/*
 * Builds the vertices and indices of the basic shapes in their own local space, centred on the
 * origin. MakePrimitive picks the level of detail and the shape's builder; flat faces go through
 * AddQuad, round sides through AddRevolution and the cylinder's ends through AddDisc. These
 * helpers append to a mesh the builder owns and offset their indices by the vertices already
 * there, so one shape can be put together from several pieces. Triangles are wound to agree with
 * their outward normals.
 */
#include "render/PrimitiveMesh.h"

#include <cmath>

namespace render {

namespace {

constexpr float kPi = 3.14159265358979f;
struct Detail {
    int segments;  // around the y axis
    int rings;     // pole to pole of a sphere
};
// Fine shapes turn 15 degrees per segment, coarse ones 36. Keep the ring counts even: Capsule
// gives half of them to each hemisphere by integer division.
constexpr Detail kFine{24, 12};
constexpr Detail kCoarse{10, 6};

// Corners must run counter-clockwise as seen from the side the normal points to, since the
// triangles a-b-c and a-c-d take their winding from that order. The four vertices are not shared
// with other quads, which keeps a cube's edges hard.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, {0.f, 0.f}});
    mesh.vertices.push_back({b, normal, {1.f, 0.f}});
    mesh.vertices.push_back({c, normal, {1.f, 1.f}});
    mesh.vertices.push_back({d, normal, {0.f, 1.f}});
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    // One face per axis direction; every triangle is wound so that (b - a) x (c - a) points outwards.
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return mesh;
}

// A surface of revolution about y: `profile` gives (radius, y) for t in 0..1 from bottom to top, and its
// outward unit normal in the (r, y) plane.
template <class Profile>
void AddRevolution(MeshData& mesh, int steps, int segments, Profile profile) {
    // Taken before any vertex is added, so the new indices skip the pieces already in the mesh.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const auto [radius, y, nr, ny] = profile(t);
        // Runs one past the last segment: the closing column repeats the first one's position but
        // has u = 1 instead of 0, so a texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = u * 2.f * kPi;
            const float cx = std::cos(angle);
            const float cz = std::sin(angle);
            mesh.vertices.push_back({{radius * cx, y, radius * cz}, {nr * cx, ny, nr * cz}, {u, t}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < steps; ++i) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // b lies one ring above a, and a + 1 one segment on towards +z at angle 0; up cross +z
            // gives +x, so the triangles face outwards as long as the profile climbs from bottom
            // to top.
            for (const std::uint32_t v : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(v);
        }
    }
}

struct ProfilePoint {
    float radius, y, nr, ny;
};

MeshData Sphere(Detail detail) {
    MeshData mesh;
    AddRevolution(mesh, detail.rings, detail.segments, [](float t) {
        // At a pole the radius shrinks to about zero, so the ring collapses to a point and half of
        // the triangles next to it have practically no area.
        const float polar = kPi * (1.f - t);  // bottom pole to top pole
        const float r = std::sin(polar);
        const float y = std::cos(polar);
        return ProfilePoint{0.5f * r, 0.5f * y, r, y};
    });
    return mesh;
}

void AddDisc(MeshData& mesh, float y, float radius, float ny, int segments) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0.f, y, 0.f}, {0.f, ny, 0.f}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
        const float cx = std::cos(angle);
        const float cz = std::sin(angle);
        mesh.vertices.push_back({{radius * cx, y, radius * cz}, {0.f, ny, 0.f}, {0.5f + 0.5f * cx, 0.5f + 0.5f * cz}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
        // Wound to face the way the disc's normal points.
        if (ny > 0.f) {
            for (const std::uint32_t v : {centre, a + 1, a}) mesh.indices.push_back(v);
        } else {
            for (const std::uint32_t v : {centre, a, a + 1}) mesh.indices.push_back(v);
        }
    }
}

MeshData Cylinder(Detail detail) {
    MeshData mesh;
    AddRevolution(mesh, 1, detail.segments, [](float t) { return ProfilePoint{0.5f, -1.f + 2.f * t, 1.f, 0.f}; });
    // The caps bring their own rim vertices because their normals point along y while the side's
    // point outwards; sharing them would round the edge's shading.
    AddDisc(mesh, 1.f, 0.5f, 1.f, detail.segments);
    AddDisc(mesh, -1.f, 0.5f, -1.f, detail.segments);
    return mesh;
}

MeshData Capsule(Detail detail) {
    MeshData mesh;
    // Bottom hemisphere, straight side, top hemisphere: radius 0.5, total height 2.
    AddRevolution(mesh, detail.rings / 2, detail.segments, [](float t) {
        // t = 0 gives y = -1 and t = 1 gives y = -0.5, where the straight side begins. Each of the
        // three sections restarts its v at 0, so a texture repeats along the height.
        const float polar = kPi * (1.f - 0.5f * t);
        const float r = std::sin(polar);
        const float y = std::cos(polar);
        return ProfilePoint{0.5f * r, -0.5f + 0.5f * y, r, y};
    });
    AddRevolution(mesh, 1, detail.segments, [](float t) { return ProfilePoint{0.5f, -0.5f + t, 1.f, 0.f}; });
    AddRevolution(mesh, detail.rings / 2, detail.segments, [](float t) {
        const float polar = kPi * (0.5f - 0.5f * t);
        const float r = std::sin(polar);
        const float y = std::cos(polar);
        return ProfilePoint{0.5f * r, 0.5f + 0.5f * y, r, y};
    });
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    // A single face, 10 by 10 units, wound to face up.
    AddQuad(mesh, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}, {-5.f, 0.f, -5.f}, {0, 1, 0});
    // Pictures lie with u along +x and v along +z.
    for (MeshVertex& v : mesh.vertices) v.uv = {v.position.x / 10.f + 0.5f, v.position.z / 10.f + 0.5f};
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddQuad(mesh, {0.5f, -0.5f, 0.f}, {-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0, 0, -1});
    // Seen from its front (from -z), the picture is upright and unmirrored.
    for (MeshVertex& v : mesh.vertices) v.uv = {v.position.x + 0.5f, v.position.y + 0.5f};
    return mesh;
}

}  // namespace

// Builds a new mesh on each call; `coarse` changes only the sphere, cylinder and capsule.
MeshData MakePrimitive(platform::PrimitiveKind kind, bool coarse) {
    const Detail detail = coarse ? kCoarse : kFine;
    switch (kind) {
        case platform::PrimitiveKind::Cube:
            return Cube();
        case platform::PrimitiveKind::Sphere:
            return Sphere(detail);
        case platform::PrimitiveKind::Cylinder:
            return Cylinder(detail);
        case platform::PrimitiveKind::Capsule:
            return Capsule(detail);
        case platform::PrimitiveKind::Plane:
            return Plane();
        case platform::PrimitiveKind::Quad:
            return Quad();
    }
    // Reached only by a value outside the cases above, which gets a cube rather than an empty
    // mesh.
    return Cube();
}

}  // namespace render
