/*
 * Lays out a string in two passes: the first splits it into byte ranges with measured widths, the
 * second places each range by alignment and emits one quad per visible glyph. Both passes apply
 * the same advances and kerning, so a measured width matches what is drawn.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace engine {

void TextLayout::Build(const Font& font, std::string_view text, const TextSettings& s, Rect rect,
                       Color color, QuadSink& sink) {
    lines_.clear();
    // Glyph metrics are in pixels at the bake size; this converts them to the requested size.
    const float scale = s.fontSize / font.pixelHeight();
    // Break into lines: at newlines, and when wrapping, at the last space that keeps the line
    // inside the rectangle (a word longer than the width breaks where it overflows).
    std::size_t lineBegin = 0, i = 0, lastSpace = std::string_view::npos;
    float width = 0, widthAtSpace = 0;
    uint32_t prev = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({lineBegin, at, width});
            lineBegin = i, width = 0, prev = 0, lastSpace = std::string_view::npos;
            continue;
        }
        const float advance =
            (font.GetGlyph(cp).advance + (prev ? font.Kerning(prev, cp) : 0.f)) * scale;
        // Spaces may overhang the edge without forcing a break. Requiring at > lineBegin puts at
        // least one character on each broken line, so a glyph wider than the rectangle cannot
        // stall the loop.
        if (s.wrap && rect.width > 0 && width + advance > rect.width && cp != ' ' &&
            at > lineBegin) {
            // Rewinds to just after the space and measures the tail again. With advances of 10 and
            // a width of 45, "ab cd" overflows at d, giving a line "ab" of width 20 and restarting
            // at c.
            if (lastSpace != std::string_view::npos) {
                lines_.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
                i = lineBegin;
            } else {
                lines_.push_back({lineBegin, at, width});
                lineBegin = at;
                i = at;
            }
            width = 0, prev = 0, lastSpace = std::string_view::npos;
            continue;
        }
        if (cp == ' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        width += advance;
        prev = cp;
    }
    // Runs even for empty text or after a final newline, so there is at least one line.
    lines_.push_back({lineBegin, text.size(), width});

    const float lineHeight = font.lineHeight() * scale * s.lineSpacing;
    std::size_t count = lines_.size();
    if (s.truncate && lineHeight > 0)
        count = std::min(count, static_cast<std::size_t>(rect.height / lineHeight));
    const float total = lineHeight * static_cast<float>(count);
    // The enum is a 3 by 3 grid in row order: MiddleRight, 5, gives column 2 and row 1.
    const int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
    if (row == 2) top = rect.y + total;

    float widest = 0;
    for (std::size_t li = 0; li < count; ++li) {
        const Line& line = lines_[li];
        widest = std::max(widest, line.width);
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (col == 2) x = rect.x + rect.width - line.width;
        const float baseline = top - font.ascent() * scale - lineHeight * static_cast<float>(li);
        prev = 0;
        for (std::size_t k = line.begin; k < line.end;) {
            const uint32_t cp = NextCodepoint(text, k);
            const Glyph& g = font.GetGlyph(cp);
            if (prev) x += font.Kerning(prev, cp) * scale;
            // Glyphs without an area, such as a space, only move the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                const Rect q{x + g.min.x * scale, baseline + g.min.y * scale,
                             (g.max.x - g.min.x) * scale, (g.max.y - g.min.y) * scale};
                const Rect uv{g.uvMin.x, g.uvMin.y, g.uvMax.x - g.uvMin.x, g.uvMax.y - g.uvMin.y};
                sink.AddRect(q, uv, color, font.atlas(), true);
            }
            x += g.advance * scale;
            prev = cp;
        }
    }
    // Covers only the lines kept after truncation.
    lastSize_ = {widest, total};
}

}  // namespace engine
