// TextMesh: a text label in the world (door counters, the count above the character). The
// text sits on its object's XY plane, readable from a camera looking along +Z, one em being
// `characterSize` world units; `anchor` says which point of the text block is at the object's
// origin and how lines align.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;
class QuadSink;

class TextMesh : public Component {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string_view t) { text_.assign(t.data(), t.size()); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float characterSize() const { return characterSize_; }
    TextAnchor anchor() const { return anchor_; }
    int sortingOrder() const { return sortingOrder_; }
    const Font& font();

    // Emits the glyph quads in the object's local coordinates.
    void Populate(QuadSink& sink);

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string text_;
    Color color_ = Color::White();
    float characterSize_ = 1;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    float lineSpacing_ = 1;
    std::string fontName_;
    int sortingOrder_ = 0;
    std::shared_ptr<Font> font_;
    TextLayout layout_;
};

}  // namespace engine
