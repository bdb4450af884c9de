// StateHash: a 64-bit FNV-1a hash of the scene tree (names, active flags, local positions and
// rotations, in hierarchy order), so two runs can be compared by one number. It reads the bits of
// the floats, so it only matches where the arithmetic was the same; it allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Engine;
class SceneObject;

class StateHash {
  public:
    void Add(const void* data, std::size_t n);
    // The object and its subtree.
    void Add(const SceneObject& o);
    uint64_t value() const { return h_; }

    // Every root of `engine`, in order.
    static uint64_t Of(const Engine& engine);

  private:
    uint64_t h_ = 1469598103934665603ULL;
};

}  // namespace engine
