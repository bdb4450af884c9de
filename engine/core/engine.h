// Engine: owns the scene tree, time, the random source, timed routines and the engine systems,
// and runs one frame as a function:
//   input feed -> pending Starts -> fixed steps (FixedUpdate, trigger contacts) -> Update ->
//   timed routines -> tweens -> LateUpdate -> render -> end of frame (destroys, scene load).
// The most recently constructed live Engine is Engine::Current(), which the static facades
// (Time, Random, Destroy, ...) use.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/frame_list.h"
#include "engine/core/function.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

class AssetDatabase;
class Component;
class Platform;
class SceneObject;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame of `dt` seconds of real time (clamped to the maximum frame time).
    void Frame(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RandomSource& random() { return random_; }
    Routines& routines() { return routines_; }

    // Where assets come from; set once before loading templates or scenes.
    void SetAssets(AssetDatabase* assets) { assets_ = assets; }
    AssetDatabase& assets();
    bool HasAssets() const { return assets_ != nullptr; }
    void SetPlatform(Platform* p) { platform_ = p; }
    Platform* platform() const { return platform_; }

    // Errors escaping hooks are logged and the frame goes on; tests may ask to fail fast instead.
    void SetFailFast(bool v) { failFast_ = v; }
    bool failFast() const { return failFast_; }

    // Objects.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, bool active = true);
    void Destroy(SceneObject* obj);
    void Destroy(Component* c);
    // Destroys after `seconds` of scaled game time (unless already gone).
    void Destroy(SceneObject* obj, float seconds);
    void DontDestroyOnLoad(SceneObject* obj);
    // Removes the object and its subtree now, running OnDisable and OnDestroy. Not for use on an
    // object whose hooks are on the stack; game code uses Destroy.
    void DestroyImmediate(SceneObject* obj);
    // Links a kept root (see ObjectRecycler) in under `parent` (a root when null), last among its
    // siblings as a new object would be; SceneObject::Revive then starts its new life.
    SceneObject* AdoptKept(std::unique_ptr<SceneObject> root, SceneObject* parent);
    std::size_t RootCount() const { return roots_.size(); }
    // Every live object, children included (for tests and benchmarks).
    std::size_t ObjectCount() const;
    SceneObject* GetRoot(std::size_t i) const { return roots_[i].get(); }
    // A root object by name, or an object by absolute path ("/Player/Model").
    SceneObject* FindObject(std::string_view path) const;
    // The object type is a parameter so that this header needs no definition of SceneObject;
    // callers, holding a component type, have it.
    template <class T, class Obj = SceneObject>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t =
                    static_cast<Obj*>(r.get())->template GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T, class Obj = SceneObject>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_)
            static_cast<Obj*>(r.get())->GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Scenes: paths of scene files by build index. Loads happen at the end of the frame.
    void SetBuildScenes(std::vector<std::string> scenePaths) {
        buildScenes_ = std::move(scenePaths);
    }
    const std::vector<std::string>& buildScenes() const { return buildScenes_; }
    void LoadScene(int buildIndex);
    void ReloadScene() { LoadScene(activeScene_ < 0 ? 0 : activeScene_); }
    // Loads at once (start-up, tests); not allowed from inside a frame.
    void LoadSceneNow(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }
    // Called after every scene load, with the build index.
    Event<int>& sceneLoaded() { return *sceneLoaded_; }

    // Systems.
    template <class S>
    S& GetSystem() {
        for (auto& e : systems_)
            if (e.type == typeid(S)) return static_cast<S&>(*e.system);
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        AddSystem(typeid(S), std::move(owned));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        for (auto& e : systems_)
            if (e.type == typeid(S)) return static_cast<S*>(e.system.get());
        return nullptr;
    }

    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // OnApplicationQuit to every component, then every object is destroyed.
    void Shutdown();

    // Runs fn, catching and logging what escapes as "<what> on '<object>' (<component>): <error>".
    template <class F>
    void Guard(const char* what, const Component* c, F&& fn);

    // Number of components in each per-frame list (for tests and benchmarks).
    std::size_t UpdateListSize() const {
        return CountLive(lists_[static_cast<int>(FrameList::Update)]);
    }

  private:
    friend class SceneObject;
    friend class Component;

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s);
    void SortSystems();
    template <class F>
    void RunSystems(const char* phase, F&& fn);

    // Lifecycle plumbing used by SceneObject and Component.
    void OnAttached(Component& c);
    void ActivateTree(SceneObject& obj);
    void DeactivateTree(SceneObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RegisterLists(Component& c);
    void UnregisterLists(Component& c);
    void RunStarts();
    void RunList(FrameList list, void (Component::*hook)(), const char* name);
    void CompactList(FrameList list);
    void FlushDestroys();
    void DestroyNow(SceneObject& obj);
    void DestroyComponentNow(Component& c);
    void CollectDestroyHooks(SceneObject& obj);
    void DoLoadScene(int buildIndex);
    void ReportError(const char* what, const Component* c, const char* message);
    static std::size_t CountLive(const std::vector<Component*>& v);

    TimeState time_;
    RandomSource random_;
    Routines routines_;
    AssetDatabase* assets_ = nullptr;
    Platform* platform_ = nullptr;
    bool failFast_ = false;
    bool paused_ = false;
    bool inFrame_ = false;
    bool shutDown_ = false;
    double fixedAccumulator_ = 0;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> lists_[kFrameListCount];  // by FrameList
    bool listDirty_[kFrameListCount] = {false, false, false};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Ref<SceneObject>> flushingObjects_;
    std::vector<Ref<Component>> flushingComponents_;
    std::vector<SystemEntry> systems_;
    std::vector<EngineSystem*> systemOrder_;
    std::vector<EngineSystem*> pendingSystems_;
    int systemPhaseDepth_ = 0;

    std::vector<std::string> buildScenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    std::unique_ptr<Event<int>> sceneLoaded_;
    Engine* previous_ = nullptr;
};

// Static facades over the current engine.
inline void Destroy(SceneObject* obj) {
    Engine::Current().Destroy(obj);
}
inline void Destroy(Component* c) {
    Engine::Current().Destroy(c);
}
inline void DontDestroyOnLoad(SceneObject* obj) {
    Engine::Current().DontDestroyOnLoad(obj);
}

template <class F>
void Engine::Guard(const char* what, const Component* c, F&& fn) {
    if (failFast_) {
        fn();
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        ReportError(what, c, e.what());
    } catch (...) {
        ReportError(what, c, "unknown error");
    }
}

}  // namespace engine
