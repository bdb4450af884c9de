// Small room pictures and colour tables made in code for the room tests.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/assets/image.h"
#include "game/ingame_scene/rooms/room_image_preset.h"

namespace room_tests {

using corvant::tessel::ingame_scene::rooms::RoomImagePreset;
using corvant::tessel::ingame_scene::rooms::RoomItem;

inline constexpr engine::Rgba8 kPieceColor{255, 210, 0, 255};
inline constexpr engine::Rgba8 kWallColor{60, 60, 70, 255};
inline constexpr engine::Rgba8 kSuperColor{255, 60, 200, 255};
inline constexpr engine::Rgba8 kClearColor{0, 0, 0, 0};

inline RoomImagePreset Preset() {
    RoomImagePreset p;
    p.entries = {{{1.f, 210 / 255.f, 0.f, 1.f}, RoomItem::Piece},
                 {{60 / 255.f, 60 / 255.f, 70 / 255.f, 1.f}, RoomItem::Wall},
                 {{1.f, 60 / 255.f, 200 / 255.f, 1.f}, RoomItem::SuperPiece}};
    return p;
}

// A w x h picture filled with `fill`, rows stored bottom-up.
inline engine::Image Picture(int w, int h, engine::Rgba8 fill = kClearColor) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.origin = engine::ImageOrigin::BottomLeft;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) img.SetPixel(x, y, fill);
    return img;
}

}  // namespace room_tests
