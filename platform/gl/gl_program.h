// GlProgram: one linked GLSL ES 1.00 shader program with its attribute and uniform locations
// looked up once. Compile and link failures are engine::Error with the driver's log, naming the
// program. Needs a current GL context; the program is deleted with the object.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace platform::gl {

class GlProgram {
  public:
    // Attributes are bound to locations 0, 1, 2 ... in the order given, before linking.
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource,
              std::initializer_list<const char*> attributes);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program_; }
    // The location of a uniform; -1 (ignored by glUniform*) when the program lacks it.
    int Uniform(const char* name) const;
    int attributeCount() const { return static_cast<int>(attributeCount_); }

  private:
    unsigned Compile(unsigned type, const char* source);

    std::string name_;
    unsigned program_ = 0;
    std::size_t attributeCount_ = 0;
};

}  // namespace platform::gl
