/*
 * Turns compiled prototypes into live object trees in stages. AddRoot creates the objects and
 * components with the build root switched off; Finish then fills in component fields, resolves
 * references and switches the roots on. Several roots can be added before one Finish, and their
 * references may point at each other. The stages hand work on through three lists, borrowed from a
 * shared stock for the builder's lifetime. Abort is for a build that failed in either stage: it
 * destroys the recorded roots.
 */
#include "engine/assets/tree_builder.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

// One stock serves all builders and is used without a lock, so builders belong on one thread.
std::vector<std::unique_ptr<TreeBuilder::Lists>>& TreeBuilder::Stock() {
    static std::vector<std::unique_ptr<Lists>> stock;
    return stock;
}

// A set in use is out of the stock, so a nested build gets a different one. Two builds nested for
// the first time leave two sets behind for later.
std::unique_ptr<TreeBuilder::Lists> TreeBuilder::TakeLists() {
    auto& stock = Stock();
    if (stock.empty()) return std::make_unique<Lists>();
    std::unique_ptr<Lists> lists = std::move(stock.back());
    stock.pop_back();
    return lists;
}

// The three references point into *lists_, so lists_ must stay declared before them in the class:
// members are initialized in declaration order.
TreeBuilder::TreeBuilder(Engine& engine, AssetDatabase& assets)
    : engine_(engine),
      assets_(assets),
      lists_(TakeLists()),
      roots_(lists_->roots),
      components_(lists_->components),
      refs_(lists_->refs) {}

TreeBuilder::~TreeBuilder() {
    // Emptied before going back, so that the next builder finds no entries from this build.
    roots_.clear();
    components_.clear();
    refs_.clear();
    Stock().push_back(std::move(lists_));
}

SceneObject* TreeBuilder::AddRoot(const PrototypeNode& node, SceneObject* parent, KeptTree* kept) {
    kept_ = kept;
    // Recorded before building so that a failure halfway can still remove the root.
    roots_.push_back({Ref<SceneObject>(), true});
    const std::size_t index = roots_.size() - 1;
    bool active = true;
    SceneObject* root = BuildNode(node, parent, true, &active);
    roots_[index].active = active;
    return root;
}

SceneObject* TreeBuilder::BuildNode(const PrototypeNode& node, SceneObject* parent,
                                    bool buildRoot, bool* activeOut) {
    SceneObject* obj;
    if (node.baseNode) {
        // The recursion reaches the innermost base first, which creates the single object; each
        // level then applies its overrides on the way out. With "active": false in the base and
        // true in this node, *activeOut ends up true.
        obj = BuildNode(*node.baseNode, parent, buildRoot, activeOut);
    } else {
        // The build root stays off until every field is set and every reference resolved.
        obj = NewObject(parent, !buildRoot);
        // The last entry is the one AddRoot just pushed. Filling it in at once lets Abort find the
        // object if a later component or child throws.
        if (buildRoot) roots_.back().object = obj;
    }
    ApplyNode(*obj, node, buildRoot, activeOut);
    return obj;
}

void TreeBuilder::ApplyNode(SceneObject& obj, const PrototypeNode& node, bool isRoot,
                            bool* activeOut) {
    if (node.name) obj.SetName(*node.name);
    if (node.tag) obj.SetTag(*node.tag);
    if (node.active) {
        if (isRoot) {
            *activeOut = *node.active;  // the build root stays off until every field is set
        } else {
            obj.SetActive(*node.active);
        }
    }
    if (node.layer >= 0) obj.SetLayer(node.layer);
    if (node.position) obj.SetLocalPosition(*node.position);
    if (node.rotation) obj.SetLocalRotation(*node.rotation);
    if (node.scale) obj.SetLocalScale(*node.scale);
    for (const PrototypeComponent& pc : node.components) {
        components_.push_back({NewComponent(obj, pc), &pc, &obj});
    }
    for (const PrototypeNode& child : node.children) BuildNode(child, &obj, false, nullptr);
}

SceneObject* TreeBuilder::NewObject(SceneObject* parent, bool active) {
    if (!kept_) return engine_.CreateObject("GameObject", parent, active);
    // The kept tree's links already hold every object but the root in its place.
    SceneObject* obj = kept_->nextObject == 0 ? engine_.AdoptKept(std::move(kept_->root), parent)
                                              : kept_->objects[kept_->nextObject];
    // Kept objects are matched by position alone, so kept_->objects must follow the build order:
    // the root at 0, then children depth first, a base's children before those added to it.
    ++kept_->nextObject;
    obj->Revive(active);
    return obj;
}

Component* TreeBuilder::NewComponent(SceneObject& obj, const PrototypeComponent& pc) {
    if (!kept_) return obj.AddComponent(pc.entry->make(), pc.entry->hookMask);
    const KeptComponent& k = kept_->components[kept_->nextComponent++];
    Component* c = k.component;
    // A component that can be reset is revived as it is; otherwise a new one is constructed in the
    // old one's memory. Either way the object takes ownership below, as in a fresh build.
    if (k.reset) {
        c->Revive();
    } else {
        c = pc.entry->makeAt(k.memory);
    }
    return obj.AddComponent(std::unique_ptr<Component>(c), pc.entry->hookMask);
}

void TreeBuilder::ReadFields(const PendingComponent& pc) {
    const PrototypeComponent& proto = *pc.prototype;
    FieldTape& tape = proto.tape;
    if (tape.recorded()) {
        FieldReplayer replay(tape, &assets_, proto.file, proto.pointer, pc.object, refs_);
        pc.component->Describe(replay);
        replay.CheckAllRead();
        return;
    }
    // The first build reads the JSON and records what it read for the builds after it.
    try {
        FieldRecorder record(*proto.node, proto.file, proto.pointer, &assets_, tape, pc.object,
                             refs_);
        record.reader().BeginObject();
        // CompileComponents has already handled these two keys; they are not fields of the
        // component.
        record.reader().IgnoreKeys({"type", "enabled"});
        pc.component->Describe(record);
        record.reader().EndObject();
        tape.MarkRecorded();
    } catch (...) {
        // A half-filled tape must not be replayed or extended. Once cleared, the next build reads
        // the JSON again and meets the same mistake.
        tape.Clear();
        throw;
    }
}

void TreeBuilder::Finish(bool leaveInactive) {
    for (const PendingComponent& pc : components_) {
        ReadFields(pc);
        if (pc.prototype->enabled) pc.component->SetEnabled(*pc.prototype->enabled);
    }
    // All roots' objects and components exist and have their fields by now, so a reference can
    // point forward in the tree or into another root.
    for (BoundRef& ref : refs_) ResolveRef(ref);
    components_.clear();
    refs_.clear();
    if (leaveInactive) return;
    // The object is looked up again for each root, since an Awake run by an earlier root may have
    // destroyed a later one.
    for (BuiltRoot& r : roots_)
        if (SceneObject* o = r.object.Get(); o && r.active) o->SetActive(true);
}

void TreeBuilder::ResolveRef(BoundRef& ref) {
    const RefSite& site = *ref.site;
    const std::string_view objectPath = site.objectPath;
    // The lengths differ only when the path has a '#'. "Model#" gives 5 against 6 with no type and
    // is an error; plain "Model" has equal lengths and means the object itself.
    if (objectPath.size() != site.path.size() && site.componentType.empty())
        throw AssetError(site.file, site.pointer,
                         "empty component type after '#' in \"" + site.path + "\"");
    SceneObject* target;
    if (!objectPath.empty() && objectPath.front() == '/') {
        target = engine_.FindObject(objectPath);
    } else {
        // An empty object path, as in "#GridMover", means the object that holds the referring
        // component.
        target = objectPath.empty() ? ref.from : ref.from->Find(objectPath);
    }
    if (!target)
        throw AssetError(site.file, site.pointer,
                         "no object at \"" + site.objectPath + "\" for reference \"" + site.path +
                             "\"");
    // bind reports a mismatch as text; the file and pointer are added here, where the site is
    // known.
    std::string error = ref.bind(target, site.componentType);
    if (!error.empty())
        throw AssetError(site.file, site.pointer, "reference \"" + site.path + "\": " + error);
}

// Works after a failed Finish too, because Finish leaves roots_ filled. A root whose creation
// threw has an empty Ref and is skipped.
void TreeBuilder::Abort() {
    for (BuiltRoot& r : roots_)
        if (SceneObject* o = r.object.Get()) engine_.DestroyImmediate(o);
    roots_.clear();
    components_.clear();
    refs_.clear();
}

}  // namespace engine
