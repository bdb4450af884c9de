// Engine: owns the scene objects and systems and runs the frame.
// In order: systems (adding, ordering, running); the frame (starts, per-hook lists, compaction,
// error reports); lifecycle (creating objects, activating trees, enabling components, the frame
// lists); destruction (deferred and immediate, kept-alive objects, lookups); scenes; application
// pause and shutdown.
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/assets/scene_file.h"
#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scope_exit.h"

namespace engine {
namespace {
// Innermost engine alive; each engine remembers the one before it in previous_, so the engines
// form a chain.
Engine* g_current = nullptr;

// Visits a parent before its children. The child count is read again at each step, so children
// that fn appends are visited too.
template <class F>
void ForEachPreOrder(SceneObject& obj, F&& fn) {
    fn(obj);
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) ForEachPreOrder(*obj.GetChild(i), fn);
}
}  // namespace

Engine::Engine() : routines_(*this), sceneLoaded_(std::make_unique<Event<int>>()) {
    previous_ = g_current;
    g_current = this;
    for (auto& l : lists_) l.reserve(256);
}

Engine::~Engine() {
    // Objects go before systems, so OnDisable and OnDestroy hooks can still reach the systems they
    // use.
    if (!shutDown_) Shutdown();
    systemOrder_.clear();
    pendingSystems_.clear();
    // Last made, first gone; each system leaves the list before it is destroyed, so that code its
    // destructor runs (the captures of a tween's callbacks, say) finds it absent and never finds a
    // system that is going or gone.
    while (!systems_.empty()) {
        std::unique_ptr<EngineSystem> going = std::move(systems_.back().system);
        systems_.pop_back();
    }
    // An engine that ends out of turn leaves the chain of engines it was part of, so that no
    // engine left current, now or later, is one that is gone.
    if (g_current == this) {
        g_current = previous_;
    } else {
        // With engines A, B and C made in that order, destroying B finds C pointing at it and
        // links C to A, so C's end later restores A.
        for (Engine* e = g_current; e; e = e->previous_)
            if (e->previous_ == this) e->previous_ = previous_;
    }
}

Engine& Engine::Current() {
    if (!g_current) throw InvalidOperationError("no engine is running");
    return *g_current;
}
bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::DestroyImmediate(SceneObject* obj) {
    // Skips the queue: the hooks run inside this call, and on return obj may already be freed.
    if (obj && obj->IsAlive()) DestroyNow(*obj);
}

AssetDatabase& Engine::assets() {
    if (!assets_) throw InvalidOperationError("the engine has no asset database");
    return *assets_;
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s) {
    EngineSystem* raw = s.get();
    // systems_ owns the systems in the order they were made, which the destructor relies on;
    // systemOrder_ holds plain pointers in running order.
    systems_.push_back({type, std::move(s)});
    // A system made while the systems are being run joins them once that phase is over.
    if (systemPhaseDepth_ > 0) {
        pendingSystems_.push_back(raw);
        return;
    }
    systemOrder_.push_back(raw);
    SortSystems();
}

void Engine::SortSystems() {
    // Lower priority runs first. The sort is stable, so systems of equal priority keep the order
    // in which they were added.
    std::stable_sort(
        systemOrder_.begin(), systemOrder_.end(),
        [](EngineSystem* a, EngineSystem* b) { return a->Priority() < b->Priority(); });
}

template <class F>
void Engine::RunSystems(const char* phase, F&& fn) {
    // A depth rather than a flag, because a system may start another phase from inside this one.
    // Only the outermost phase may change systemOrder_, since outer loops are still indexing it.
    ++systemPhaseDepth_;
    struct Done {
        Engine& e;
        ~Done() {
            if (--e.systemPhaseDepth_ > 0 || e.pendingSystems_.empty()) return;
            e.systemOrder_.insert(e.systemOrder_.end(), e.pendingSystems_.begin(),
                                  e.pendingSystems_.end());
            e.pendingSystems_.clear();
            e.SortSystems();
        }
    } done{*this};
    for (std::size_t i = 0; i < systemOrder_.size(); ++i) {
        EngineSystem* s = systemOrder_[i];
        Guard(phase, nullptr, [&] { fn(*s); });
    }
}

// ---- frame -------------------------------------------------------------------------------------

void Engine::Frame(float dt) {
    if (inFrame_) throw InvalidOperationError("Engine::Frame called from inside a frame");
    inFrame_ = true;
    // Resets the flag however the frame is left; otherwise an exception would make each later
    // Frame call throw.
    ScopeExit reset([this] { inFrame_ = false; });

    if (!(dt >= 0)) dt = 0;  // also catches NaN
    // After a long stall the step is cut, which limits how many fixed steps the loop below has to
    // catch up on. Unscaled time is cut as well.
    dt = std::min(dt, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    // While paused, game time stands still but unscaledTime and frameCount go on, and BeginFrame,
    // Render and EndOfFrame still run.
    time_.deltaTime = paused_ ? 0.f : dt * time_.timeScale;
    time_.time += time_.deltaTime;

    RunSystems("BeginFrame", [](EngineSystem& s) { s.BeginFrame(); });
    if (!paused_) {
        RunStarts();
        fixedAccumulator_ += time_.deltaTime;
        const double step = time_.fixedDeltaTime;
        // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and 0.05
        // accumulated, two steps run and 0.01 stays. The tiny tolerance keeps rounding error from
        // putting off a step that is due.
        while (fixedAccumulator_ + 1e-9 >= step) {
            fixedAccumulator_ -= step;
            time_.fixedTime += step;
            time_.inFixedStep = true;
            RunList(FrameList::FixedUpdate, &Component::FixedUpdate, "FixedUpdate");
            RunSystems("AfterFixedUpdate", [](EngineSystem& s) { s.AfterFixedUpdate(); });
            time_.inFixedStep = false;
        }
        RunList(FrameList::Update, &Component::Update, "Update");
        routines_.Step();
        RunSystems("AfterRoutines", [](EngineSystem& s) { s.AfterRoutines(); });
        RunList(FrameList::LateUpdate, &Component::LateUpdate, "LateUpdate");
    }
    RunSystems("Render", [](EngineSystem& s) { s.Render(); });
    // Objects destroyed during the frame exist through Render and go here, before a requested
    // scene replaces the others.
    FlushDestroys();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so that a LoadScene call made by a hook of the new scene stays
        // pending for the next frame instead of being lost.
        pendingScene_ = -1;
        DoLoadScene(index);
    }
    RunSystems("EndOfFrame", [](EngineSystem& s) { s.EndOfFrame(); });
}

void Engine::RunStarts() {
    // Swapping lets Start hooks queue more components without disturbing this loop; those wait for
    // the next frame's start phase.
    startBatch_.swap(pendingStarts_);
    for (auto& ref : startBatch_) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        // A component switched off while waiting is dropped here. Its startQueued_ flag is already
        // clear, so EnableComponent can queue it again.
        if (c->started_ || !c->enableCalled_) continue;
        ENGINE_ASSERT(c->awoken_, "a component is started before its Awake");
        // Set before the hook: if Start switches the component off and on again, EnableComponent
        // sees it as started and does not queue a second Start.
        c->started_ = true;
        if (c->hookMask_ & kHookStart) Guard("Start", c, [&] { c->Start(); });
        // Start may have switched the component off, in which case it must stay out of the lists
        // until it is enabled again.
        if (c->enableCalled_) RegisterLists(*c);
    }
    startBatch_.clear();
}

void Engine::RunList(FrameList list, void (Component::*hook)(), const char* name) {
    auto& v = lists_[static_cast<int>(list)];
    // Indexing is needed because hooks may append to the list while it runs, and what they append
    // is still called in this pass. Components that leave become null slots, so no neighbour is
    // skipped or called twice.
    for (std::size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (c) Guard(name, c, [&] { (c->*hook)(); });
    }
    if (listDirty_[static_cast<int>(list)]) CompactList(list);
}

void Engine::CompactList(FrameList which) {
    const int list = static_cast<int>(which);
    auto& v = lists_[list];
    // Closes the holes in place, keeping the order: [A, null, B] becomes [A, B], and B's stored
    // index changes from 2 to 1 so that UnregisterLists still finds its slot.
    std::size_t w = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        if (!v[r]) continue;
        v[w] = v[r];
        v[w]->listIndex_[list] = static_cast<int32_t>(w);
        ++w;
    }
    v.resize(w);
    listDirty_[list] = false;
}

std::size_t Engine::CountLive(const std::vector<Component*>& v) {
    return static_cast<std::size_t>(
        std::count_if(v.begin(), v.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::ReportError(const char* what, const Component* c, const char* message) {
    if (c) {
        Log::Error("{0} on '{1}' ({2}): {3}", what, c->sceneObject().name(), c->TypeName(),
                   message);
    } else {
        Log::Error("{0}: {1}", what, message);
    }
}

// ---- lifecycle ---------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent, bool active) {
    std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
    SceneObject* raw = obj.get();
    raw->activeSelf_ = active;
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(obj));
    // Must follow the parent link, since being active in the hierarchy depends on the parent as
    // well as on activeSelf_.
    raw->RefreshActiveInHierarchy();
    return raw;
}

void Engine::OnAttached(Component& c) {
    SceneObject& o = c.sceneObject();
    // On an inactive object Awake is put off; ActivateTree delivers it when the object first
    // becomes active.
    if (!o.activeInHierarchy_) return;
    c.awoken_ = true;
    Guard("Awake", &c, [&] { c.Awake(); });
    // Awake may have disabled the component, deactivated or destroyed its object, or already
    // caused OnEnable through SetEnabled, so each condition is checked again.
    if (c.enabled_ && o.activeInHierarchy_ && !c.enableCalled_ && c.IsAlive()) EnableComponent(c);
}

void Engine::ActivateTree(SceneObject& root) {
    // The whole tree's flags are refreshed before any hook runs, so a hook that looks at another
    // object in the tree sees its new state.
    ForEachPreOrder(root, [](SceneObject& o) { o.RefreshActiveInHierarchy(); });
    ForEachPreOrder(root, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            // An earlier hook may have deactivated this object again; its remaining components
            // then get neither Awake nor OnEnable.
            if (!o.activeInHierarchy_) return;
            if (!c->awoken_) {
                c->awoken_ = true;
                Guard("Awake", c, [&] { c->Awake(); });
            }
            if (c->enabled_ && !c->enableCalled_ && o.activeInHierarchy_) EnableComponent(*c);
        }
    });
}

void Engine::DeactivateTree(SceneObject& root) {
    ForEachPreOrder(root, [](SceneObject& o) {
        o.RefreshActiveInHierarchy();
        // Counts for components that were disabled too, since routines they host must also end
        // when the object goes inactive.
        for (auto& c : o.components_) ++c->activationEpoch_;
    });
    ForEachPreOrder(root, [&](SceneObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            // Activity is tested again here because an OnDisable hook run earlier in this walk may
            // have reactivated the object.
            if (c->enableCalled_ && !o.activeInHierarchy_) DisableComponent(*c);
        }
    });
}

void Engine::EnableComponent(Component& c) {
    ENGINE_ASSERT(c.awoken_, "a component is enabled before its Awake");
    // Set before the hook so that SetEnabled(false) inside OnEnable reaches DisableComponent,
    // which the check below then notices.
    c.enableCalled_ = true;
    Guard("OnEnable", &c, [&] { c.OnEnable(); });
    if (!c.enableCalled_) return;  // switched itself off again
    if (c.started_) {
        // Start is behind it, so it rejoins the frame lists at once. A component that overrides
        // none of the tracked hooks has a zero mask and is never queued for a start.
        RegisterLists(c);
    } else if (c.hookMask_ != 0 && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void Engine::DisableComponent(Component& c) {
    // Cleared before OnDisable, so that a SetEnabled(false) call inside the hook does not disable
    // the component a second time.
    c.enableCalled_ = false;
    UnregisterLists(c);
    Guard("OnDisable", &c, [&] { c.OnDisable(); });
}

void Engine::RegisterLists(Component& c) {
    ENGINE_ASSERT(c.awoken_, "a component joins the frame lists before its Awake");
    static constexpr uint32_t bits[kFrameListCount] = {kHookUpdate, kHookFixedUpdate,
                                                       kHookLateUpdate};  // by FrameList
    for (int l = 0; l < kFrameListCount; ++l) {
        // An index of 0 or more means it is already listed; adding it again would call its hook
        // twice a frame.
        if (!(c.hookMask_ & bits[l]) || c.listIndex_[l] >= 0) continue;
        c.listIndex_[l] = static_cast<int32_t>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void Engine::UnregisterLists(Component& c) {
    for (int l = 0; l < kFrameListCount; ++l) {
        if (c.listIndex_[l] < 0) continue;
        // The slot is emptied rather than erased, because RunList may be in the middle of this
        // list and other components' indices must stay valid.
        lists_[l][static_cast<std::size_t>(c.listIndex_[l])] = nullptr;
        c.listIndex_[l] = -1;
        listDirty_[l] = true;
    }
    // Outside the lists' own loops the holes can go at once.
    if (!inFrame_)
        for (int l = 0; l < kFrameListCount; ++l)
            if (listDirty_[l]) CompactList(static_cast<FrameList>(l));
}

// ---- destruction -------------------------------------------------------------------------------

void Engine::Destroy(SceneObject* obj) {
    // The flag makes repeated calls harmless: the object is queued once. It stays alive and usable
    // until FlushDestroys.
    if (!obj || !obj->IsAlive() || obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    destroyObjects_.emplace_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || !c->IsAlive() || c->destroyQueued_) return;
    c->destroyQueued_ = true;
    destroyComponents_.emplace_back(c);
}

void Engine::Destroy(SceneObject* obj, float seconds) {
    if (!obj) return;
    if (seconds <= 0) {
        Destroy(obj);
        return;
    }
    // The timer lives on a small component of the object itself, so it dies with it.
    struct DestroyTimer : Component {};
    auto* timer = obj->AddComponent<DestroyTimer>();
    Ref<SceneObject> target(obj);
    // When the time is up the object joins the ordinary queue, so it still goes at the end of that
    // frame. Destroying it earlier ends the wait with its timer.
    routines_.WaitThenDo(*timer, seconds, [this, target] { Destroy(target.Get()); });
}

// The limit of 64 rounds stops hooks that keep destroying new objects from holding the frame
// forever; what is left stays queued for the next flush.
void Engine::FlushDestroys() {
    // Hooks run here may destroy more; keep going until nothing is queued.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++round) {
        // The queues trade buffers with the lists being flushed, so that what the hooks queue
        // now goes into capacity kept from earlier frames.
        flushingObjects_.swap(destroyObjects_);
        flushingComponents_.swap(destroyComponents_);
        // Components go first. A reference whose target died earlier in the flush yields null and
        // is passed over.
        for (auto& r : flushingComponents_)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        for (auto& r : flushingObjects_)
            if (SceneObject* o = r.Get()) DestroyNow(*o);
        flushingObjects_.clear();
        flushingComponents_.clear();
    }
}

// Works in passes over the whole tree: disable, OnDestroy, mark as destroyed, then unlink from the
// parent. No OnDestroy runs before the entire tree has left the active hierarchy.
void Engine::DestroyNow(SceneObject& obj) {
    if (obj.activeInHierarchy_) {
        // Leave the active hierarchy without touching activeSelf.
        ForEachPreOrder(obj, [](SceneObject& o) { o.activeInHierarchy_ = false; });
        ForEachPreOrder(obj, [&](SceneObject& o) {
            for (auto& c : o.components_) {
                ++c->activationEpoch_;
                if (c->enableCalled_) DisableComponent(*c);
            }
        });
    } else {
        ForEachPreOrder(obj, [](SceneObject& o) {
            for (auto& c : o.components_) ++c->activationEpoch_;
        });
    }
    ForEachPreOrder(obj, [&](SceneObject& o) {
        // Makes Destroy calls on this object from the hooks below do nothing.
        o.destroyQueued_ = true;
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
        }
    });
    // Marking waits until the OnDestroy hooks have run, so during them the other objects of the
    // tree still count as alive.
    ForEachPreOrder(obj, [&](SceneObject& o) {
        for (auto& c : o.components_) c->MarkDestroyed();
        o.MarkDestroyed();
        // A nested object goes down with its root and cannot be kept by itself, so its recycler is
        // only notified; the root is offered to its own recycler below.
        if (&o != &obj && o.recycler_ && !shutDown_) o.recycler_->Dropped();
    });
    auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
    if (it != list.end()) {
        // Ownership is taken before the slot is erased, so destructors run with the list already
        // consistent. Whatever the recycler does not take is freed at the end of this block.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        list.erase(it);
        if (doomed->recycler_ && !shutDown_) doomed->recycler_->Recycle(doomed);
    }
}

SceneObject* Engine::AdoptKept(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    SceneObject* raw = root.get();
    // Only links the object in: activity flags are left as they are and no hook runs, so
    // activation is up to the caller.
    raw->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(root));
    return raw;
}

void Engine::DestroyComponentNow(Component& c) {
    ++c.activationEpoch_;
    if (c.enableCalled_) DisableComponent(c);
    if (c.awoken_) Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    c.MarkDestroyed();
    auto& comps = c.sceneObject().components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // Taken out of the object's list before it is freed, so its destructor cannot find it
        // there.
        std::unique_ptr<Component> doomed = std::move(*it);
        comps.erase(it);
    }
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    // The mark goes on the root because DoLoadScene decides by root; the whole tree is therefore
    // kept.
    obj->Root()->dontDestroyOnLoad_ = true;
}

std::size_t Engine::ObjectCount() const {
    std::size_t n = 0;
    for (auto& r : roots_) ForEachPreOrder(*r, [&n](SceneObject&) { ++n; });
    return n;
}

SceneObject* Engine::FindObject(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    // For "/A/B/C" the head is "A" and "B/C" is looked up below that root. Roots may share a name,
    // so a failed lookup moves on to the next match.
    std::string_view head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->destroyQueued_) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()))
        throw OutOfRangeError("scene build index " + std::to_string(buildIndex) +
                              " is not in the build (" + std::to_string(buildScenes_.size()) +
                              " scenes)");
    // Only recorded; Frame does the loading after its destroys. With several calls before that,
    // the last one wins.
    pendingScene_ = buildIndex;
}

void Engine::LoadSceneNow(int buildIndex) {
    if (inFrame_) throw InvalidOperationError("LoadSceneNow inside a frame; use LoadScene");
    LoadScene(buildIndex);
    // LoadScene was called for its range check; its request is withdrawn so that the next Frame
    // does not load the scene again.
    pendingScene_ = -1;
    DoLoadScene(buildIndex);
}

void Engine::DoLoadScene(int buildIndex) {
    for (std::size_t i = roots_.size(); i-- > 0;) {
        if (i >= roots_.size()) continue;
        SceneObject* r = roots_[i].get();
        if (!r->dontDestroyOnLoad_) Destroy(r);
    }
    // The old scene is gone before activeScene_ changes, so its OnDestroy hooks still see the old
    // index.
    FlushDestroys();
    activeScene_ = buildIndex;
    InstantiateSceneFile(*this, assets(), buildScenes_[static_cast<std::size_t>(buildIndex)]);
    // Objects that the new scene's hooks destroyed while loading are removed before sceneLoaded_
    // listeners run.
    FlushDestroys();
    sceneLoaded_->Invoke(buildIndex);
}

// ---- application -------------------------------------------------------------------------------

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (auto& r : roots_)
        for (Component* c : r->GetComponentsInChildren<Component>(true))
            if (c->awoken_) Guard("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
    RunSystems("OnApplicationPause", [paused](EngineSystem& s) { s.OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set first, so a nested call returns at once and DestroyNow stops handing objects to
    // recyclers.
    shutDown_ = true;
    for (std::size_t i = 0; i < roots_.size(); ++i)
        for (Component* c : roots_[i]->GetComponentsInChildren<Component>(true))
            if (c->awoken_) Guard("OnApplicationQuit", c, [&] { c->OnApplicationQuit(); });
    // Kept roots go too. A root that was already queued is listed twice, but its second reference
    // is null by then.
    for (auto& r : roots_) destroyObjects_.emplace_back(r.get());
    FlushDestroys();
    // Frees roots that hooks created during the flush; these get no OnDestroy.
    roots_.clear();
}

}  // namespace engine
