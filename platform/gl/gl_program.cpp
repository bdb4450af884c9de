/*
 * Builds one shader program from two sources and a list of attribute names, deleting what it
 * created when a step fails. The constructor compiles both stages through Compile, fixes the
 * attribute locations, links, and throws engine::Error with the text from InfoLog on failure.
 */
#include "platform/gl/gl_program.h"

#include <GLES2/gl2.h>

#include "engine/core/errors.h"

namespace platform::gl {

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. One byte is kept even for an empty log, and
    // trailing zeros and newlines are trimmed below.
    std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}
}  // namespace

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<const char*> attributes)
    : name_(std::move(name)), attributeCount_(attributes.size()) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // The vertex shader is a bare name with no owner, so it is deleted by hand when the fragment
    // stage throws.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    GLuint location = 0;
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    for (const char* a : attributes) glBindAttribLocation(program_, location++, a);
    glLinkProgram(program_);
    // This only marks the shaders: being attached, they live until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log has to be read before its program is deleted. The destructor will not run after
        // this throw.
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        throw engine::Error("the " + name_ + " shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

unsigned GlProgram::Compile(unsigned type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw engine::Error("the " + name_ + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                    " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace platform::gl
