/*
 * Translates between layer numbers, names and bit masks. All methods share one array, filled with
 * the built-in names on first use, so a rename takes effect in every later lookup.
 */
#include "engine/core/layers.h"

#include "engine/core/errors.h"

namespace engine {

std::array<std::string, 32>& Layers::Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[static_cast<size_t>(i)].empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Gives out-of-range numbers something lasting to return by reference.
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer > 31)
        throw OutOfRangeError("layer " + std::to_string(layer) + " is not in 0..31");
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void Layers::Reset() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0) throw KeyNotFoundError("no layer named '" + std::string(n) + "'");
        // "Water" and "UI" give 16 | 32 = 48. The unsigned 1 keeps the shift valid for layer 31.
        m |= 1u << l;
    }
    return m;
}

}  // namespace engine
