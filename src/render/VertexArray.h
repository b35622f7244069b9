// One vertex array with its vertex and index buffers: the GL objects behind every mesh the renderer draws.
// The vertex layout is given once as a stride and a list of float attributes; what is uploaded is drawn as
// indexed triangles.
// Contract: needs a current OpenGL 3.3 core context; main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include <epoxy/gl.h>

namespace render {

class VertexArray {
public:
    struct Attribute {
        GLuint location;
        GLint floats;        // how many floats the attribute has
        std::size_t offset;  // where it starts within a vertex
    };

    VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes);
    ~VertexArray();
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    // Replaces the buffers' contents: `vertexBytes` bytes of vertices and `indexCount` triangle indices.
    void Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount,
                GLenum usage);
    void Draw() const;
    std::size_t indexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    std::size_t indexCount_ = 0;
};

}  // namespace render
