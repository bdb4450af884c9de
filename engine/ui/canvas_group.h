// CanvasGroup: alpha and interactivity for everything under its object. Alphas multiply down the
// tree; a non-interactable group makes every selectable under it non-interactable; with
// `blocksRaycasts` off, nothing under it is hit by the pointer. `ignoreParentGroups` starts afresh.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    void Describe(Fields& f) override;

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
