/*
 * Keeps named booleans in a list and tells listeners when one changes. Lookups go through Find, a
 * linear search by exact name, and GetBool and SetBool log a warning when it comes back null.
 * Loading reports repeated names, because Find would reach only the first of them.
 */
#include "engine/render/animator.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void Animator::Parameter::Describe(Fields& f) {
    f.Required("name", name);
    f("value", value);
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    if (!p)
        Log::Warning("Animator on '{0}': parameter '{1}' does not exist.", sceneObject().name(),
                     name);
    // An undeclared parameter reads as false.
    return p && p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto* p = const_cast<Parameter*>(Find(name));
    if (!p) {
        Log::Warning("Animator on '{0}': parameter '{1}' does not exist.", sceneObject().name(),
                     name);
        return;
    }
    // Writing the value it already has raises no event.
    if (p->value == value) return;
    p->value = value;
    // The value is stored first, so a listener that calls GetBool sees the new one.
    boolChanged_.Invoke(p->name, value);
}

void Animator::Describe(Fields& f) {
    f("parameters", parameters_);
    if (f.loading())
        for (std::size_t i = 0; i < parameters_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (parameters_[i].name == parameters_[j].name)
                    f.Fail("parameter \"" + parameters_[i].name + "\" is declared twice");
}

}  // namespace engine
