/*
 * Looks up and stores colours by name. The two built-in names map to their own fields and are
 * tested before the list of extra colours, so an entry in that list under a built-in name would
 * never be read; Describe reports such entries on loading.
 */
#include "engine/render/material.h"

namespace engine {

bool Material::HasColor(std::string_view name) const {
    if (name == kColor || name == kEmissionColor) return true;
    for (const NamedColor& c : colors_)
        if (c.name == name) return true;
    return false;
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return color_;
    if (name == kEmissionColor) return emission_;
    for (const NamedColor& c : colors_)
        if (c.name == name) return c.value;
    return Color::Clear();
}

void Material::SetColor(std::string_view name, Color c) {
    if (name == kColor) {
        color_ = c;
        return;
    }
    if (name == kEmissionColor) {
        emission_ = c;
        return;
    }
    for (NamedColor& n : colors_)
        if (n.name == name) {
            n.value = c;
            return;
        }
    // A name not seen before is added, so HasColor reports it from now on.
    colors_.push_back({std::string(name), c});
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    // name() falls back to the asset path when the source has no name, so the copy's name still
    // shows where it came from.
    copy->name_ = name() + " (Instance)";
    return copy;
}

const std::shared_ptr<Material>& Material::Default() {
    // Built once, on the first call, and shared: a change made through this pointer shows in every
    // holder.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->name_ = "Default-Material";
        return m;
    }();
    return material;
}

void Material::Describe(Fields& f) {
    f("color", color_);
    f("emission", emission_);
    f("transparent", transparent_);
    f("colors", colors_);
    f("texture", texture_);
    if (f.loading())
        for (const NamedColor& c : colors_)
            if (c.name == kColor || c.name == kEmissionColor)
                f.Fail("\"" + c.name +
                       "\" is set through \"color\" or \"emission\", not in \"colors\"");
}

}  // namespace engine
