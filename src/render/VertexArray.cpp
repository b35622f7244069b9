/*
 * The constructor records the attribute layout and the index buffer in the vertex array once, so
 * uploading only replaces buffer contents and drawing only binds the array. Nothing is drawn until
 * an upload has given a nonzero index count.
 */
#include "render/VertexArray.h"

namespace render {

VertexArray::VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // This binding is stored in the vertex array, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        // Ties the attribute to the buffer now bound as GL_ARRAY_BUFFER; the offset travels as a
        // pointer but counts bytes.
        glVertexAttribPointer(a.location, a.floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
}

VertexArray::~VertexArray() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void VertexArray::Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                         std::size_t indexCount, GLenum usage) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices, usage);
    glBindVertexArray(0);
    indexCount_ = indexCount;
}

void VertexArray::Draw() const {
    if (indexCount_ == 0) return;
    glBindVertexArray(vao_);
    // Null means the start of the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace render
