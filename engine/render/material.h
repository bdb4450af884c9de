// Material: how a mesh is coloured. Named colours ("_Color", "_EmissionColor", and any other a
// designer or the code sets), the alpha of "_Color", whether it is drawn as transparent, and an
// optional picture. A material is a data asset ("asset:materials/wall.json"):
//   { "color": "#3366FF", "emission": [0, 0, 0], "transparent": false,
//     "colors": [ { "name": "_RimColor", "value": "#FFFFFF" } ], "texture": "sprite:tiles/wall.png"
//     }
// Assets are shared; a renderer makes its own copy when its material is first written.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Material : public DataAsset {
  public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";

    Material() = default;
    explicit Material(Color color) : color_(color) {}

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color emission() const { return emission_; }
    bool HasColor(std::string_view name) const;
    // The named colour; a name the material does not have reads as clear black.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Drawn back to front with blending: set by the designer, or whenever the colour is
    // see-through.
    bool transparent() const { return transparent_ || color_.a < 1.f; }
    void SetTransparent(bool t) { transparent_ = t; }
    const SpriteRef& texture() const { return texture_; }
    void SetTexture(SpriteRef t) { texture_ = std::move(t); }
    // The asset path for shared materials; copies keep it with " (Instance)" appended.
    const std::string& name() const { return name_.empty() ? assetPath() : name_; }

    // A copy owned by one renderer.
    std::shared_ptr<Material> Instantiate() const;
    // The white opaque material of renderers that name none.
    static const std::shared_ptr<Material>& Default();

    void Describe(Fields& f) override;

  private:
    struct NamedColor {
        std::string name;
        Color value;
        void Describe(Fields& f) {
            f.Required("name", name);
            f.Required("value", value);
        }
    };
    Color color_ = Color::White();
    Color emission_ = Color::Black();
    bool transparent_ = false;
    std::vector<NamedColor> colors_;
    SpriteRef texture_;
    std::string name_;
};

}  // namespace engine
