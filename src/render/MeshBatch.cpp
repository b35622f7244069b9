/*
 * Collects shapes in CPU arrays, already moved to world space, and draws them as one mesh. The
 * order is Clear, any number of Add, one Upload, then Draw as often as wanted; Draw shows what was
 * last uploaded, not what was added since.
 */
#include "render/MeshBatch.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace render {

MeshBatch::MeshBatch()
    : buffers_(sizeof(Vertex), {
                                   {0, 3, offsetof(Vertex, position)},
                                   {1, 3, offsetof(Vertex, normal)},
                                   {3, 4, offsetof(Vertex, color)},
                               }) {}

MeshBatch::~MeshBatch() = default;

void MeshBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshBatch::Add(const MeshData& shape, const glm::mat4& model, const glm::vec4& color) {
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling; it
    // changes their length, so they are normalised below.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring matrix turns the faces inside out: keep them wound outwards.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    // Each shape's indices count from 0, so they are shifted by the vertices already in the batch.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : shape.vertices) {
        glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        if (length > 1e-12f) n /= length;
        vertices_.push_back({glm::vec3(model * glm::vec4(v.position, 1.f)), n, color});
    }
    // Swapping the last two indices of a mirrored triangle reverses its winding. Leftover indices
    // that make no full triangle are dropped.
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        indices_.push_back(base + shape.indices[i]);
        indices_.push_back(base + shape.indices[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + shape.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshBatch::Upload() {
    buffers_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex), indices_.data(), indices_.size(),
                    GL_DYNAMIC_DRAW);
}

void MeshBatch::Draw() const {
    buffers_.Draw();
}

}  // namespace render
