/*
 * Holds a MeshVertex array and its triangle indices in a VertexArray, filled once from MeshData or
 * refilled through Upload.
 */
#include "render/GpuMesh.h"

#include <cstddef>

namespace render {
namespace {

// Each entry is the attribute location, the number of floats and the byte offset; the locations
// must match the shaders' inputs.
constexpr std::initializer_list<VertexArray::Attribute> kLayout = {
    {0, 3, offsetof(MeshVertex, position)},
    {1, 3, offsetof(MeshVertex, normal)},
    {2, 2, offsetof(MeshVertex, uv)},
};

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : buffers_(sizeof(MeshVertex), kLayout) {
    Upload(data.vertices, data.indices);
}

GpuMesh::GpuMesh() : buffers_(sizeof(MeshVertex), kLayout), usage_(GL_DYNAMIC_DRAW) {}

GpuMesh::~GpuMesh() = default;

void GpuMesh::Upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    buffers_.Upload(vertices.data(), vertices.size() * sizeof(MeshVertex), indices.data(), indices.size(), usage_);
}

void GpuMesh::Draw() const {
    buffers_.Draw();
}

}  // namespace render
