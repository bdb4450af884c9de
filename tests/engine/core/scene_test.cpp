/*
 * Loads a scene from a temporary directory, reloads it and checks what survives. The reload is
 * only requested by the call and carried out by the next frame, which replaces the scene's objects
 * but keeps the root marked to persist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// A global count, since the scene loader creates the components and the fresh one after a reload
// is a different instance.
int g_starts = 0;

class CountsStarts : public Component {
  public:
    void Start() override { ++g_starts; }
};

TEST(SceneTest, ReloadKeepsDontDestroyOnLoadObjectsAndRerunsTheScene) {
    // The name has to match the type written in the scene text below.
    ComponentRegistry::Global().Register<CountsStarts>("Test.CountsStarts");
    test_support::TempDir dir;
    dir.Write("scenes/main.scene.json",
              R"({"objects": [{"name": "Level", "components": [{"type": "Test.CountsStarts"}]}]})");
    AssetDatabase assets(dir.path());
    Engine engine;
    engine.SetAssets(&assets);
    engine.SetBuildScenes({"scenes/main.scene.json"});
    g_starts = 0;
    engine.LoadSceneNow(0);

    auto* keeper = engine.CreateObject("Keeper");
    auto* keeperChild = engine.CreateObject("KeeperChild", keeper);
    engine.DontDestroyOnLoad(keeperChild);  // marks the root it belongs to
    Ref<SceneObject> level(engine.FindObject("Level"));
    engine.Frame(0.016f);
    EXPECT_EQ(g_starts, 1);

    engine.ReloadScene();
    EXPECT_TRUE(level);  // the load waits for the end of the frame
    engine.Frame(0.016f);
    EXPECT_FALSE(level);
    EXPECT_NE(engine.FindObject("Level"), nullptr);
    EXPECT_EQ(engine.FindObject("Keeper"), keeper);
    engine.Frame(0.016f);
    EXPECT_EQ(g_starts, 2);
    // The roots are Keeper and the new Level; KeeperChild hangs below Keeper and is not counted.
    EXPECT_EQ(engine.RootCount(), 2u);
    EXPECT_THROW(engine.LoadScene(3), OutOfRangeError);
}

}  // namespace
