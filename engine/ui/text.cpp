/*
 * Draws a label by resolving its font and passing string, settings, rectangle and colour to the
 * layout, which emits the quads. The font is looked up by name on first use and then kept, so
 * loading new fields has to drop it.
 */
#include "engine/ui/text.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"

namespace engine {

// TextMesh uses this list too, so both accept the same names; the numbers must match the values of
// TextAnchor.
void DescribeTextAnchor(Fields& f, const char* name, TextAnchor& value) {
    f.Enum(name, value,
           {{"UpperLeft", 0},
            {"UpperCenter", 1},
            {"UpperRight", 2},
            {"MiddleLeft", 3},
            {"MiddleCenter", 4},
            {"MiddleRight", 5},
            {"LowerLeft", 6},
            {"LowerCenter", 7},
            {"LowerRight", 8}});
}

const Font& Text::font() {
    if (!font_) font_ = sceneObject().engine().GetSystem<RenderSystem>().GetFont(fontName_);
    return *font_;
}

void Text::Populate(QuadSink& sink, Rect r) {
    // Returning here means an empty label never triggers a font lookup.
    if (text_.empty()) return;
    TextSettings s;
    s.fontSize = fontSize_;
    s.alignment = alignment_;
    s.wrap = wrap_;
    s.truncate = truncate_;
    s.lineSpacing = lineSpacing_;
    const Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    layout_.Build(font(), text_, s, r, c, sink);
}

void Text::Describe(Fields& f) {
    Graphic::Describe(f);
    f("text", text_);
    f("fontSize", fontSize_);
    DescribeTextAnchor(f, "alignment", alignment_);
    f("font", fontName_);
    // The field states the opposite of wrap_: true is shown as "Wrap" (0), and the value read is
    // inverted back.
    bool overflow = !wrap_;
    f.Enum("horizontalOverflow", overflow, {{"Wrap", 0}, {"Overflow", 1}});
    wrap_ = !overflow;
    f.Enum("verticalOverflow", truncate_, {{"Overflow", 0}, {"Truncate", 1}});
    f("lineSpacing", lineSpacing_);
    if (f.loading()) {
        if (fontSize_ <= 0) f.Fail("fontSize must be greater than 0");
        font_ = nullptr;
    }
}

}  // namespace engine
