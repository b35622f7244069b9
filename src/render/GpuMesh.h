// A mesh uploaded to the GPU (vertex array, vertex and index buffers), drawn as triangles.
// Contract: needs a current OpenGL 3.3 core context; main thread. Attribute locations: 0 position,
// 1 normal, 2 texture coordinate. A dynamic mesh can be filled again every frame (trails).
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "render/PrimitiveMesh.h"
#include "render/VertexArray.h"

namespace render {

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    // An empty mesh for geometry that changes every frame.
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices);
    void Draw() const;
    std::size_t indexCount() const { return buffers_.indexCount(); }

private:
    VertexArray buffers_;
    GLenum usage_ = GL_STATIC_DRAW;
};

}  // namespace render
