// The shipped colour-blind-safe palette keeps what the player must tell apart apart under
// simulated red-green (protanopia, deuteranopia) and blue-yellow (tritanopia) vision: walls,
// pieces, shots, the rising wall, the floor they stand on, and a door that is ready from one that
// is not. Colours are simulated with the full-severity matrices of Machado, Oliveira and
// Fernandes (2009) on linear RGB and compared as CIE 1976 colour differences.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/render/material.h"
#include "game/settings/colour_palette.h"

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;
using Vec = std::array<float, 3>;

constexpr float kLeastDifference = 30;  // CIE76: clearly different at a glance

struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Vec Lab(const engine::Color& c, const Matrix& m) {
    const Vec in{Linear(c.r), Linear(c.g), Linear(c.b)};
    Vec rgb{};
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.f, 1.f);
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float Difference(const engine::Color& a, const engine::Color& b, const Matrix& m) {
    const Vec p = Lab(a, m), q = Lab(b, m);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

// The smallest difference over the pairs that must stay apart, and which pair it is.
float LeastDifference(engine::AssetDatabase& assets, const Matrix& m, std::string& pair) {
    auto colour = [&](const char* name) {
        return assets.Load<engine::Material>(std::string("materials/") + name + ".json")->color();
    };
    const char* pairs[][2] = {
        {"room_wall", "room_floor"},
        {"piece", "room_floor"},
        {"piece", "room_wall"},
        {"projectile", "piece"},
        {"projectile", "room_floor"},
        {"projectile", "room_wall"},
        {"approaching_hazard", "piece"},
        {"approaching_hazard", "projectile"},
        {"approaching_hazard", "room_floor"},
        {"door_frame", "door_frame_ready"},
    };
    float least = 1e9f;
    for (const auto& p : pairs) {
        const float d = Difference(colour(p[0]), colour(p[1]), m);
        if (d < least) {
            least = d;
            pair = std::string(p[0]) + " / " + p[1];
        }
    }
    return least;
}

TEST(ColourBlindPaletteTest, KeepsWallsPiecesShotsTheRisingWallAndDoorReadinessApart) {
    engine::AssetDatabase assets(TESSEL_SOURCE_ASSETS);
    auto palette =
        assets.Load<corvant::tessel::settings::ColourPalette>("settings/colour_blind_palette.json");
    std::string pair;
    // The designers' own colours do not: the rising wall and the shots are both reds.
    EXPECT_LT(LeastDifference(assets, kVisions[2].m, pair), kLeastDifference);

    palette->Wear(true);
    for (const Vision& v : kVisions)
        EXPECT_GE(LeastDifference(assets, v.m, pair), kLeastDifference) << v.name << ": " << pair;

    palette->Wear(false);
    EXPECT_EQ(assets.Load<engine::Material>("materials/piece.json")->color().ToHexRGB(), "FFD200");
}

}  // namespace
