// FontTable: the fonts texts can name, from assets/fonts.json:
//   { "defaultFont": "Sans",
//     "fonts": [ { "name": "Sans", "bakeSize": 64,
//                  "files": ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"] } ] }
// Each font lists candidate files (absolute, or relative to the assets folder); the first that
// exists is baked at `bakeSize` pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

class FontTable : public DataAsset {
  public:
    static constexpr const char* kPath = "fonts.json";

    struct Entry {
        std::string name;
        std::vector<std::string> files;
        float bakeSize = 64;
        void Describe(Fields& f);
    };
    std::string defaultFont;
    std::vector<Entry> fonts;

    // The entry of `name` (the default font for an empty name); null when there is none.
    const Entry* Find(std::string_view name) const;

    void Describe(Fields& f) override;
    void Validate() override;
};

}  // namespace engine
