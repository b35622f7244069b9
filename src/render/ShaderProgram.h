// One linked OpenGL program made from vertex and fragment source, with uniforms looked up by name.
// Contract: needs a current OpenGL 3.3 core context; main thread. A program that fails to compile or link
// is not valid(): the reason is kept in error() and drawing with it draws nothing.
#pragma once

#include <string>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

namespace render {

class ShaderProgram {
public:
    ShaderProgram(const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    const std::string& error() const { return error_; }
    void Use() const { glUseProgram(program_); }

    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Set(const char* name, const glm::mat4& m) const;
    void Set(const char* name, const glm::mat3& m) const;
    void Set(const char* name, const glm::vec4& v) const;
    void Set(const char* name, const glm::vec3& v) const;
    void Set(const char* name, float v) const;
    void Set(const char* name, int v) const;

private:
    GLuint program_ = 0;
    std::string error_;
};

}  // namespace render
