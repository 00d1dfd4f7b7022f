/*
 * Builds a GL program from two shader sources, turning the driver's compile and link status into
 * exceptions that carry its log. It needs a current GL context, and the caller owns the returned
 * program.
 */
#include "app/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <array>
#include <stdexcept>
#include <string>

namespace App::Desktop {
namespace {

unsigned Compile(GLenum kind, const char* source, const char* what) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        // The log has to be read before this, as deleting the shader discards it.
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the ") + what + " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, const char* what) {
    unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    unsigned fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    } catch (...) {
        // The vertex shader already exists when the fragment shader fails, so it is freed before
        // the exception travels on.
        glDeleteShader(vs);
        throw;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is just marked for deletion here; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("the ") + what + " shaders do not link: " + log.data());
    }
    return program;
}

}  // namespace App::Desktop
