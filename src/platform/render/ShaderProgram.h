#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace platform {

// A linked GLSL ES 3.00 program made from a vertex and a fragment source.
// Attribute locations are fixed in the sources (layout(location = N)).
class ShaderProgram {
public:
    // Compiles and links; on failure the program is invalid and error holds the compiler's log.
    ShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Valid() const { return program_ != 0; }
    // Makes this the program that draws.
    void Use() const;
    // Location of a uniform, -1 when the program has none of that name.
    int Uniform(const char* name) const;
    // Sets a uniform of this program, which must be in use.
    void Set(int location, const glm::mat4& m) const;
    void Set(int location, const glm::vec4& v) const;
    void Set(int location, const glm::vec3& v) const;
    void Set(int location, const glm::vec2& v) const;
    void Set(int location, float f) const;
    void Set(int location, int i) const;

private:
    unsigned program_ = 0;
};

} // namespace platform
