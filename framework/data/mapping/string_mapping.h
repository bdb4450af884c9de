// StringMapping: a designer-written (string, value) pair, and its conversion to a lookup map.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "framework/data/mapping/map_asset.h"

namespace corvant::plinth::data::mapping {

template <class T>
struct StringMapping {
    std::string key;
    T value{};
    void Describe(engine::Fields& f) {
        f.Required("key", key);
        f("value", value);
    }
};

class StringMappingExtensions {
  public:
    // A repeated key fails the conversion; `source` names where the mappings come from.
    template <class T>
    static LookupMap<std::string, T> ConvertToDictionary(
        const std::vector<StringMapping<T>>& mappings, std::string source = {}) {
        LookupMap<std::string, T> map(std::move(source));
        map.reserve(mappings.size());
        for (const auto& m : mappings) map.Add(m.key, m.value);
        return map;
    }
};

}  // namespace corvant::plinth::data::mapping
