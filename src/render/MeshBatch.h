// Many primitives merged into one mesh drawn with a single call: each shape is added with its world matrix
// and colour, its vertices are moved into world space on the CPU and carry their colour (attribute 3), so
// the whole batch needs neither a model matrix nor a colour uniform. The renderer keeps one batch of the
// world's still shapes, rebuilt only when one of them changes, and one filled again every frame for what moves.
// Contract: needs a current OpenGL 3.3 core context for Upload and Draw; main thread. Attribute locations as
// GpuMesh's (0 position, 1 normal, 2 texture coordinate) plus 3 colour.
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "render/PrimitiveMesh.h"
#include "render/VertexArray.h"

namespace render {

class MeshBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec4 color;
    };

    MeshBatch();
    ~MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    void Clear();
    // Adds `shape` placed by `model` in `color`.
    void Add(const MeshData& shape, const glm::mat4& model, const glm::vec4& color);
    // Sends what was added to the GPU (once after the adds, before drawing).
    void Upload();
    void Draw() const;
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return buffers_.indexCount() / 3; }

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    VertexArray buffers_;
};

}  // namespace render
