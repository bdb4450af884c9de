#include "engine/render/draw_list.h"

namespace engine {

void DrawList::Clear() {
    views.clear();
    meshes.clear();
    particles.clear();
    particleBatches.clear();
    worldQuads.clear();
    worldRuns.clear();
    uiQuads.clear();
    uiRuns.clear();
    canvases.clear();
    overlayCanvases = {};
    textures.resize(1);
    textures[0] = nullptr;
    light = {};
}

uint16_t DrawList::TextureIndex(const std::shared_ptr<Texture>& t) {
    if (!t) return 0;
    // Few textures per frame, and consecutive items mostly share one: search from the back.
    for (std::size_t i = textures.size(); i-- > 1;)
        if (textures[i] == t) return static_cast<uint16_t>(i);
    textures.push_back(t);
    return static_cast<uint16_t>(textures.size() - 1);
}

}  // namespace engine
