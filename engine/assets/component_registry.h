// ComponentRegistry: component types by the names templates use ("GridMover"). Each layer
// registers its types once at start-up (RegisterEngineComponents, the framework's and the game's
// own Register...Components functions); registering the same name for another type is an error.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/type_name.h"

namespace engine {

class Component;
// Declared here so that this header needs no definition of Component: a registered type's own
// header brings component.h, which defines it.
template <class T>
constexpr uint32_t HookMaskOf();

class ComponentRegistry {
  public:
    struct Entry {
        std::string name;
        std::type_index type;
        Function<std::unique_ptr<Component>()> make;
        uint32_t hookMask;
        // Builds a new component of the type in `memory`, which held one before (kept objects of
        // a recycled instance, instance_pool.h).
        Component* (*makeAt)(void* memory);
        // Gives a kept component of the type the state of a new one by copy-assigning a new one
        // to it, so that its strings and lists keep their memory for the next life; null for a
        // type that cannot be assigned, whose kept components are destroyed and made anew. Its
        // destructor does not run between lives: a type whose destructor does more than free
        // what it holds must not be assignable.
        void (*reset)(Component& kept);
    };

    static ComponentRegistry& Global();

    // Registers T under its unqualified class name, the name templates use for nearly every type.
    template <class T>
    void Register() {
        Register<T>(std::string(UnqualifiedTypeName<T>()));
    }
    // Registers T under a name other than its class name (UIImage is "Image").
    template <class T>
    void Register(std::string name) {
        void (*reset)(Component&) = nullptr;
        if constexpr (std::is_copy_assignable_v<T>) {
            // Copied, never moved: a move would give the kept buffers away. The new instance is
            // made once and kept for good, so that defaults which allocate do so only once.
            reset = [](Component& kept) {
                static const T* const fresh = new T();
                static_cast<T&>(kept) = *fresh;
            };
        }
        Add(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); },
            HookMaskOf<T>(), [](void* memory) -> Component* { return ::new (memory) T(); }, reset);
    }
    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

    // The registered name of a component type, or its C++ name when it is not registered.
    static std::string NameOf(std::type_index type);

  private:
    void Add(std::string name, std::type_index type, Function<std::unique_ptr<Component>()> make,
             uint32_t mask, Component* (*makeAt)(void*), void (*reset)(Component&));
    std::vector<std::unique_ptr<Entry>> entries_;
};

// The C++ name of a type with its namespaces ("corvant::plinth::services::flags::FlagService").
std::string Demangle(const std::type_info& type);
std::string Demangle(std::type_index type);

// Registers the engine's own scene components.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
