/*
 * Checks how a registry turns a preset of templates into services: each is created on first
 * request, found under its id type, and refused when the type or the preset does not fit. SetUp
 * registers the component types and writes the templates and a default preset; MakeRegistry
 * attaches a preset but leaves Initialize to the test, since that call makes the registry active
 * and reports preset errors. Services log their life stages to a global vector that SetUp clears.
 * The last test takes the other way in, through a scene file whose starter component initializes
 * the registry, and reloads it twice.
 */
#include "framework/services/service_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/services/service_manager_preset.h"
#include "framework/support/temp_assets.h"

namespace svc_test {

using corvant::plinth::services::Service;
using corvant::plinth::services::ServiceManager;

// The registry creates the services itself, so they report here instead of through a pointer to
// the fixture.
std::vector<std::string> g_events;

// Records each stage, so that a test can compare their order.
struct AlphaService : Service {
    void Awake() override { g_events.push_back("Awake"); }
    void Verify() override { g_events.push_back("Verify"); }
    void OnSpawned() override { g_events.push_back("OnSpawned"); }
};
struct BetaService : Service {
    void OnSpawned() override {}
};
// Registered under its base type, found by asking for the base.
struct StoreBase : Service {
    // The id type is the key a service is filed under. Subclasses inherit this one, so they are
    // all found as StoreBase.
    std::type_index GetIdType() const override { return typeid(StoreBase); }
    void OnSpawned() override {}
};
struct FileStore : StoreBase {};
// Files itself under a type it is not.
struct Impostor : Service {
    // The entry for BetaService then produces an object that is no BetaService, which shows only
    // when the service is created and cast.
    std::type_index GetIdType() const override { return typeid(BetaService); }
    void OnSpawned() override {}
};

// What the game's start-up does: make the registry active once, then ask for the services.
struct Starter : engine::Component {
    // Static, so the result outlives the starter, which is replaced at every scene reload.
    static inline std::vector<Service*> got;
    void Start() override {
        // After a reload the surviving registry is still the instance, so the copy in the new
        // scene is not initialized.
        if (!ServiceManager::Instance())
            engine::Engine::Current().FindObjectOfType<ServiceManager>()->Initialize();
        auto* registry = ServiceManager::Instance();
        got = {registry->SafeInitializeService<AlphaService>(),
               registry->SafeInitializeService<BetaService>()};
    }
};

class ServiceManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_events.clear();
        auto& r = engine::ComponentRegistry::Global();
        r.Register<AlphaService>();
        r.Register<BetaService>();
        r.Register<FileStore>();
        r.Register<Impostor>();
        // Registered under a name other than the class name; the scene file and the error text of
        // Require both use it.
        r.Register<Starter>("ServiceStarter");
        assets.Write("templates/alpha.template.json",
                     R"({"name": "Alpha", "components": [{"type": "AlphaService"}]})");
        assets.Write("templates/beta.template.json",
                     R"({"name": "Beta", "components": [{"type": "BetaService"}]})");
        // A root based on another template still carries that template's service.
        assets.Write("templates/store_base.template.json",
                     R"({"name": "Store", "components": [{"type": "FileStore"}]})");
        assets.Write("templates/store.template.json",
                     R"({"template": "templates/store_base.template.json"})");
        // Has no components and so no service, which makes it a faulty preset entry.
        assets.Write("templates/empty.template.json", R"({"name": "Nothing"})");
        assets.Write("templates/impostor.template.json",
                     R"({"components": [{"type": "Impostor"}]})");
        WritePreset("presets/services.json",
                    {"templates/alpha.template.json", "templates/beta.template.json",
                     "templates/store.template.json"});
    }

    // Writes the paths as quoted template references with a comma before all but the first: a and
    // b become "template:a", "template:b".
    void WritePreset(const std::string& path, const std::vector<std::string>& templates) {
        std::string list;
        for (auto& t : templates)
            list += (list.empty() ? "\"template:" : ", \"template:") + t + "\"";
        assets.Write(path, "{\"services\": [" + list + "]}");
    }

    ServiceManager& MakeRegistry(const std::string& preset = "presets/services.json") {
        auto* obj = engine.CreateObject("Services");
        auto* registry = obj->AddComponent<ServiceManager>();
        // The preset has to be in place before Initialize, which reads it.
        registry->SetPreset(
            assets.db().Load<corvant::plinth::services::ServiceManagerPreset>(preset));
        return *registry;
    }

    engine::Engine engine;
    // Takes the engine in its constructor, so it must be declared after it.
    fwtest::TempAssets assets{engine};
    engine::CapturingSink log;
};

TEST_F(ServiceManagerTest, FirstRequestCreatesOnceAndRunsCallbackAndVerifyOnce) {
    ServiceManager& registry = MakeRegistry();
    registry.Initialize();
    EXPECT_EQ(ServiceManager::Instance(), &registry);
    EXPECT_FALSE(registry.IsInitialized<AlphaService>());
    EXPECT_EQ(registry.GetService<AlphaService>(), nullptr);  // listed, not yet created

    int calls = 0;
    AlphaService* first = registry.SafeInitializeService<AlphaService>([&](AlphaService&) {
        ++calls;
        g_events.push_back("after");
    });
    // The service exists by now, so the same pointer comes back and this callback is dropped;
    // calls stays at 1.
    AlphaService* second =
        registry.SafeInitializeService<AlphaService>([&](AlphaService&) { ++calls; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(calls, 1);
    // The caller's callback falls between OnSpawned and Verify, so it can set the service up
    // before the service checks itself.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake", "OnSpawned", "after", "Verify"}));
    EXPECT_TRUE(registry.IsInitialized<AlphaService>());
    EXPECT_EQ(ServiceManager::Get<AlphaService>(), first);
    // The service lives under the registry's object.
    EXPECT_EQ(first->sceneObject().parent(), &registry.sceneObject());
    // Counts the preset's three entries, although only one service has been created.
    EXPECT_EQ(registry.servicesDebug().size(), 3u);
}

TEST_F(ServiceManagerTest, SubclassIsFoundUnderItsIdTypeAndLoggedWithBothNames) {
    ServiceManager& registry = MakeRegistry();
    registry.Initialize();
    // The FileStore comes from a template that names no component itself and takes it from the
    // template it is based on.
    auto* store = registry.SafeInitializeService<StoreBase>();
    EXPECT_NE(dynamic_cast<FileStore*>(store), nullptr);
    EXPECT_EQ(ServiceManager::Get<StoreBase>(), store);
    EXPECT_TRUE(log.Contains("Spawned Service svc_test::StoreBase as svc_test::FileStore"));
}

TEST_F(ServiceManagerTest, UnlistedTypeFailsEverywhereAndCreatesNothing) {
    ServiceManager& registry = MakeRegistry();
    registry.Initialize();
    // Impostor gives the listed BetaService as its id, but a request goes by the type asked for,
    // and that one has no entry.
    EXPECT_THROW(registry.IsInitialized<Impostor>(), engine::KeyNotFoundError);
    EXPECT_THROW(registry.InitializeService<Impostor>(), engine::KeyNotFoundError);
    EXPECT_THROW(registry.SafeInitializeService<Impostor>(), engine::KeyNotFoundError);
    EXPECT_THROW(registry.GetService<Impostor>(), engine::KeyNotFoundError);
    EXPECT_THROW(ServiceManager::Get<Impostor>(), engine::KeyNotFoundError);
    // Services are created as children of the registry's object, so no children means that none of
    // the failed calls left one behind.
    EXPECT_EQ(registry.sceneObject().ChildCount(), 0u);
}

TEST_F(ServiceManagerTest, PresetErrorsNameWhatIsWrong) {
    // Two templates for one id type: the registry is active but has no entries.
    WritePreset("presets/dup.json",
                {"templates/beta.template.json", "templates/alpha.template.json",
                 "templates/impostor.template.json"});
    // The third template clashes with the first, as both give BetaService as their id type.
    ServiceManager& dup = MakeRegistry("presets/dup.json");
    try {
        dup.Initialize();
        // Reached only when nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "expected a duplicate-key error";
    } catch (const engine::DuplicateKeyError& e) {
        EXPECT_NE(std::string(e.what()).find("svc_test::BetaService"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ServiceManager::Instance(), &dup);
    // One clash costs all entries: even AlphaService, listed without conflict, is out of reach.
    // The error differs from the one for an unlisted type, since here there is no list to look in.
    EXPECT_THROW(dup.GetService<AlphaService>(), engine::InvalidOperationError);

    WritePreset("presets/empty.json",
                {"templates/alpha.template.json", "templates/empty.template.json"});
    try {
        // dup is still the active registry, yet a second one reads its preset and reports the
        // error all the same.
        MakeRegistry("presets/empty.json").Initialize();
        FAIL() << "expected an asset error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "presets/empty.json");
        // The index counts from zero, so 1 is the second entry, the template without a service.
        // The error names the preset that lists it, not the template file.
        EXPECT_EQ(e.pointer(), "/services/1");
    }
}

TEST_F(ServiceManagerTest, ServiceThatIsNotItsIdTypeIsAnInvalidCast) {
    WritePreset("presets/impostor.json", {"templates/impostor.template.json"});
    ServiceManager& registry = MakeRegistry("presets/impostor.json");
    // Succeeds, because the clash between id type and real type is noticed only on creation.
    registry.Initialize();
    EXPECT_THROW(registry.InitializeService<BetaService>(), engine::InvalidCastError);
}

TEST_F(ServiceManagerTest, RequireNamesTheRequesterAndTheServiceNotStarted) {
    ServiceManager& registry = MakeRegistry();
    registry.Initialize();
    AlphaService* alpha = registry.SafeInitializeService<AlphaService>();
    // No frame is run after this, so the starter's Start does not create the BetaService that must
    // be missing below.
    auto& requester = *engine.CreateObject("Menu")->AddComponent<Starter>();
    EXPECT_EQ(&ServiceManager::Require<AlphaService>(requester), alpha);
    try {
        // Require only looks a service up; unlike SafeInitializeService it does not create one.
        ServiceManager::Require<BetaService>(requester);
        FAIL() << "no error for a service that was not started";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "ServiceStarter on 'Menu' needs the BetaService, which has not been started");
    }
}

TEST(ServiceManagerNoRegistry, GetBeforeAnyRegistryIsInitializedFails) {
    engine::Engine engine;  // any registry of an earlier engine is gone with it
    EXPECT_EQ(ServiceManager::Instance(), nullptr);
    // Get throws where Instance returns null, so callers that can do without a registry should
    // test Instance first.
    EXPECT_THROW(ServiceManager::Get<AlphaService>(), engine::InvalidOperationError);
}

TEST_F(ServiceManagerTest, SceneReloadKeepsTheFirstRegistryAndItsServices) {
    // The registry sits under another object in the scene; initializing makes it a root.
    assets.Write("scenes/main.scene.json", R"({"objects": [
        {"name": "Game", "children": [
            {"name": "Services", "components": [{"type": "ServiceManager", "preset": "asset:presets/services.json"}]}]},
        {"name": "Starter", "components": [{"type": "ServiceStarter"}]}]})");
    engine.SetBuildScenes({"scenes/main.scene.json"});
    engine.LoadSceneNow(0);
    engine.Frame(1.f / 60);
    ServiceManager* first = ServiceManager::Instance();
    ASSERT_NE(first, nullptr);
    // It was a child of "Game" in the file; only as a root can it outlive the scene.
    EXPECT_EQ(first->sceneObject().parent(), nullptr);
    // Copied now, because the next scene's starter overwrites the static vector.
    std::vector<Service*> before = Starter::got;

    for (int reload = 0; reload < 2; ++reload) {
        engine.ReloadScene();
        engine.Frame(1.f / 60);  // the load happens at the end of this frame
        engine.Frame(1.f / 60);  // the new scene's starter runs
        EXPECT_EQ(ServiceManager::Instance(), first);
        // Each reload brings in the scene's own registry again; that copy must be gone by now.
        EXPECT_EQ(engine.FindObjectsOfType<ServiceManager>().size(), 1u);
        EXPECT_EQ(Starter::got, before);
        EXPECT_EQ(ServiceManager::Get<AlphaService>(), before[0]);
    }

    std::vector<std::string> spawned;
    for (auto& line : log.lines())
        if (line.text.rfind("Spawned Service", 0) == 0) spawned.push_back(line.text);
    // Three runs of the scene gave one spawn per requested service. The store is in the preset
    // too, but nobody asked for it.
    EXPECT_EQ(spawned, (std::vector<std::string>{
                           "Spawned Service svc_test::AlphaService as svc_test::AlphaService",
                           "Spawned Service svc_test::BetaService as svc_test::BetaService"}));
}

}  // namespace svc_test
