// Font: a TrueType font baked once into a coverage atlas (stb_truetype) at `pixelHeight`, with
// the metrics text layout needs. Baked fonts are shared by file and size. The atlas covers
// printable ASCII, Latin-1 and common punctuation; other characters show as '?'.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine {

struct Glyph {
    uint32_t codepoint = 0;
    float advance = 0;  // pixels at the bake size
    Vec2 min, max;      // quad relative to the pen on the baseline, y up
    Vec2 uvMin, uvMax;
};

class Font {
  public:
    ~Font();
    // Bakes a font from TrueType bytes; bad data is an AssetError naming `source`.
    static std::shared_ptr<Font> Bake(std::vector<uint8_t> ttf, const std::string& source,
                                      float pixelHeight);
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, float pixelHeight);

    const std::string& source() const { return source_; }
    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }
    // The glyph of a character, or of '?' when the atlas lacks it.
    const Glyph& GetGlyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const;
    // Extra advance between two characters, in pixels at the bake size.
    float Kerning(uint32_t left, uint32_t right) const;
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string source_;
    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<Glyph> glyphs_;  // sorted by codepoint
    std::shared_ptr<Texture> atlas_;
};

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view text, std::size_t& i);

}  // namespace engine
