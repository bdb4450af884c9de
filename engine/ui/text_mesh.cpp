/*
 * Draws a world label through the same layout as UI text, but around a point instead of inside a
 * rectangle. The component is registered with the render system only between OnEnable and
 * OnDisable, and its font is resolved on first use.
 */
#include "engine/ui/text_mesh.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace engine {

const Font& TextMesh::font() {
    if (!font_) font_ = sceneObject().engine().GetSystem<RenderSystem>().GetFont(fontName_);
    return *font_;
}

void TextMesh::Populate(QuadSink& sink) {
    if (text_.empty()) return;
    TextSettings s;
    s.fontSize = characterSize_;
    s.alignment = anchor_;
    // The rectangle passed below has no width, so wrapping would have no room to fit a line.
    s.wrap = false;
    s.lineSpacing = lineSpacing_;
    layout_.Build(font(), text_, s, Rect{}, color_, sink);
}

void TextMesh::Describe(Fields& f) {
    f("text", text_);
    f("color", color_);
    f("characterSize", characterSize_);
    DescribeTextAnchor(f, "anchor", anchor_);
    f("lineSpacing", lineSpacing_);
    f("font", fontName_);
    f("sortingOrder", sortingOrder_);
    if (f.loading()) {
        if (characterSize_ <= 0) f.Fail("characterSize must be greater than 0");
        // Makes the next font() call resolve the name just loaded.
        font_ = nullptr;
    }
}

void TextMesh::OnEnable() {
    sceneObject().engine().GetSystem<RenderSystem>().Add(this);
}
// Must mirror OnEnable, since the render system was handed a plain pointer to this component.
void TextMesh::OnDisable() {
    sceneObject().engine().GetSystem<RenderSystem>().Remove(this);
}

}  // namespace engine
