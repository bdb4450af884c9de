#include "engine/assets/fields.h"

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

Component* FindComponentByTypeName(SceneObject* obj, std::string_view componentType) {
    // A registered name is matched by type, which builds no name text for each component.
    const ComponentRegistry::Entry* entry = ComponentRegistry::Global().Find(componentType);
    for (std::size_t i = 0; i < obj->ComponentCount(); ++i) {
        Component* c = obj->GetComponentAt(i);
        if (entry ? std::type_index(typeid(*c)) == entry->type
                  : ComponentRegistry::NameOf(typeid(*c)) == componentType)
            return c;
    }
    return nullptr;
}

}  // namespace engine
