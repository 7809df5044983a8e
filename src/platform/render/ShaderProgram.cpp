/*
 * Builds a GL program in two steps, compiling each stage and then linking, and wraps the calls
 * that use it. The first step that fails writes its log to the error string and leaves the program
 * name at 0, which is what marks it invalid. The setters act on whichever program is current, so
 * Use() has to come first.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform {

static std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating null and is 0 when there is no log; one zeroed char at
    // least keeps the result a valid empty string.
    std::vector<char> text(size_t(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

static GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // The fragment stage is skipped after a vertex failure, so the error keeps the vertex log.
    GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (vertex && fragment) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            error = "link: " + InfoLog(program_, true);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted itself, so the names
    // can be released here. GL ignores 0, which covers a stage that failed or was skipped.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(program_);
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}
int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
void ShaderProgram::Set(int location, const glm::mat4& m) const {
    // No transpose is needed: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(int location, const glm::vec4& v) const {
    glUniform4fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, const glm::vec2& v) const {
    glUniform2f(location, v.x, v.y);
}
void ShaderProgram::Set(int location, const glm::vec3& v) const {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void ShaderProgram::Set(int location, float f) const {
    glUniform1f(location, f);
}
void ShaderProgram::Set(int location, int i) const {
    glUniform1i(location, i);
}

} // namespace platform
