/*
 * Tests the particle, animator and flip-book helpers on small templates. A Scene object sets up an
 * engine with the source assets and registered components, then turns JSON text into objects. The
 * particle test drives several systems through one component and keeps an unlisted system as a
 * control. The flip-book test steps the engine and samples the shown sprite between the changes,
 * on a renderer and an image side by side.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "framework/register_components.h"
#include "framework/utils/extensions/flip_books.h"
#include "framework/utils/scripts/animator_bool_trigger.h"
#include "framework/utils/scripts/particle_triggers.h"

using namespace engine;
using corvant::plinth::utils::scripts::AnimatorBoolTrigger;
using corvant::plinth::utils::scripts::ParticleTriggers;
namespace ext = corvant::plinth::utils::extensions;

namespace {

// Replaces a fixture: a test makes one on its stack, and the engine and assets end with it.
// Register and SetAssets come before Build, since the templates name framework components.
struct Scene {
    Engine engine;
    AssetDatabase assets{TESSEL_SOURCE_ASSETS};
    Scene() {
        engine.SetFailFast(true);
        engine.SetAssets(&assets);
        corvant::plinth::RegisterFrameworkComponents(ComponentRegistry::Global());
    }
    SceneObject* Build(const std::string& json) {
        assets.PutTemplateText("tests/helpers.template.json", json);
        return Instantiate("tests/helpers.template.json");
    }
};

// Sparks is listed as an extra system by child path and component type. Smoke lies one level
// deeper, is not listed and plays on its own, so it shows whether a call reaches too far.
const char* kEffect = R"({ "name": "Fx", "components": [
    { "type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10 },
    { "type": "ParticleTriggers", "extraSystems": ["Sparks#ParticleSystem"] } ],
  "children": [ { "name": "Sparks", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] },
                { "name": "Deep", "children": [ { "name": "Smoke", "components": [ { "type": "ParticleSystem" } ] } ] } ] })";

TEST(ParticleTriggersTest, DrivesTheOwnAndExtraSystemsTogether) {
    Scene s;
    SceneObject* fx = s.Build(kEffect);
    auto* t = fx->GetComponent<ParticleTriggers>();
    auto* own = fx->GetComponent<ParticleSystem>();
    auto* sparks = fx->Find("Sparks")->GetComponent<ParticleSystem>();
    auto* smoke = fx->Find("Deep/Smoke")->GetComponent<ParticleSystem>();
    ASSERT_EQ(t->allSystems.size(), 2u);
    EXPECT_EQ(t->allSystems[0], sparks);  // extras first, then the own system
    EXPECT_EQ(t->allSystems[1], own);
    t->Emit(3);
    // No frame has run, so the rate of 10 per second has added nothing and the 3 come from Emit
    // alone.
    EXPECT_EQ(own->particleCount(), 3u);
    EXPECT_EQ(sparks->particleCount(), 3u);
    EXPECT_EQ(smoke->particleCount(), 0u);
    t->ResetParticles();
    // Both systems have playOnAwake off, so it is ResetParticles that sets them emitting.
    EXPECT_TRUE(own->isEmitting());
    EXPECT_TRUE(sparks->isEmitting());
    t->StopEmmiting();
    EXPECT_FALSE(own->isEmitting());
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_TRUE(smoke->isEmitting());
    // Fills the fields from the hierarchy: the own system, and as extras those of the descendants
    // at any depth, so Smoke now joins Sparks.
    t->AutoFindSystems();
    EXPECT_EQ(t->system, own);
    ASSERT_EQ(t->extraSystems.size(), 2u);
    EXPECT_EQ(t->extraSystems[0], sparks);
    EXPECT_EQ(t->extraSystems[1], smoke);
}

TEST(AnimatorBoolTriggerTest, SetsItsParameterAndNamesAMissingAnimator) {
    Scene s;
    SceneObject* model = s.Build(R"({ "name": "Model", "components": [
        { "type": "Animator", "parameters": [ { "name": "Open" } ] },
        { "type": "AnimatorBoolTrigger", "id": "Open" } ] })");
    model->GetComponent<AnimatorBoolTrigger>()->SetValue(true);
    EXPECT_TRUE(model->GetComponent<Animator>()->GetBool("Open"));
    // The value was true before, so this shows that SetFalse really changes it.
    model->GetComponent<AnimatorBoolTrigger>()->SetFalse();
    EXPECT_FALSE(model->GetComponent<Animator>()->GetBool("Open"));
    SceneObject* bare = s.Build(
        R"({ "name": "Bare", "components": [ { "type": "AnimatorBoolTrigger", "id": "Open" } ] })");
    try {
        bare->GetComponent<AnimatorBoolTrigger>()->SetValue(true);
        ADD_FAILURE();
    } catch (const InvalidOperationError& e) {
        // The message must name the object, so that a designer can find where the Animator is
        // missing.
        EXPECT_NE(std::string(e.what()).find("'Bare'"), std::string::npos);
    }
}

// The sprites get different names, s0 to s2, because the test tells them apart by path.
std::vector<SpriteRef> ThreeSprites() {
    std::vector<SpriteRef> v;
    for (int i = 0; i < 3; ++i)
        v.emplace_back(std::make_shared<Sprite>(
            "s" + std::to_string(i), std::make_shared<Texture>("t", 1, 1, TextureFormat::Rgba8)));
    return v;
}

TEST(FlipBookTest, ShowsEachSpriteInTurnForeverUntilTheHostGoes) {
    Scene s;
    SceneObject* root = s.Build(R"({ "name": "Root", "components": [ { "type": "SpriteRenderer" } ],
        "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] })");
    auto sprites = ThreeSprites();
    auto* renderer = root->GetComponent<SpriteRenderer>();
    auto* image = root->Find("Icon")->GetComponent<UIImage>();
    // The first argument is the host that runs the flip-book and the second is what shows the
    // sprites; here the renderer is both.
    ext::AnimateSprite(*renderer, *renderer, 0.5f, sprites);
    // The same host runs this one, but it shows on the image, which sits on the child object.
    ext::AnimateImage(*renderer, *image, 0.5f, sprites);
    EXPECT_EQ(renderer->sprite(), sprites[0]);  // the first at once
    // Sampled between the changes: at 0.1 s, 0.6 s, 1.1 s ...
    const int expected[] = {0, 1, 2, 0, 1};
    // Six frames put the samples 0.1 s after a change, so a frame more or less does not alter the
    // result.
    for (int f = 0; f < 6; ++f) s.engine.Frame(1.f / 60);
    for (int step = 0; step < 5; ++step) {
        // 30 frames are one interval of 0.5 s, so the index moves on by one and returns to 0 after
        // the third sprite.
        if (step > 0)
            for (int f = 0; f < 30; ++f) s.engine.Frame(1.f / 60);
        EXPECT_EQ(renderer->sprite()->path(), sprites[expected[step]]->path()) << step;
        EXPECT_EQ(image->sprite()->path(), sprites[expected[step]]->path()) << step;
    }
    // The image's flip-book belongs to the image: switching the image's object off ends it only.
    root->Find("Icon")->SetActive(false);
    for (int f = 0; f < 30; ++f) s.engine.Frame(1.f / 60);
    root->Find("Icon")->SetActive(true);
    const SpriteRef shown = image->sprite();
    // A full second would bring two changes, so an unchanged sprite shows that the flip-book did
    // not resume when the object was switched on again.
    for (int f = 0; f < 60; ++f) s.engine.Frame(1.f / 60);
    EXPECT_EQ(image->sprite(), shown);
    // An empty sprite list is refused in the call itself, before any frame runs.
    EXPECT_THROW(ext::AnimateImage(*renderer, *image, 0.5f, {}), InvalidOperationError);
}

}  // namespace
