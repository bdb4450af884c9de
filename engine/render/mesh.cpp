/*
 * Builds the geometry of the five built-in shapes in code and hands it out by id. The builders
 * append to plain vertex lists, and AddQuad serves the shapes made of flat rectangles. BuiltinMesh
 * runs all five builders on its first call and afterwards returns references into that one table.
 * The table, the two name lists and the MeshId values must keep the same order, since an id is
 * used directly as an index.
 */
#include "engine/render/mesh.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/assets/fields.h"

namespace engine {

namespace {

// The corners run around the rectangle, starting where the picture's (0, 0) lies. All four share
// the normal n, so neighbouring faces do not share vertices and edges stay sharp.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Taken before the corners are pushed, so it is the index of a. For the cube's second face it
    // is 4, and the indices become 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<uint16_t>(m.positions.size());
    for (Vec3 p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
    }
    for (Vec2 uv : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) m.uvs.push_back(uv);
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

MeshData MakeCube() {
    MeshData m;
    const float h = 0.5f;
    // Each face's corners counter-clockwise seen from outside.
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    return m;
}

// A grid of 13 rows by 25 columns, 325 vertices, well within 16-bit indices. The last column
// repeats the first one's positions with u = 1 instead of 0, so that the picture does not run
// backwards across the seam.
MeshData MakeSphere() {
    MeshData m;
    const int rings = 12, segments = 24;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float theta = v * pi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float phi = u * 2 * pi;
            // With theta from 0 to pi the rows go from the top pole to the bottom one. The vector
            // has length 1, so it serves as the normal, and half of it as the position.
            Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
            m.positions.push_back(n * 0.5f);
            m.normals.push_back(n);
            m.uvs.push_back({u, 1 - v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a is a vertex and b the one straight below it in the next row, 25 further on: r = 1,
            // s = 2 gives a = 27 and b = 52. In the first and last row of cells one triangle of
            // the two has no area, because a whole row of vertices lies on the pole.
            const auto a = static_cast<uint16_t>(r * (segments + 1) + s);
            const auto b = static_cast<uint16_t>(a + segments + 1);
            for (uint16_t i : {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                               static_cast<uint16_t>(b + 1), b})
                m.indices.push_back(i);
        }
    return m;
}

MeshData MakeCylinder() {
    // Height 2, radius 0.5, as the engines this game was designed for build it.
    MeshData m;
    const int segments = 24;
    const float pi = std::numbers::pi_v<float>;
    for (int s = 0; s < segments; ++s) {
        const float a0 = 2 * pi * s / segments, a1 = 2 * pi * (s + 1) / segments;
        const Vec3 p0{0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)},
            p1{0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)};
        // The points lie 0.5 from the axis, so doubling them gives unit normals. Neighbouring
        // segments get the same normal at their shared edge, which makes the side look round.
        const Vec3 n0 = p0 * 2.f, n1 = p1 * 2.f;
        const auto base = static_cast<uint16_t>(m.positions.size());
        m.positions.insert(m.positions.end(), {p0 + Vec3{0, -1, 0}, p1 + Vec3{0, -1, 0},
                                               p1 + Vec3{0, 1, 0}, p0 + Vec3{0, 1, 0}});
        m.normals.insert(m.normals.end(), {n0, n1, n1, n0});
        m.uvs.insert(m.uvs.end(), {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}});
        for (uint16_t i : {0, 3, 2, 0, 2, 1}) m.indices.push_back(static_cast<uint16_t>(base + i));
        // Caps.
        for (float y : {1.f, -1.f}) {
            // Cap corners are added again rather than shared with the side, because their normals
            // point along Y. A segment therefore adds 10 vertices, 240 in all.
            const auto c = static_cast<uint16_t>(m.positions.size());
            m.positions.insert(m.positions.end(),
                               {Vec3{0, y, 0}, p0 + Vec3{0, y, 0}, p1 + Vec3{0, y, 0}});
            m.normals.insert(m.normals.end(), 3, Vec3{0, y, 0});
            m.uvs.insert(m.uvs.end(), {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 0}});
            // Seen from below, p0 to p1 turns the other way, so the two caps need opposite index
            // orders to face outward.
            if (y > 0) {
                m.indices.insert(m.indices.end(),
                                 {c, static_cast<uint16_t>(c + 2), static_cast<uint16_t>(c + 1)});
            } else {
                m.indices.insert(m.indices.end(),
                                 {c, static_cast<uint16_t>(c + 1), static_cast<uint16_t>(c + 2)});
            }
        }
    }
    return m;
}

MeshData MakeQuad() {
    MeshData m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

MeshData MakeArrow() {
    // A flat arrow on the ground: a shaft and a head, facing up (+Y), pointing along +Z.
    MeshData m;
    const Vec3 up{0, 1, 0};
    const std::array<Vec3, 7> p = {Vec3{-0.15f, 0, -0.5f}, Vec3{0.15f, 0, -0.5f},
                                   Vec3{0.15f, 0, 0.05f},  Vec3{-0.15f, 0, 0.05f},
                                   Vec3{-0.4f, 0, 0.05f},  Vec3{0.4f, 0, 0.05f},
                                   Vec3{0, 0, 0.5f}};
    for (const Vec3& v : p) {
        m.positions.push_back(v);
        m.normals.push_back(up);
        // The shape lies within -0.5 to 0.5 on X and Z, so adding 0.5 maps it into the picture:
        // the tip (0, 0.5) gets (0.5, 1).
        m.uvs.push_back({v.x + 0.5f, v.z + 0.5f});
    }
    // Two triangles for the shaft and one for the head, which meet at z = 0.05.
    m.indices = {0, 3, 2, 0, 2, 1, 4, 6, 5};
    return m;
}

}  // namespace

const MeshData& BuiltinMesh(MeshId id) {
    // The initialisation of a local static runs once, even when threads race to the first call.
    // The id is not checked, so it must be a MeshId enumerator.
    static const std::array<MeshData, kMeshCount> meshes = {
        MakeCube(), MakeSphere(), MakeCylinder(), MakeQuad(), MakeArrow()};
    return meshes[static_cast<int>(id)];
}

const char* MeshName(MeshId id) {
    static const char* names[] = {"Cube", "Sphere", "Cylinder", "Quad", "Arrow"};
    return names[static_cast<int>(id)];
}

void VisitField(Fields& f, MeshId& id) {
    static constexpr EnumName kNames[] = {
        {"Cube", 0}, {"Sphere", 1}, {"Cylinder", 2}, {"Quad", 3}, {"Arrow", 4}};
    // EnumValue works on an int, so the id goes through one and is written back whether or not the
    // call changed it.
    int v = static_cast<int>(id);
    f.EnumValue(v, kNames);
    id = static_cast<MeshId>(v);
}

}  // namespace engine
