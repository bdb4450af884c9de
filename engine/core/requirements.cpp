
/*
 * Builds the wording of missing-dependency errors and throws them.
 */
#include "engine/core/requirements.h"
#include "engine/assets/component_registry.h"
#include "engine/core/errors.h"

namespace engine {

void ThrowMissing(const Component& self, std::string_view missing) {
    throw InvalidOperationError(self.TypeName() + " on '" + self.sceneObject().name() + "' needs " +
                                std::string(missing));
}

std::string ComponentWithArticle(const std::type_info& type) {
    const std::string name = ComponentRegistry::NameOf(type);
    // Only the first letter decides, and only a capital counts: "Image" gives "an Image", "Button"
    // gives "a Button", and an empty name leaves just "a ".
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

}  // namespace engine
