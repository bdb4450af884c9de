// Renderer: the base of components that draw something in the world (mesh and sprite
// renderers). It holds the material: the shared one (from the designer's asset, or set by code)
// and, once the material is written through material(), the renderer's own copy, so that
// changing one object's colour never changes another's.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
  public:
    // The material drawn: the own copy once made, else the shared one, else the default.
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Draws `m` from now on, dropping the own copy.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The renderer's own material, copied from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int v) { sortingOrder_ = v; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    AssetRef<Material> asset_;
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> instance_;
    int sortingOrder_ = 0;

  private:
    friend class RenderSystem;
    // Where the render system lists it, so that enabling and disabling cost the same however
    // many renderers there are.
    bool listed_ = false;
    int32_t meshSlot_ = -1;  // in the system's mesh renderers
    uint64_t meshSerial_ = 0;
};

}  // namespace engine
