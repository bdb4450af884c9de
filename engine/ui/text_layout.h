// Text layout: places a string's glyphs in a rectangle (alignment, word wrapping, line spacing)
// and hands each glyph's quad to a sink. Keeps its line buffer between calls, so laying out the
// same texts every frame allocates nothing.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/font.h"

namespace engine {

class QuadSink;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

struct TextSettings {
    float fontSize = 14;  // line height units: pixels of the font's em at this size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at spaces to fit the rectangle's width
    bool truncate = false;  // drop lines below the rectangle
    float lineSpacing = 1;
};

class TextLayout {
  public:
    // Lays out `text` in `rect` (y up) and emits one quad per visible glyph.
    void Build(const Font& font, std::string_view text, const TextSettings& settings, Rect rect,
               Color color, QuadSink& sink);
    // Width of the widest line and height of all lines of the last Build.
    Vec2 lastSize() const { return lastSize_; }
    std::size_t lastLineCount() const { return lines_.size(); }

  private:
    struct Line {
        std::size_t begin, end;  // byte range
        float width;
    };
    std::vector<Line> lines_;
    Vec2 lastSize_{};
};

}  // namespace engine
