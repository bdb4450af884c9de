// MeshRenderer: draws one of the built-in meshes with the object's world transform and its
// material. Template fields: "mesh" ("Cube", "Sphere", "Cylinder", "Quad", "Arrow"),
// "material" ("asset:materials/x.json"), "sortingOrder".
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
  public:
    MeshId mesh() const { return mesh_; }
    void SetMesh(MeshId m) { mesh_ = m; }

    void Describe(Fields& f) override;

  private:
    MeshId mesh_ = MeshId::Cube;
};

}  // namespace engine
