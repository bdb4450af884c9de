// InstantiateConfigured: builds a copy of a template switched off, lets the caller configure it,
// then gives it the template's own active state, so that the copy's components wake up (Awake,
// OnEnable) only once they are configured. A failure while building or configuring is logged at
// info level and passed on; the half-made copy is removed without any of its code having run.
#pragma once

#include <concepts>
#include <exception>
#include <string>

#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/core/scene_object.h"

namespace corvant::plinth::utils::extensions {

namespace detail {
struct InactiveCopy {
    engine::SceneObject* object;
    bool templateActive;
};
// Builds the copy under `parent` (a root when null), keeping the template's local placement.
InactiveCopy BuildInactive(const engine::Template& t, engine::SceneObject* parent);
void Activate(const InactiveCopy& copy);
// Logs the failure and removes the copy.
void Abandon(const engine::Template& t, engine::SceneObject* copy, const char* why);
std::string MissingComponent(const engine::Template& t, const std::type_info& type);
}  // namespace detail

// The template given as a scene object tree: `configure(SceneObject&)` runs on the copy's root.
template <class F>
requires std::invocable<F&, engine::SceneObject&> engine::SceneObject* InstantiateConfigured(
    const engine::Template& t, engine::SceneObject* parent, F&& configure) {
    detail::InactiveCopy copy = detail::BuildInactive(t, parent);
    try {
        configure(*copy.object);
    } catch (const std::exception& e) {
        detail::Abandon(t, copy.object, e.what());
        throw;
    } catch (...) {
        detail::Abandon(t, copy.object, "unknown error");
        throw;
    }
    detail::Activate(copy);
    return copy.object;
}

template <class F>
requires std::invocable<F&, engine::SceneObject&> engine::SceneObject* InstantiateConfigured(
    const engine::Template& t, F&& configure) {
    return InstantiateConfigured(t, nullptr, std::forward<F>(configure));
}

// The template given by the component T on its root: `configure(T&)` runs on that component, and
// the component is returned. A root without a T is an invalid-cast error.
template <class T, class F>
requires std::invocable<F&, T&> T* InstantiateConfigured(const engine::Template& t,
                                                         engine::SceneObject* parent,
                                                         F&& configure) {
    T* component = nullptr;
    InstantiateConfigured(t, parent, [&](engine::SceneObject& root) {
        component = root.GetComponent<T>();
        if (!component) throw engine::InvalidCastError(detail::MissingComponent(t, typeid(T)));
        configure(*component);
    });
    return component;
}

template <class T, class F>
requires std::invocable<F&, T&> T* InstantiateConfigured(const engine::Template& t, F&& configure) {
    return InstantiateConfigured<T>(t, nullptr, std::forward<F>(configure));
}

}  // namespace corvant::plinth::utils::extensions
