/*
 * Turns designer colours into 8-bit keys, so that float colours and picture pixels are compared as
 * whole numbers; the table, its duplicate check and the error text all go through the same
 * rounding.
 */
#include "game/ingame_scene/rooms/room_image_preset.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/math/rounding.h"

namespace corvant::tessel::ingame_scene::rooms {

namespace {
uint8_t ToByte(float v) {
    // NaN fails both comparisons; treat it as 0 rather than let it reach the cast.
    float clamped = v >= 0.f ? std::min(v, 1.f) : 0.f;
    // The clamp keeps the product within 0..255, so the cast cannot wrap; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<uint8_t>(engine::RoundToInt(clamped * 255.f));
}
}  // namespace

engine::Rgba8 ToRgba8(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

std::string RgbaText(engine::Rgba8 c) {
    return engine::Format("RGBA({0}, {1}, {2}, {3})", int{c.r}, int{c.g}, int{c.b}, int{c.a});
}

RoomColorTable RoomImagePreset::Load() const {
    RoomColorTable table;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        engine::Rgba8 key = ToRgba8(entries[i].color);
        auto [it, added] = table.emplace(PackRgba(key), entries[i].item);
        if (!added) {
            // The key is already in the table, so an earlier entry must match and the search ends
            // before i.
            std::size_t first = 0;
            while (PackRgba(ToRgba8(entries[first].color)) != it->first) ++first;
            throw engine::DuplicateKeyError(engine::Format(
                "colour table entries {0} and {1} are both {2}", first, i, RgbaText(key)));
        }
    }
    return table;
}

}  // namespace corvant::tessel::ingame_scene::rooms
