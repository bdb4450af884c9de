// The built-in meshes a MeshRenderer draws, as geometry a backend uploads once: unit-sized,
// centred on the origin (the arrow lies flat in the XZ plane and points along +Z).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Fields;

enum class MeshId : uint8_t { Cube = 0, Sphere = 1, Cylinder = 2, Quad = 3, Arrow = 4 };
inline constexpr int kMeshCount = 5;

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// Generated on first use and kept for the program's life.
const MeshData& BuiltinMesh(MeshId id);
const char* MeshName(MeshId id);
// A mesh field in data, by name ("Cube", "Sphere", "Cylinder", "Quad", "Arrow").
void VisitField(Fields& f, MeshId& id);

}  // namespace engine
