/*
 * Bakes a TrueType font into a single-channel atlas with a sorted glyph table, and decodes UTF-8
 * text into the codepoints used to look glyphs up. Load reads the file and shares fonts that are
 * still in use; Bake does the parsing, packing and conversion to the engine's upward y axis.
 * GetGlyph relies on two things Bake guarantees: the table is sorted by codepoint, and it contains
 * '?'. Kerning is not baked but read from the font data, which therefore stays in memory.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/errors.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"

namespace engine {

// `info` points into the bytes of `ttf`, so the two live together and `ttf` must not change after
// stbtt_InitFont.
struct Font::Impl {
    std::vector<uint8_t> ttf;
    stbtt_fontinfo info{};
    float scale = 1;
};

// Defined here because destroying the implementation needs its complete type.
Font::~Font() = default;

namespace {

// Printable ASCII, the upper half of Latin-1, and a few punctuation marks, arrows and symbols.
// Other characters are not in the atlas.
std::vector<int> AtlasCodepoints() {
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c) cps.push_back(c);
    for (int c = 160; c < 256; ++c) cps.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                  0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0xFFFD})
        cps.push_back(c);
    return cps;
}

}  // namespace

std::shared_ptr<Font> Font::Bake(std::vector<uint8_t> ttf, const std::string& source,
                                 float pixelHeight) {
    std::shared_ptr<Font> font(new Font());
    font->impl_ = std::make_unique<Impl>();
    Impl& im = *font->impl_;
    im.ttf = std::move(ttf);
    // Empty data has no header to read, so it is given the same negative offset stb returns for an
    // unreadable font.
    const int offset = im.ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(im.ttf.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&im.info, im.ttf.data(), offset))
        throw AssetError(source, "", "not a readable TrueType font");
    font->source_ = source;
    font->pixelHeight_ = pixelHeight;
    im.scale = stbtt_ScaleForPixelHeight(&im.info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&im.info, &ascent, &descent, &gap);
    font->ascent_ = ascent * im.scale;
    font->descent_ = descent * im.scale;
    font->lineGap_ = gap * im.scale;

    std::vector<int> cps = AtlasCodepoints();
    // Characters the font lacks are dropped, so GetGlyph answers them with '?'. The space stays in
    // any case, because text needs its advance.
    cps.erase(std::remove_if(cps.begin(), cps.end(),
                             [&](int c) { return c != 32 && !stbtt_FindGlyphIndex(&im.info, c); }),
              cps.end());
    std::vector<stbtt_packedchar> packed(cps.size());
    // Grow the atlas until every glyph fits.
    for (int size = 256;; size *= 2) {
        if (size > 4096)
            throw AssetError(source, "", "glyphs do not fit a 4096x4096 atlas at this size");
        std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size);
        stbtt_pack_context pc;
        // A stride of 0 means tightly packed rows; the padding of 1 keeps neighbouring glyphs a
        // pixel apart.
        if (!stbtt_PackBegin(&pc, pixels.data(), size, size, 0, 1, nullptr))
            throw AssetError(source, "", "could not start packing the font atlas");
        stbtt_pack_range range{};
        range.font_size = pixelHeight;
        range.array_of_unicode_codepoints = cps.data();
        range.num_chars = static_cast<int>(cps.size());
        range.chardata_for_range = packed.data();
        const int ok = stbtt_PackFontRanges(&pc, im.ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&pc);
        // A partial result is discarded and the next round starts on an empty bitmap of twice the
        // side: 256, 512, up to 4096.
        if (!ok) continue;
        auto atlas =
            std::make_shared<Texture>(source + " atlas", size, size, TextureFormat::Alpha8);
        auto& dst = atlas->MutablePixels();
        // stb writes rows top first; textures keep rows bottom first.
        for (int y = 0; y < size; ++y)
            std::copy_n(pixels.data() + static_cast<std::size_t>(y) * size, size,
                        dst.data() + static_cast<std::size_t>(size - 1 - y) * size);
        font->atlas_ = std::move(atlas);
        const float inv = 1.f / static_cast<float>(size);
        for (std::size_t i = 0; i < cps.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            Glyph g;
            g.codepoint = static_cast<uint32_t>(cps[i]);
            g.advance = p.xadvance;
            // stb measures y downwards from the baseline, so the signs flip and its bottom edge,
            // yoff2, becomes the minimum.
            g.min = {p.xoff, -p.yoff2};
            g.max = {p.xoff2, -p.yoff};
            // The rows were flipped above, so v is flipped too: in a 256 atlas, a glyph on rows 0
            // to 16 from the top gets v from 0.9375 to 1.
            g.uvMin = {p.x0 * inv, 1.f - p.y1 * inv};
            g.uvMax = {p.x1 * inv, 1.f - p.y0 * inv};
            font->glyphs_.push_back(g);
        }
        break;
    }
    // HasGlyph and GetGlyph use binary search and need this order.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    if (!font->HasGlyph('?')) throw AssetError(source, "", "the font has no '?' glyph");
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float pixelHeight) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
    // Heights are compared in sixteenths of a pixel, so 24 and 24.03 both give 384 and share one
    // font.
    const auto key = std::make_pair(file.lexically_normal().string(),
                                    static_cast<int>(std::lround(pixelHeight * 16)));
    // Held through the bake, so two threads asking for the same font do not both build it.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        if (auto f = it->second.lock()) return f;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(file.string(), "", "font file not found");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    auto font = Bake(std::move(bytes), file.string(), pixelHeight);
    // The cache holds only a weak pointer: a font dies with its last user, and the next Load bakes
    // it again.
    cache[key] = font;
    return font;
}

bool Font::HasGlyph(uint32_t cp) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs_.end() && it->codepoint == cp;
}

const Glyph& Font::GetGlyph(uint32_t cp) const {
    auto find = [&](uint32_t c) {
        return std::lower_bound(glyphs_.begin(), glyphs_.end(), c,
                                [](const Glyph& g, uint32_t v) { return g.codepoint < v; });
    };
    auto it = find(cp);
    if (it != glyphs_.end() && it->codepoint == cp) return *it;
    // Needs no end check, since Bake refuses a font without this glyph.
    return *find('?');
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           impl_->scale;
}

// Needs i < s.size() on entry and moves i past at least one byte, so a loop over the text always
// ends.
uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 82 AC, extra is 2 and the lead gives 2; the
    // next bytes make it 0x82 and then 0x20AC, the euro sign.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes there and a valid character
        // after a cut-off sequence survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace engine
