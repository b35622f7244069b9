/*
 * Compiles the two stages in turn and links them, keeping the program id only when all of it
 * succeeded. After a failure the id stays 0 and the error text holds the driver's log for the step
 * that failed. The setters write to whichever program is current, so Use() has to come before
 * them.
 */
#include "render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {

// Gives the shader's id, or 0 with `error` holding the stage and up to 1023 characters of log. A
// failed shader is deleted here, so only a nonzero result is left for the caller to delete.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error_);
    // Skipped once the vertex stage has failed, so error_ keeps that first log.
    const GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error_) : 0;
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error_ = std::string("link: ") + log;
        glDeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// A name the linked program does not use gives location -1, which GL silently ignores.
void ShaderProgram::Set(const char* name, const glm::mat4& m) const {
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* name, const glm::mat3& m) const {
    glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void ShaderProgram::Set(const char* name, const glm::vec4& v) const {
    glUniform4fv(Uniform(name), 1, glm::value_ptr(v));
}

void ShaderProgram::Set(const char* name, const glm::vec3& v) const {
    glUniform3fv(Uniform(name), 1, glm::value_ptr(v));
}

void ShaderProgram::Set(const char* name, float v) const {
    glUniform1f(Uniform(name), v);
}

void ShaderProgram::Set(const char* name, int v) const {
    glUniform1i(Uniform(name), v);
}

}  // namespace render
