// What a component cannot work without, reported in one wording:
//     "<Type> on '<object>' needs <what is missing>"
// thrown as an InvalidOperationError, so a designer reads which object, which component and
// which piece is missing. Services have their counterpart in ServiceManager::Require.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

[[noreturn]] void ThrowMissing(const Component& self, std::string_view missing);

// "a Button", "an Image": the registered name of a component type with its article.
std::string ComponentWithArticle(const std::type_info& type);

// A component of type T on the same object as `self`.
template <class T>
T& RequireSibling(const Component& self) {
    if (T* found = self.GetComponent<T>()) return *found;
    ThrowMissing(self, ComponentWithArticle(typeid(T)) + " on its object");
}

// A dependency found elsewhere (a reference field, a component above, a scene object): `what`
// says what it is ("its okButton", "a Door above it").
template <class T>
T& Require(const Component& self, T* dependency, std::string_view what) {
    if (!dependency) ThrowMissing(self, what);
    return *dependency;
}

}  // namespace engine
