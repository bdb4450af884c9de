/*
 * Turns a picture path under the assets folder into one shared Sprite per file, and visits sprite
 * fields with it. A load looks in a weak cache first, then checks the path, decodes the picture
 * and copies its pixels into a new texture. VisitField calls Load only while loading, and only
 * when no known asset is recalled.
 */
#include "engine/render/sprite.h"

#include <cstring>
#include <map>
#include <mutex>

#include "engine/assets/asset_database.h"
#include "engine/assets/image.h"

namespace engine {

Sprite::Sprite(std::string path, std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : path_(std::move(path)), texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Load(AssetDatabase& assets, const std::string& path) {
    // Held weakly: a sprite stays cached while something uses it.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    // The normalised full path is the key, so "ui/coin.png" and "ui/./coin.png" share one sprite,
    // while two asset folders stay apart.
    const std::string key = assets.FullPath(path).lexically_normal().string();
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        if (auto s = it->second.lock()) return s;
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/')
        throw AssetError(path, "",
                         "asset paths are relative to the assets folder and stay inside it");
    if (!assets.Exists(path))
        throw AssetError(path, "", "picture file not found under " + assets.root().string());
    const Image image = LoadImageFile(assets.FullPath(path).string(), ImageOrigin::BottomLeft);
    auto texture = std::make_shared<Texture>(path, image.width, image.height, TextureFormat::Rgba8);
    std::memcpy(texture->MutablePixels().data(), image.rgba.data(), image.rgba.size());
    auto sprite = std::make_shared<Sprite>(path, std::move(texture));
    // Assignment also replaces the expired entry left by a sprite since freed.
    cache[key] = sprite;
    return sprite;
}

void VisitField(Fields& f, SpriteRef& ref) {
    // The cast is unchecked, so a recalled asset must really be a Sprite.
    if (std::shared_ptr<void> known; f.RecallAsset(known)) {
        ref = SpriteRef(std::static_pointer_cast<Sprite>(std::move(known)));
        return;
    }
    std::string path = ref ? ref->path() : std::string();
    f.AssetPath(path, "sprite:");
    if (!f.loading()) return;
    if (path.empty()) {
        ref = {};
    } else {
        if (!f.assets()) f.Fail("sprite references need an asset database");
        try {
            ref = SpriteRef(Sprite::Load(*f.assets(), path));
        } catch (const AssetError& e) {
            f.Fail(e.what());
        }
    }
    f.NoteAsset(ref.shared());
}

}  // namespace engine
