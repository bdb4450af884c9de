// The checksum that the stores keep beside their texts, so a text cut short or changed outside
// the game (one flipped byte is enough) is recognised as damaged.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform::preferences {

// FNV-1a over the bytes.
inline uint32_t TextChecksum(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The checksum as eight lower-case hex digits.
inline std::string TextChecksumHex(std::string_view text) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(TextChecksum(text)));
    return hex;
}

}  // namespace platform::preferences
