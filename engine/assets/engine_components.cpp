/*
 * Fills the given registry with the engine's physics, audio, render and UI components, so that
 * they can be found by name and built through their entries. Each Register call stores the
 * factory, hook mask and in-place constructor of a type, plus a reset function if the type can be
 * copy-assigned. Running these calls again on the same registry adds no second entry, because a
 * known pair of name and type is skipped.
 */
#include "engine/assets/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visual_actions.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_image.h"

namespace engine {

// The engine's own scene components register here as the modules that define them are added.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<AudioSource>();
    registry.Register<Camera>();
    registry.Register<Light>();
    registry.Register<MeshRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<Animator>();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<CanvasGroup>();
    registry.Register<GridLayoutGroup>();
    registry.Register<RectMask>();
    // The default would be the class name, under which a lookup of "Image" would not match this
    // type.
    registry.Register<UIImage>("Image");
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<TextMesh>();
    // This call is not handed `registry`, unlike the registrations above.
    RegisterVisualActions();
}

}  // namespace engine
