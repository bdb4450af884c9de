// GlRenderer: draws a frame's draw list with GL ES 2 (desktop and WebGL 1).
// In order: the shaders and small helpers (falloff texture, mesh attributes); construction,
// destruction and mesh upload; building the frame's quads (shadows, particles, canvases); drawing
// (the frame, scissor rectangles, batches).
#include "platform/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/render/mesh.h"

namespace platform::gl {

namespace {

// Quads per draw call: 4 vertices each must stay addressable by 16-bit indices.
constexpr uint32_t kMaxQuadsPerDraw = 8192;
// At 60 frames a second this is once every two seconds.
constexpr int kTextureCollectInterval = 120;  // frames

// v_height is taken before the world transform, so the darkening in the fragment shader follows
// the mesh's own lower part, whatever the object's place, turn or scale. The attribute names must
// match the list given in the constructor, whose order SetMeshAttributes relies on.
const char* const kMeshVertex = R"(
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_uv;
uniform mat4 u_mvp;
uniform mat3 u_normalMatrix;
varying vec3 v_normal;
varying vec2 v_uv;
varying float v_height;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv;
    v_height = a_position.y;
    gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Half-Lambert (squared) key light over a sky/ground ambient, a faint rim towards the camera so
// silhouettes separate from the floor, and slightly darker lower parts (cheap contact occlusion).
const char* const kMeshFragment = R"(
precision mediump float;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_viewDir;
uniform sampler2D u_texture;
varying vec3 v_normal;
varying vec2 v_uv;
varying float v_height;
void main() {
    vec3 n = normalize(v_normal);
    float wrap = dot(n, u_toLight) * 0.5 + 0.5;
    vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - clamp(dot(n, -u_viewDir), 0.0, 1.0), 3.0) * 0.2;
    float contact = mix(0.8, 1.0, smoothstep(-0.5, 0.2, v_height));
    vec4 base = u_color * texture2D(u_texture, v_uv);
    vec3 light = (ambient + u_lightColor * (wrap * wrap)) * contact + u_lightColor * rim;
    gl_FragColor = vec4(base.rgb * light + u_emission, base.a);
}
)";

// The corners arrive already placed, in world units or in screen units, so one matrix serves a
// whole range of batches: the camera's for shadows, particles and world quads, the screen
// projection for canvases.
const char* const kQuadVertex = R"(
attribute vec3 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
uniform mat4 u_viewProjection;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Coverage textures (glyphs, soft dots) tint white by the vertex colour; pictures multiply it.
const char* const kQuadFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaTexture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    vec4 t = texture2D(u_texture, v_uv);
    gl_FragColor = mix(t, vec4(1.0, 1.0, 1.0, t.a), u_alphaTexture) * v_color;
}
)";

// Rounds to the nearest step and clamps what lies outside 0 .. 1: 0.5 gives 128, and 1.7 gives
// 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A 64x64 coverage texture from a falloff over the distance from the centre (0 centre, 1 edge).
template <class F>
std::shared_ptr<engine::Texture> MakeFalloff(const char* name, int exponent, F falloff) {
    constexpr int n = 64;
    auto t = std::make_shared<engine::Texture>(name, n, n, engine::TextureFormat::Alpha8);
    auto& px = t->MutablePixels();
    px.resize(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distances are measured at pixel centres, so the picture is symmetric: columns 0 and
            // 63 both give 0.984.
            const float u = std::abs((static_cast<float>(x) + 0.5f) / n * 2 - 1);
            const float v = std::abs((static_cast<float>(y) + 0.5f) / n * 2 - 1);
            const float e = static_cast<float>(exponent);
            // The exponent sets the outline: 2 gives a circle, 3 a square with rounded corners. In
            // the texture's corners r goes above 1 (about 1.39 for exponent 2), so the falloff
            // must accept such values.
            const float r = std::pow(std::pow(u, e) + std::pow(v, e), 1.f / e);
            px[static_cast<std::size_t>(y * n + x)] = ToByte(falloff(r));
        }
    return t;
}

// Rises from 0 at e0 to 1 at e1 with flat ends; the two must differ. For 0.6, 1 and x = 0.8, t is
// 0.5 and so is the result.
float SmoothStep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Matrices are stored column by column, so column c starts at element c * 4. For a world matrix,
// columns 0 to 2 are the object's axes with their scale; the fourth row is left out.
engine::Vec3 Column(const engine::Matrix4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Describes the layout UploadMeshes writes: 32 bytes a vertex, with position at 0, normal at 12
// and texture coordinates at 24. The offsets refer to the buffer bound to GL_ARRAY_BUFFER at the
// time of the call, so bind the mesh first.
void SetMeshAttributes() {
    const auto stride = static_cast<GLsizei>(8 * sizeof(float));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
}

}  // namespace

GlRenderer::GlRenderer() {
    // The order of the names gives locations 0, 1 and 2, which SetMeshAttributes fills by number;
    // change the two together.
    meshProgram_ = std::make_unique<GlProgram>(
        "mesh", kMeshVertex, kMeshFragment,
        std::initializer_list<const char*>{"a_position", "a_normal", "a_uv"});
    // Locations 0 to 2 again, filled by number in DrawBatches.
    quadProgram_ = std::make_unique<GlProgram>(
        "quad", kQuadVertex, kQuadFragment,
        std::initializer_list<const char*>{"a_position", "a_uv", "a_color"});
    const GlProgram& m = *meshProgram_;
    // These are stored by position, so the order must follow the fields of the uniform structure.
    meshUniforms_ = {m.Uniform("u_mvp"),     m.Uniform("u_normalMatrix"),
                     m.Uniform("u_color"),   m.Uniform("u_emission"),
                     m.Uniform("u_toLight"), m.Uniform("u_lightColor"),
                     m.Uniform("u_sky"),     m.Uniform("u_ground"),
                     m.Uniform("u_viewDir"), m.Uniform("u_texture")};
    const GlProgram& q = *quadProgram_;
    quadUniforms_ = {q.Uniform("u_viewProjection"), q.Uniform("u_texture"),
                     q.Uniform("u_alphaTexture")};

    UploadMeshes();

    // One index buffer serves every quad batch: quad i uses vertices 4i .. 4i+3.
    std::vector<uint16_t> indices;
    // 8192 quads use 32768 vertices, so the highest index is 32767 and fits in 16 bits.
    indices.reserve(kMaxQuadsPerDraw * 6);
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gives 4, 5, 6 and 4, 6,
    // 7. Corners must therefore be given in order round the quad.
    for (uint32_t i = 0; i < kMaxQuadsPerDraw; ++i)
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(static_cast<uint16_t>(i * 4 + k));
    glGenBuffers(1, &quadIndexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Only the name is made here. Draw gives the buffer its storage once it knows how many
    // vertices a frame has.
    glGenBuffers(1, &quadVertexBuffer_);

    // Stands in wherever an item has no texture: multiplying by white leaves the colour as it is,
    // so the shaders need no untextured variant.
    white_ = std::make_shared<engine::Texture>("white", 1, 1, engine::TextureFormat::Rgba8);
    white_->MutablePixels().assign(4, 255);
    // Full strength up to 0.35 of the way out, then a fade to nothing at the edge, which also
    // leaves the corners of the quad empty.
    shadowBlob_ =
        MakeFalloff("shadow blob", 3, [](float r) { return 1 - SmoothStep(0.35f, 1.f, r); });
    particleDot_ =
        MakeFalloff("particle dot", 2, [](float r) { return 1 - SmoothStep(0.6f, 1.f, r); });

    // Both programs use exactly locations 0 to 2, so the arrays are switched on once and stay on.
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glGetIntegerv(GL_SAMPLES, &samples_);
    // The name can be null; it is then treated as an empty text and the renderer does not count as
    // software.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    // These are software rasterisers, which run shaders on the CPU. The texture cache is told, as
    // it has a separate setting for that case.
    software_ = renderer.find("llvmpipe") != std::string::npos ||
                renderer.find("softpipe") != std::string::npos ||
                renderer.find("SwiftShader") != std::string::npos;
    textures_.SetMipmapsOnCpu(software_);
}

// The GL context must still be current here, and also for the programs, which are deleted by their
// own destructors after this body.
GlRenderer::~GlRenderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteBuffers(1, &quadVertexBuffer_);
    glDeleteBuffers(1, &quadIndexBuffer_);
}

// Interleaves each built-in mesh into one static vertex buffer, with its own 16-bit index buffer.
// The array slot equals the MeshId, which DrawMeshes uses to find it.
void GlRenderer::UploadMeshes() {
    std::vector<float> interleaved;
    for (int i = 0; i < engine::kMeshCount; ++i) {
        const engine::MeshData& data = BuiltinMesh(static_cast<engine::MeshId>(i));
        // Clearing keeps the memory, so the vector is reused from mesh to mesh.
        interleaved.clear();
        for (std::size_t v = 0; v < data.positions.size(); ++v) {
            // Normals are read with the position's index, so a mesh needs at least as many normals
            // as positions. Texture coordinates may be missing and then become zero.
            const engine::Vec3 p = data.positions[v], n = data.normals[v];
            const engine::Vec2 uv = v < data.uvs.size() ? data.uvs[v] : engine::Vec2{};
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        GpuMesh& g = meshes_[i];
        glGenBuffers(1, &g.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                     interleaved.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<int>(data.indices.size());
    }
}

// ---- building the frame's quads ----------------------------------------------------------------

GlRenderer::BatchRange GlRenderer::BeginRange() const {
    // Ranges hold indices, not pointers, because batches_ may move in memory as it grows. The
    // count stays 0 until EndRange.
    return {static_cast<uint32_t>(batches_.size()), 0};
}

void GlRenderer::EndRange(BatchRange& r) const {
    r.count = static_cast<uint32_t>(batches_.size()) - r.first;
}

void GlRenderer::AddQuad(const engine::Vec3 corners[4], const engine::Vec2 uvs[4], engine::Color color, unsigned texture,
                         bool alphaTexture, bool clipped, engine::Rect clip) {
    // Taken before the four vertices are added, so it is the index of this quad.
    const auto quad = static_cast<uint32_t>(vertices_.size() / 4);
    // Only the last batch is a candidate, which keeps quads in the order they were added, as
    // blending needs. A batch before openRange_ belongs to an earlier range: with openRange_ at 3
    // and three batches stored, a matching quad still starts batch 3. Otherwise it would be drawn
    // in the earlier pass. The clip rectangle matters only when clipping is on.
    const bool sameBatch =
        !batches_.empty() && batches_.size() > openRange_ && batches_.back().texture == texture &&
        batches_.back().alphaTexture == alphaTexture && batches_.back().clipped == clipped &&
        (!clipped || batches_.back().clip == clip);
    if (sameBatch)
        ++batches_.back().quadCount;
    else
        batches_.push_back({quad, 1, texture, alphaTexture, clipped, clip});
    const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], {c[0], c[1], c[2], c[3]}});
}

unsigned GlRenderer::TextureName(const engine::DrawList& list, uint16_t index) {
    // Index 0 means no texture; an index past the end or an empty slot is treated the same way.
    if (index == 0 || index >= list.textures.size() || !list.textures[index])
        return textures_.Get(white_);
    return textures_.Get(list.textures[index]);
}

// Adds one soft dark quad under each opaque mesh that stands up enough, lying flat at the bottom
// of its world box. They share one texture and no clip, so they normally end up in a single batch.
void GlRenderer::BuildShadows(const engine::DrawList& list, const engine::CameraView& view) {
    static constexpr engine::Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const unsigned blob = textures_.Get(shadowBlob_);
    const engine::Color shade{0.08f, 0.1f, 0.22f, 0.32f};
    // The shadow leans a little the way the light travels.
    engine::Vec2 lean{};
    // The second component holds the light's z, as the shadow moves in the ground plane. Without a
    // light it stays centred.
    if (list.light.present) lean = {list.light.direction.x, list.light.direction.z};
    for (uint32_t i = view.opaque.first; i < view.opaque.end(); ++i) {
        const engine::MeshItem& item = list.meshes[i];
        if (item.mesh == engine::MeshId::Quad) continue;
        // Adding the absolute parts of the three axes gives the box of the turned object. A unit
        // cube turned 45 degrees about y has ex = 0.5 * (0.707 + 0.707) = 0.707.
        const engine::Vec3 a = Column(item.world, 0), b = Column(item.world, 1), c = Column(item.world, 2);
        // Half extents of the mesh's world box (the built-in meshes span -0.5 .. 0.5).
        const float ex = 0.5f * (std::abs(a.x) + std::abs(b.x) + std::abs(c.x));
        const float ey = 0.5f * (std::abs(a.y) + std::abs(b.y) + std::abs(c.y));
        // With the test below, a 1 x 0.1 x 1 slab has ey = 0.05, less than 0.3 * 0.5 = 0.15, and
        // casts nothing; a unit cube with 0.5 does.
        const float ez = 0.5f * (std::abs(a.z) + std::abs(b.z) + std::abs(c.z));
        // Flat slabs (floor tiles, boards) are what shadows fall on, not what casts them.
        if (ey < 0.3f * std::max(ex, ez)) continue;
        const engine::Vec3 p = item.world.GetPosition();
        // Slightly above the object's underside, so the quad does not lie in the same plane as the
        // floor it stands on.
        const float y = p.y - ey + 0.01f;
        // Wider than the object, so the faded rim shows around it: a half extent of 0.5 becomes
        // 0.71.
        const float hx = ex * 1.3f + 0.06f, hz = ez * 1.3f + 0.06f;
        // Taller objects push their shadow further: with ey = 0.5 and a lean of 0.4 it moves by
        // 0.1.
        const float cx = p.x + lean.x * ey * 0.5f, cz = p.z + lean.y * ey * 0.5f;
        const engine::Vec3 corners[4] = {{cx - hx, y, cz - hz},
                                 {cx + hx, y, cz - hz},
                                 {cx + hx, y, cz + hz},
                                 {cx - hx, y, cz + hz}};
        AddQuad(corners, kUvs, shade, blob, true);
    }
}

void GlRenderer::BuildParticles(const engine::DrawList& list, const engine::CameraView& view) {
    static constexpr engine::Vec2 kUvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const engine::Matrix4& v = view.view;
    // The first two rows of the view matrix are the camera's right and up directions in world
    // space, so quads built from them face the camera.
    const engine::Vec3 right{v.At(0, 0), v.At(0, 1), v.At(0, 2)};
    const engine::Vec3 up{v.At(1, 0), v.At(1, 1), v.At(1, 2)};
    for (uint32_t b = view.particleBatches.first; b < view.particleBatches.end(); ++b) {
        const engine::ParticleBatch& batch = list.particleBatches[b];
        // The soft dot serves batches without a usable texture. A texture of their own replaces
        // it, and its format decides whether it acts as coverage or as a picture.
        unsigned texture = textures_.Get(particleDot_);
        bool alpha = true;
        if (batch.texture != 0 && batch.texture < list.textures.size() &&
            list.textures[batch.texture]) {
            texture = textures_.Get(list.textures[batch.texture]);
            alpha = list.textures[batch.texture]->format() == engine::TextureFormat::Alpha8;
        }
        for (uint32_t i = batch.particles.first; i < batch.particles.end(); ++i) {
            const engine::ParticleItem& p = list.particles[i];
            // Half the size to either side of the centre makes the quad p.size wide and high.
            const float h = p.size * 0.5f;
            const engine::Vec3 r = right * h, u = up * h;
            const engine::Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                     p.position - r + u};
            AddQuad(corners, kUvs, p.color, texture, alpha);
        }
    }
}

// Turns runs of quads into batches for world quads and canvases alike; the range must lie within
// runs. A run that reaches past the end of quads is cut short there.
void GlRenderer::BuildRuns(const engine::DrawList& list, const std::vector<engine::Quad>& quads,
                           const engine::QuadRun* runs, engine::DrawRange range) {
    for (uint32_t r = range.first; r < range.end(); ++r) {
        const engine::QuadRun& run = runs[r];
        for (uint32_t i = run.quads.first; i < run.quads.end() && i < quads.size(); ++i) {
            const engine::Quad& q = quads[i];
            // A quad counts as coverage when it says so itself or when its texture is Alpha8. The
            // index is checked before the texture is looked at, as in TextureName.
            const bool alpha =
                q.alphaTexture ||
                (q.texture != 0 && q.texture < list.textures.size() && list.textures[q.texture] &&
                 list.textures[q.texture]->format() == engine::TextureFormat::Alpha8);
            AddQuad(q.corners, q.uvs, q.color, TextureName(list, q.texture), alpha, q.clipped,
                    q.clip);
        }
    }
}

void GlRenderer::BuildCanvases(const engine::DrawList& list, engine::DrawRange canvases) {
    // Canvases are added in list order, so a later one is drawn over an earlier one.
    for (uint32_t c = canvases.first; c < canvases.end(); ++c)
        BuildRuns(list, list.uiQuads, list.uiRuns.data(), list.canvases[c].runs);
}

// ---- drawing -----------------------------------------------------------------------------------

void GlRenderer::Draw(const engine::DrawList& list, engine::Vec2Int framebuffer) {
    // Works in two passes over the views: the first gathers the quads and their batches, the
    // second draws. In between, the vertices are uploaded, so no quad may be added after that
    // point.
    stats_ = {};
    framebuffer_ = framebuffer;
    // Converts screen units to framebuffer pixels for viewports and scissors: 1080 pixels over 540
    // units give 2. An empty screen size gives 1 rather than a division by zero.
    pixelScale_ = {list.screen.x > 0 ? static_cast<float>(framebuffer.x) / list.screen.x : 1.f,
                   list.screen.y > 0 ? static_cast<float>(framebuffer.y) / list.screen.y : 1.f};
    // Runs before this frame's texture names are fetched, because the batches keep bare names
    // until they are drawn.
    if (++frames_ % kTextureCollectInterval == 0) textures_.Collect();

    // Every quad of the frame goes into one vertex buffer, uploaded once.
    vertices_.clear();
    batches_.clear();
    viewBatches_.clear();
    for (const engine::CameraView& view : list.views) {
        ViewBatches vb;
        // openRange_ has to be set before the quads are added, so that AddQuad starts a new batch
        // for each part and the parts can be drawn at different moments.
        auto build = [&](BatchRange& r, auto&& fn) {
            r = BeginRange();
            openRange_ = r.first;
            fn();
            EndRange(r);
        };
        build(vb.shadows, [&] { BuildShadows(list, view); });
        build(vb.particles, [&] { BuildParticles(list, view); });
        build(vb.world,
              [&] { BuildRuns(list, list.worldQuads, list.worldRuns.data(), view.worldRuns); });
        build(vb.canvases, [&] { BuildCanvases(list, view.canvases); });
        // One entry per view in the same order; the drawing loop pairs them by index.
        viewBatches_.push_back(vb);
    }
    overlayBatches_ = BeginRange();
    openRange_ = overlayBatches_.first;
    BuildCanvases(list, list.overlayCanvases);
    EndRange(overlayBatches_);
    stats_.quads = static_cast<int>(vertices_.size() / 4);

    glBindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer_);
    // The capacity is counted in vertices and grows by half as much again, so slowly growing
    // frames do not reallocate each time: 10000 vertices reserve 15000, and small frames get 4096.
    // The null pointer only reserves storage; the data follows below.
    if (vertices_.size() > quadVertexCapacity_) {
        quadVertexCapacity_ = std::max<std::size_t>(vertices_.size() + vertices_.size() / 2, 4096);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertexCapacity_ * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    if (!vertices_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                        vertices_.data());

    // glClear obeys the scissor rectangle, so the test must be off before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    // Alpha gets its own factors so that drawing over an opaque pixel leaves it opaque. For a
    // source alpha of 0.5 over 1 the result is 0.5 + 1 * 0.5 = 1; the colour factors would give
    // 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDepthMask(GL_TRUE);
    // When no view comes first to clear the colour, the frame starts from black instead of
    // whatever the buffer held.
    if (list.views.empty() || !list.views.front().clear) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // At least one unit each way, because a projection of zero width or height would divide by
    // zero.
    const engine::Matrix4 screenProjection =
        engine::Matrix4::Ortho(0, static_cast<float>(std::max(list.screen.x, 1)), 0,
                       static_cast<float>(std::max(list.screen.y, 1)), -1, 1);
    // The order within a view matters: opaque meshes fill the depth buffer, then the blended parts
    // are tested against it, and the canvases go on top without depth.
    for (std::size_t i = 0; i < list.views.size(); ++i) {
        const engine::CameraView& view = list.views[i];
        const ViewBatches& vb = viewBatches_[i];
        const engine::Rect& r = view.viewport;
        // The viewport is in screen units. Its corner is cut down to a whole pixel and its size
        // rounded to the nearest one.
        glViewport(static_cast<GLint>(r.x * pixelScale_.x), static_cast<GLint>(r.y * pixelScale_.y),
                   static_cast<GLsizei>(r.width * pixelScale_.x + 0.5f),
                   static_cast<GLsizei>(r.height * pixelScale_.y + 0.5f));
        // glClear leaves depth untouched while depth writes are off, and the previous view ended
        // with them off.
        glDepthMask(GL_TRUE);
        if (view.clear) {
            glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // Keeps the colours drawn so far but forgets their depth, so this view is drawn over
            // earlier ones.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const engine::Matrix4 viewProjection = view.projection * view.view;

        glEnable(GL_DEPTH_TEST);
        DrawMeshes(list, view, view.opaque, false);

        glEnable(GL_BLEND);
        // Blended surfaces are hidden by opaque ones but do not write depth, so they do not hide
        // each other.
        glDepthMask(GL_FALSE);
        // The negative offset pulls shadows a little towards the camera in depth, so they win
        // against the surface just beneath them without flickering.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -2);
        DrawBatches(vb.shadows, viewProjection);
        glDisable(GL_POLYGON_OFFSET_FILL);

        DrawMeshes(list, view, view.transparent, true);
        DrawBatches(vb.particles, viewProjection);
        DrawBatches(vb.world, viewProjection);

        // Canvases use screen units over the whole framebuffer, whatever the view's viewport, and
        // their order alone decides what is on top.
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, framebuffer.x, framebuffer.y);
        DrawBatches(vb.canvases, screenProjection);
        glDisable(GL_BLEND);
    }

    // Set again here because the loop may not have run at all; overlays are drawn even without a
    // view.
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    DrawBatches(overlayBatches_, screenProjection);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderer::Finish() {
    // Blocks until the GL has carried out the commands issued so far; Draw itself does not wait
    // for them.
    glFinish();
}

// Draws a range of meshes in list order with the mesh program. It sets blending, depth writes and
// culling itself but leaves the depth test to the caller.
void GlRenderer::DrawMeshes(const engine::DrawList& list, const engine::CameraView& view, engine::DrawRange range,
                            bool transparent) {
    if (range.count == 0) return;
    glUseProgram(meshProgram_->id());
    const engine::LightData& light = list.light;
    // The light's direction is the way it travels, so the way towards it is the negative. Without
    // a light its colour is zero and only the ambient part remains; the upward vector just keeps
    // the shader's input valid.
    const engine::Vec3 toLight = light.present ? (-light.direction).Normalized() : engine::Vec3{0, 1, 0};
    const engine::Color lc = light.present ? light.color * light.intensity : engine::Color{0, 0, 0, 0};
    const engine::Color amb = light.ambient;
    // Camera space looks along -Z, so the camera's forward is minus the view's third row.
    const engine::Vec3 forward =
        engine::Vec3{-view.view.At(2, 0), -view.view.At(2, 1), -view.view.At(2, 2)}.Normalized();
    glUniform3f(meshUniforms_.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(meshUniforms_.lightColor, lc.r, lc.g, lc.b);
    // The ambient colour is split into a brighter sky and a darker ground: 0.5 in red becomes 0.55
    // for normals facing up and 0.325 for those facing down.
    glUniform3f(meshUniforms_.sky, amb.r * 1.1f, amb.g * 1.1f, amb.b * 1.1f);
    glUniform3f(meshUniforms_.ground, amb.r * 0.65f, amb.g * 0.65f, amb.b * 0.7f);
    glUniform3f(meshUniforms_.viewDir, forward.x, forward.y, forward.z);
    glUniform1i(meshUniforms_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (transparent) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    const engine::Matrix4 viewProjection = view.projection * view.view;
    const engine::Vec3 v0 = Column(view.view, 0), v1 = Column(view.view, 1), v2 = Column(view.view, 2);
    // The sign tells whether the camera mirrors the picture. The first factor is the determinant
    // of the view's axes; the second turns negative when the projection flips exactly one of x and
    // y, whose scales are elements 0 and 5.
    const float mirror = engine::Vec3::Dot(v0, engine::Vec3::Cross(v1, v2)) *
                         (view.projection.m[0] * view.projection.m[5] < 0 ? -1.f : 1.f);
    // Neighbouring items with the same mesh or texture skip the bind. The starting values match no
    // mesh index and no texture in use, so the first item binds both; DrawBatches changes the
    // bindings, so nothing is remembered between calls.
    int boundMesh = -1;
    unsigned boundTexture = ~0u;
    for (uint32_t i = range.first; i < range.end(); ++i) {
        const engine::MeshItem& item = list.meshes[i];
        const int meshIndex = static_cast<int>(item.mesh);
        if (meshIndex < 0 || meshIndex >= engine::kMeshCount) continue;
        const GpuMesh& mesh = meshes_[meshIndex];
        if (meshIndex != boundMesh) {
            glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
            SetMeshAttributes();
            boundMesh = meshIndex;
        }
        const unsigned texture = TextureName(list, item.texture);
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        // Normals go through the inverse transpose of the world matrix: its cofactors, with the
        // sign of the determinant so that mirrored objects keep outward normals.
        const engine::Vec3 a = Column(item.world, 0), b = Column(item.world, 1), c = Column(item.world, 2);
        // For a scale of (2, 1, 1) the cofactors are (1, 2, 2), the inverse scale (0.5, 1, 1)
        // times the determinant 2. The common factor does not matter, as the fragment shader
        // normalises.
        const engine::Vec3 bc = engine::Vec3::Cross(b, c), ca = engine::Vec3::Cross(c, a), ab = engine::Vec3::Cross(a, b);
        const float det = engine::Vec3::Dot(a, bc);
        if (det == 0) continue;  // a flattened object has no visible area
        const float s = det > 0 ? 1.f : -1.f;
        // Written column by column, since ES 2 does not accept a request to transpose.
        const float normal[9] = {bc.x * s, bc.y * s, bc.z * s, ca.x * s, ca.y * s,
                                 ca.z * s, ab.x * s, ab.y * s, ab.z * s};
        // Outside faces are counter-clockwise in a right-handed space; every mirroring on the way
        // to the screen (the engine's left-handed world through its cameras, a negative scale)
        // turns them round.
        glFrontFace(det * mirror > 0 ? GL_CCW : GL_CW);
        const engine::Matrix4 mvp = viewProjection * item.world;
        glUniformMatrix4fv(meshUniforms_.mvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix3fv(meshUniforms_.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(meshUniforms_.color, item.color.r, item.color.g, item.color.b, item.color.a);
        glUniform3f(meshUniforms_.emission, item.emission.r, item.emission.g, item.emission.b);
        // A see-through mesh costs two draw calls but counts as one mesh in the statistics.
        if (transparent) {
            // Inside faces first, so a see-through object shows its far side through its near one.
            glCullFace(GL_FRONT);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
            glCullFace(GL_BACK);
            ++stats_.drawCalls;
        }
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
        ++stats_.meshes;
    }
    // Quads are drawn with culling off, so they show from both sides whatever their winding.
    glDisable(GL_CULL_FACE);
}

// Needs the pixelScale_ that Draw sets for the frame.
void GlRenderer::SetScissor(bool clipped, engine::Rect clip) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Rounds outwards so that partly covered pixels stay visible: at scale 1, x = 10.3 with width
    // 5 covers pixels 10 up to 16. A negative size becomes zero, as glScissor rejects negative
    // ones.
    const float x0 = std::floor(clip.x * pixelScale_.x), y0 = std::floor(clip.y * pixelScale_.y);
    const float x1 = std::ceil((clip.x + clip.width) * pixelScale_.x);
    const float y1 = std::ceil((clip.y + clip.height) * pixelScale_.y);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0),
              static_cast<GLsizei>(std::max(0.f, x1 - x0)),
              static_cast<GLsizei>(std::max(0.f, y1 - y0)));
}

// Draws a range of batches from the shared vertex buffer, which Draw must have filled. Blending,
// depth and viewport stay as the caller set them.
void GlRenderer::DrawBatches(BatchRange range, const engine::Matrix4& viewProjection) {
    if (range.count == 0) return;
    glUseProgram(quadProgram_->id());
    glUniformMatrix4fv(quadUniforms_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform1i(quadUniforms_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    // DrawMeshes leaves its own buffers bound, so both are bound again here.
    glBindBuffer(GL_ARRAY_BUFFER, quadVertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (uint32_t b = range.first; b < range.first + range.count; ++b) {
        const Batch& batch = batches_[b];
        SetScissor(batch.clipped, batch.clip);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glUniform1f(quadUniforms_.alphaTexture, batch.alphaTexture ? 1.f : 0.f);
        // A batch may hold more quads than the index buffer covers: 20000 are drawn as 8192, 8192
        // and 3616.
        for (uint32_t done = 0; done < batch.quadCount;) {
            const uint32_t n = std::min(batch.quadCount - done, kMaxQuadsPerDraw);
            // The indices start at 0 in each draw and ES 2 has no base vertex, so the attribute
            // pointers are moved to the first quad instead.
            const std::size_t base =
                static_cast<std::size_t>(batch.firstQuad + done) * 4 * sizeof(Vertex);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, position)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, uv)));
            // The colour bytes are normalised, so 255 reaches the shader as 1.0.
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(Vertex, color)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
            done += n;
        }
    }
    // The last batch may have been clipped; later drawing and clearing must not be cut by its
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace platform::gl
