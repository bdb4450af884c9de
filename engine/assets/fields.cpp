/*
 * Resolves which component of an object a reference field points at. A given name selects one
 * component, which must then pass the field's cast; without a name, the first component that the
 * cast accepts is taken. Failure comes back as null with an error text.
 */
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
        // typeid gives the exact dynamic type, so a derived component does not match its base's
        // name. An unregistered type can still be found by its full C++ name.
        if (entry ? std::type_index(typeid(*c)) == entry->type
                  : ComponentRegistry::NameOf(typeid(*c)) == componentType)
            return c;
    }
    return nullptr;
}

void* FindRefTarget(SceneObject* obj, std::string_view componentType, void* (*cast)(Component*),
                    std::string& error) {
    if (componentType.empty()) {
        for (std::size_t i = 0; i < obj->ComponentCount(); ++i)
            if (void* target = cast(obj->GetComponentAt(i))) return target;
        error = "no component of the field's type";
        return nullptr;
    }
    Component* c = FindComponentByTypeName(obj, componentType);
    if (!c) {
        error = "no component " + std::string(componentType);
        return nullptr;
    }
    // Only the first component of that name is tried; a failed cast does not continue the search.
    void* target = cast(c);
    if (!target) error = "component " + std::string(componentType) + " is not of the field's type";
    return target;
}

}  // namespace engine
