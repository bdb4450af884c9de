/*
 * Converts colours to and from text: hexadecimal digits with eight bits a channel, and a readable
 * form that lists the float components.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/format.h"

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping first keeps the result within two hex digits; 0.5 becomes 127.5, which rounds to 128,
// or "80".
int ToByte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

bool Color::FromHex(const std::string& text, Color& out) {
    std::string s = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255 so that six-digit text gives an opaque colour.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        // Returns before out is written, so the caller's colour survives a failed parse.
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f};
    return true;
}

std::string Color::ToHexRGB() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    return buf;
}

std::string ToString(Color c) {
    return Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a);
}

}  // namespace engine
