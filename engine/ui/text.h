// Text: a UI label. The string is laid out in the object's rectangle with the named font (empty:
// the default font of assets/fonts.json) at `fontSize` canvas units per em, aligned by
// `alignment`, wrapped at spaces unless `horizontalOverflow` is "Overflow", and cut below the
// rectangle when `verticalOverflow` is "Truncate".
#pragma once

#include <memory>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view t) { text_.assign(t.data(), t.size()); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    const std::string& fontName() const { return fontName_; }
    // The font in use, resolved on first use; throws when the font table cannot give it.
    const Font& font();
    // Size of the laid-out text when last drawn.
    Vec2 renderedSize() const { return layout_.lastSize(); }

    void Populate(QuadSink& sink, Rect localRect) override;
    void Describe(Fields& f) override;

  private:
    std::string text_;
    float fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::string fontName_;
    bool wrap_ = true;
    bool truncate_ = false;
    float lineSpacing_ = 1;
    std::shared_ptr<Font> font_;
    TextLayout layout_;
};

// The TextAnchor names designers write ("UpperLeft" ... "LowerRight").
void DescribeTextAnchor(Fields& f, const char* name, TextAnchor& value);

}  // namespace engine
