/*
 * Keeps one list of component types and searches it in order, by registered name or by C++ type.
 * Registration appends to the list and lookups hand out pointers to its entries. A type without an
 * entry is named by its demangled C++ name instead.
 */
#include "engine/assets/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/errors.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(std::string name, std::type_index type,
                            Function<std::unique_ptr<Component>()> make, uint32_t mask,
                            Component* (*makeAt)(void*), void (*reset)(Component&)) {
    for (auto& e : entries_) {
        if (e->name == name) {
            // A repeat of the same name and type is a no-op that keeps the first entry's functions
            // and mask. Only names are compared, so a type entered under two names is found by
            // type under the earlier one.
            if (e->type == type) return;
            throw DuplicateKeyError("component type name '" + name +
                                    "' is already registered for " + Demangle(e->type));
        }
    }
    // Each entry is its own allocation, so pointers from Find stay valid when the vector grows.
    entries_.push_back(std::make_unique<Entry>(
        Entry{std::move(name), type, std::move(make), mask, makeAt, reset}));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    for (auto& e : entries_)
        if (e->name == name) return e.get();
    return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) const {
    for (auto& e : entries_)
        if (e->type == type) return e.get();
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e->name);
    return out;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    if (const Entry* e = Global().Find(type)) return e->name;
    return Demangle(type);
}

std::string Demangle(const std::type_info& type) {
    return Demangle(std::type_index(type));
}

std::string Demangle(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangler's buffer comes from malloc, so the text is copied before it is freed; on
    // failure the raw name is used.
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace engine
