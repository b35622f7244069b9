#include "render/MeshBatch.h"

#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace render {

MeshBatch::MeshBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

MeshBatch::~MeshBatch() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void MeshBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

void MeshBatch::Add(const MeshData& shape, const glm::mat4& model, const glm::vec4& color) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring matrix turns the faces inside out: keep them wound outwards.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.f;
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const MeshVertex& v : shape.vertices) {
        glm::vec3 n = normalMatrix * v.normal;
        const float length = glm::length(n);
        if (length > 1e-12f) n /= length;
        vertices_.push_back({glm::vec3(model * glm::vec4(v.position, 1.f)), n, color});
    }
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
        indices_.push_back(base + shape.indices[i]);
        indices_.push_back(base + shape.indices[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + shape.indices[mirrored ? i + 1 : i + 2]);
    }
}

void MeshBatch::Upload() {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    uploaded_ = indices_.size();
}

void MeshBatch::Draw() const {
    if (uploaded_ == 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(uploaded_), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace render
