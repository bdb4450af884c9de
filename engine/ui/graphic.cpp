/*
 * Supplies what drawable components share: their stored fields, access to the layout of their
 * object, and the expansion of a plain rectangle into the four-corner form that Add takes.
 */
#include "engine/ui/graphic.h"

#include "engine/assets/fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return sceneObject().GetComponent<RectTransform>();
}

// The tint is left out, so it is runtime state that is not stored with the colour.
void Graphic::Describe(Fields& f) {
    f("color", color_);
    f("raycastTarget", raycastTarget_);
}

void QuadSink::AddRect(Rect r, Rect uv, Color color, const std::shared_ptr<Texture>& texture,
                       bool alphaTexture) {
    const Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    // Same corner order as above, because position and texture coordinate are paired by index.
    const Vec2 uvs[4] = {{uv.x, uv.y},
                         {uv.x + uv.width, uv.y},
                         {uv.x + uv.width, uv.y + uv.height},
                         {uv.x, uv.y + uv.height}};
    Add(corners, uvs, color, texture, alphaTexture);
}

}  // namespace engine
