// ProxyFor<T>: the standard IProxyFor<T>. When its object is created its target becomes the
// designer's manualTarget if set, else the first T on its own object or, failing that, on its
// parents upwards; none if there is none.
#pragma once

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "grids/interactable_objects/i_proxy_for.h"

namespace corvant::interactable_objects {

template <class T>
class ProxyFor : public engine::Component, public IProxyFor<T> {
  public:
    engine::Ref<T> manualTarget;

    void Describe(engine::Fields& f) override { f("manualTarget", manualTarget); }
    void Awake() override {
        if (T* manual = manualTarget.Get()) {
            target_ = manual;
        } else {
            target_ = sceneObject().template GetComponentInParent<T>();
        }
    }
    T* Target() const override { return target_.Get(); }

  private:
    engine::Ref<T> target_;
};

}  // namespace corvant::interactable_objects
