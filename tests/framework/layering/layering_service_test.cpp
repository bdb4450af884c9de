/*
 * Checks how the layering service turns a JSON setup into canvases with sorted layers, and how
 * canvases and layers are found by id. The tests each build their own engine and a UiServices with
 * the setup text, then call Layering(), which starts the service; a bad setup therefore fails at
 * that call and not in the constructor. Later tests cover the canvas settings, repeated ids, and a
 * component that moves its object onto a layer.
 */
#include "framework/services/layering/layering_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/layering/ui_services_fixture.h"
#include "framework/services/layering/auto_move_to_layer.h"
#include "framework/services/layering/layered_canvas.h"
#include "framework/services/layering/ui_layer.h"

namespace {

using corvant::plinth::services::layering::AutoMoveToLayer;
using corvant::plinth::services::layering::LayeredCanvas;
using corvant::plinth::services::layering::UILayer;

// Lists direct children in sibling order, the order that the sorting of layers is judged by.
std::vector<std::string> ChildNames(const engine::SceneObject& o) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) names.push_back(o.GetChild(i)->name());
    return names;
}

// Pastes both arguments in as they are. The layers go in as raw JSON, the default layer between
// quotes: OneCanvas("[]", "x") ends in "defaultLayer": "x", "layers": [] and the closing brackets.
// An id that needs escaping would break the text.
std::string OneCanvas(const std::string& layers, const std::string& defaultLayer = "") {
    return R"({ "DefaultCanvasID": "Main", "entries": [ { "key": "Main", "result": {
        "defaultLayer": ")" +
           defaultLayer + R"(", "layers": )" + layers + " } } ] }";
}

TEST(LayeringServiceTest, LayersAreOrderedByPriorityThenByCreation) {
    engine::Engine engine;
    // Listed out of order on purpose: sorted, the priorities read -2, 1, 3, 3, 5. The two layers
    // at 3 keep the order in which the setup lists them.
    fwtest::UiServices ui(engine, OneCanvas(R"([ { "id": "five", "priority": 5 },
        { "id": "one", "priority": 1 }, { "id": "three", "priority": 3 },
        { "id": "three-b", "priority": 3 }, { "id": "low", "priority": -2 } ])"));
    LayeredCanvas* canvas = ui.Layering().GetCanvas("Main");
    ASSERT_NE(canvas, nullptr);
    // The prototypes are named "Canvas" and "Layer"; the service replaces those names with ones
    // made from the ids.
    EXPECT_EQ(canvas->sceneObject().name(), "Layered Canvas: Main");
    EXPECT_EQ(canvas->sceneObject().parent(), &ui.Layering().sceneObject());
    EXPECT_EQ(ChildNames(canvas->sceneObject()),
              (std::vector<std::string>{"Layer: low", "Layer: one", "Layer: three",
                                        "Layer: three-b", "Layer: five"}));
    EXPECT_EQ(canvas->GetLayer("three-b")->SortElement().Priority(), 3);
    EXPECT_TRUE(canvas->GetLayer("five")->sceneObject().ActiveInHierarchy());
}

TEST(LayeringServiceTest, EmptyIdsMeanTheDefaultCanvasAndItsDefaultLayer) {
    engine::Engine engine;
    fwtest::UiServices ui(engine);
    auto& layering = ui.Layering();
    LayeredCanvas* main = layering.GetCanvas("Main");
    // The empty id resolves through "DefaultCanvasID", which is "Main" in the fixture's setup.
    EXPECT_EQ(layering.GetCanvas(""), main);
    EXPECT_EQ(layering.defaultCanvas(), main);
    // "Screens" is listed second in the setup, so this match comes from "defaultLayer" and not
    // from the place in the list.
    EXPECT_EQ(layering.GetLayer("", ""), main->GetLayer("Screens"));
    // With a single argument the id names a layer, and the default canvas is searched.
    EXPECT_EQ(layering.GetLayer("Popups"), main->GetLayer("Popups"));
    EXPECT_EQ((*main)["Popups"]->sceneObject().name(), "Layer: Popups");
    // "Side" has no default layer: the empty id gives nothing.
    EXPECT_EQ(layering.GetLayer("Side", ""), nullptr);
    // The missing default affects the empty id alone; named layers on "Side" are still found.
    EXPECT_EQ(layering.GetLayer("Side", "High"), layering.GetCanvas("Side")->GetLayer("High"));

    // An unknown id throws, unlike the empty id without a default, which gives null. Callers need
    // the null check for that second case.
    EXPECT_THROW(layering.GetCanvas("Nowhere"), engine::KeyNotFoundError);
    EXPECT_THROW(layering.GetLayer("Main", "Nowhere"), engine::KeyNotFoundError);
    // "Screens" exists on "Main", but the search does not go beyond the named canvas.
    EXPECT_THROW(layering.GetLayer("Side", "Screens"), engine::KeyNotFoundError);
}

TEST(LayeringServiceTest, CanvasesTakeTheirSortingAndRenderModeFromTheSetup) {
    engine::Engine engine;
    auto* camera = engine.CreateObject("Camera")->AddComponent<engine::Camera>();
    // Tagged before the service starts; the camera-space canvas is expected to end up with this
    // camera as its worldCamera.
    camera->sceneObject().SetTag("MainCamera");
    fwtest::UiServices ui(engine, R"({ "DefaultCanvasID": "Main", "entries": [
        { "key": "Main", "result": { "SortingLayerName": "Default", "orderInLayer": 5,
                                     "planeDistance": 7, "layers": [] } },
        { "key": "Side", "result": { "orderInLayer": -3, "isOverlay": false,
                                     "planeDistance": 7, "layers": [] } } ] })");
    // Both entries ask for a plane distance of 7 and differ in "isOverlay". "Main" leaves that key
    // out and becomes an overlay, so overlay is the default.
    engine::Canvas* overlay = ui.Layering().GetCanvas("Main")->canvas();
    engine::Canvas* side = ui.Layering().GetCanvas("Side")->canvas();
    EXPECT_EQ(overlay->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(overlay->sortingOrder(), 5);
    EXPECT_EQ(overlay->planeDistance(), 100);  // overlays ignore the plane distance
    EXPECT_EQ(overlay->worldCamera(), nullptr);
    EXPECT_EQ(side->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(side->sortingOrder(), -3);
    EXPECT_EQ(side->planeDistance(), 7);
    EXPECT_EQ(side->worldCamera(), camera);
}

TEST(LayeringServiceTest, RepeatedIdsFailTheStart) {
    // The first setup repeats a canvas key, the second a layer id. The two "x" layers are not
    // neighbours and differ in priority, so the id alone makes them duplicates.
    for (const char* configs : {
             R"({ "DefaultCanvasID": "A", "entries": [ { "key": "A", "result": { "layers": [] } },
                                                       { "key": "A", "result": { "layers": [] } } ] })",
             R"({ "DefaultCanvasID": "A", "entries": [ { "key": "A", "result": { "layers": [
                  { "id": "x" }, { "id": "y" }, { "id": "x", "priority": 4 } ] } } ] })"}) {
        engine::Engine engine;
        fwtest::UiServices ui(engine, configs);
        try {
            ui.Layering();
            // Reached when the service starts without an error. An exception of another type is
            // not caught here and fails the test by itself.
            ADD_FAILURE() << "no error for " << configs;
        } catch (const engine::DuplicateKeyError& e) {
            EXPECT_NE(std::string(e.what()).find("appears twice"), std::string::npos) << e.what();
        }
    }
}

TEST(LayeringServiceTest, AutoMoveToLayerKeepsTheWorldPlacement) {
    engine::Engine engine;
    fwtest::UiServices ui(engine);
    ui.Layering();
    engine.Frame(1.f / 60);  // the canvases take their place on the screen
    engine::SceneObject* badge = engine.CreateObject("Badge");
    badge->SetPosition({120, 300, 0});
    badge->SetLocalScale({2, 2, 2});
    // The component's ids are filled in after it is added but before the next frame, and the move
    // happens during that frame.
    auto* mover = badge->AddComponent<AutoMoveToLayer>();
    mover->canvasID = "Main";
    mover->layerID = "Popups";
    engine.Frame(1.f / 60);
    EXPECT_EQ(badge->parent(), &ui.Layering().GetLayer("Main", "Popups")->sceneObject());
    // Compared with a tolerance because keeping the world placement under a new parent means
    // recomputing the local values in floating point.
    EXPECT_NEAR(badge->position().x, 120, 1e-3);
    EXPECT_NEAR(badge->position().y, 300, 1e-3);
    EXPECT_NEAR(badge->lossyScale().x, 2, 1e-4);

    // Empty ids: the default layer of the default canvas.
    mover->canvasID.clear();
    mover->layerID.clear();
    // Calls the move directly, without a frame, to show that it can be repeated with new ids: the
    // badge goes from "Popups" to "Screens".
    mover->Move();
    EXPECT_EQ(badge->parent(), &ui.Layering().GetLayer("", "")->sceneObject());
    EXPECT_NEAR(badge->position().y, 300, 1e-3);
}

}  // namespace
