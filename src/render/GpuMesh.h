// A mesh uploaded to the GPU (vertex array, vertex and index buffers), drawn as triangles.
// Contract: needs a current OpenGL 3.3 core context; main thread. Attribute locations: 0 position,
// 1 normal, 2 texture coordinate. A dynamic mesh can be filled again every frame (trails).
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "render/PrimitiveMesh.h"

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
    std::size_t indexCount() const { return indexCount_; }

private:
    void Create();
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLsizei indexCount_ = 0;
    GLenum usage_ = GL_STATIC_DRAW;
};

}  // namespace render
