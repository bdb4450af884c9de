/*
 * Builds scene objects from JSON templates and checks the result on the first build, on later
 * builds and on builds that reuse a destroyed instance's tree. The components declared here read
 * their fields through Describe and record in Awake what they could see by then. The fixture
 * writes template and preset files to a temporary folder, which the asset database reads by
 * relative path. Recycling tests follow one cycle: instantiate, destroy, run a frame, instantiate
 * again; some count allocations over a part of it. The last tests cover data assets and JSON round
 * trips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/instance_pool.h"
#include "engine/assets/json_io.h"
#include "engine/assets/scene_event.h"
#include "engine/assets/template.h"
#include "engine/assets/template_prototype.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "support/alloc_counter.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// The preset written by SetUp gives only "Speed", so startDirection shows what an absent field
// keeps. Keys are the names passed to Describe, not the member names.
struct MoveConfigs : DataAsset {
    float speed = 5;
    Vec2 startDirection{0, 1};
    void Describe(Fields& f) override {
        f("Speed", speed);
        f("startDirection", startDirection);
    }
};

// Shared by the Awake methods of Mover and Body, which add the name of their object, not of their
// type. Two components on "Player" therefore show as "Player" twice.
std::vector<std::string> g_awakeOrder;

class Mover : public Component {
  public:
    AssetRef<MoveConfigs> configs;
    float smoothTime = 0.5f;
    Ref<SceneObject> center;
    void Describe(Fields& f) override {
        // Unlike the other fields, this one may not be left out: a Mover without "configs" fails
        // the build.
        f.Required("configs", configs);
        f("smoothTime", smoothTime);
        f("center", center);
    }
    // Awake sees its fields already set and its references resolved.
    void Awake() override {
        g_awakeOrder.push_back(sceneObject().name());
        // What Awake saw is stored, because looking at the fields after the build could not tell
        // whether they were set before or after Awake ran.
        sawCenter = center != nullptr;
        // -1 stands for no configs, a value that neither the default 5 nor the preset's 7 can be
        // mistaken for.
        sawSpeed = configs ? configs->speed : -1;
    }
    // This member and sawSpeed are not described, so no template value overwrites them; on a
    // reused tree they have to be put back by other means.
    bool sawCenter = false;
    float sawSpeed = 0;
};

// Covers the kinds of field that need more than a copied value: references to another component
// type and to its own type, a template, an enum written by name, and a list.
class Body : public Component {
  public:
    Ref<Mover> mover;
    Ref<Body> other;
    TemplateRef tailPrototype;
    enum class Mode { Local = 0, World = 1 } mode = Mode::Local;
    std::vector<int> counts;
    void Describe(Fields& f) override {
        f("mover", mover);
        f("other", other);
        f("tailPrototype", tailPrototype);
        f.Enum("mode", mode, {{"Local", 0}, {"World", 1}});
        f("counts", counts);
    }
    void Awake() override { g_awakeOrder.push_back(sceneObject().name()); }
};

// Reads one more field on every build: what a Describe that depends on anything but the
// data would do.
class Fickle : public Component {
  public:
    // Counts over all instances and is never reset, so only the first Describe in the process
    // reads "a" alone; from the second on it asks for "b" too.
    static inline int builds = 0;
    float a = 0, b = 0;
    void Describe(Fields& f) override {
        f("a", a);
        if (builds++ > 0) f("b", b);
    }
};

// A list with an allocating default and a long string, which a component made anew would
// refill from empty; Sheet can be assigned, so a kept one is reset in place.
class Sheet : public Component {
  public:
    std::vector<float> pattern{0.1f, 0.2f};
    std::string label;
    void Describe(Fields& f) override {
        f("pattern", pattern);
        f("label", label);
    }
};

// An event with a Call action and listeners; events cannot be assigned, so a kept Signal is
// made anew.
class Signal : public Component {
  public:
    SceneEvent fired;
    int calls = 0;
    void Describe(Fields& f) override { f("fired", fired); }
    void Awake() override {
        // The listeners are added again in each life. If a reused Signal kept those of its last
        // life, one Invoke would reach six listeners and not three.
        for (int i = 0; i < 3; ++i) fired.AddListener(this, [this] { ++calls; });
    }
    // Reached by name through ComponentMethods, from the Call action in a template.
    void CountTheCallOfTheAction() { ++calls; }
};

class TemplateTest : public ::testing::Test {
  protected:
    // The registries are global, so one registration serves the whole suite. It must come before
    // the first template that names one of these types.
    static void SetUpTestSuite() {
        ComponentRegistry::Global().Register<Mover>("Test.Mover");
        ComponentRegistry::Global().Register<Body>("Test.Body");
        ComponentRegistry::Global().Register<Fickle>("Test.Fickle");
        ComponentRegistry::Global().Register<Sheet>("Test.Sheet");
        ComponentRegistry::Global().Register<Signal>("Test.Signal");
        ComponentMethods::Global().Register<Signal>("CountTheCallOfTheAction",
                                                    &Signal::CountTheCallOfTheAction);
    }
    void SetUp() override {
        g_awakeOrder.clear();
        dir.Write("presets/move.json", R"({"Speed": 7})");
        dir.Write(
            "templates/model.template.json",
            R"({"name": "Model", "children": [{"name": "Center", "position": [0, 0.5, 0]}]})");
        // Instantiate with a bare path takes no database argument, so the engine has to be given
        // one first.
        engine.SetAssets(&assets);
    }
    // The error text of instantiating `json` as the template "templates/t.template.json".
    std::string ErrorOf(const std::string& json) {
        dir.Write("templates/t.template.json", json);
        // Each case is written to the same path, so what was loaded for the case before must be
        // dropped or its template could be used again.
        assets.Clear();
        try {
            Instantiate("templates/t.template.json");
        } catch (const AssetError& e) {
            return e.what();
        }
        // Matches none of the expected texts, so a build that wrongly passes shows up as a failed
        // comparison.
        return "no error";
    }
    // Declared before assets, whose initializer reads dir.path(); members are built in the order
    // of their declaration.
    test_support::TempDir dir;
    AssetDatabase assets{dir.path()};
    Engine engine;
};

TEST_F(TemplateTest, BuildsTheTreeSetsFieldsResolvesReferencesThenAwakesInHierarchyOrder) {
    dir.Write("templates/player.template.json", R"({
      "name": "Player", "tag": "Player", "position": [1, 2, 3],
      "components": [
        {"type": "Test.Body", "mover": "#Test.Mover", "other": "Shadow#Test.Body", "mode": "World",
         "tailPrototype": "template:templates/model.template.json", "counts": [1, 2, 3]},
        {"type": "Test.Mover", "configs": "asset:presets/move.json", "center": "Model/Center"}
      ],
      "children": [
        {"name": "Model", "template": "templates/model.template.json", "scale": 2},
        {"name": "Shadow", "active": false, "components": [{"type": "Test.Body"}]}
      ]})");
    SceneObject* p = Instantiate("templates/player.template.json");
    EXPECT_EQ(p->tag(), "Player");
    EXPECT_EQ(p->position(), Vec3(1, 2, 3));
    auto* body = p->GetComponent<Body>();
    auto* mover = p->GetComponent<Mover>();
    EXPECT_EQ(body->mover.Get(), mover);
    // "Shadow#Test.Body" names a child and a component on it, whereas "#Test.Mover" with no path
    // means the object that holds the reference.
    EXPECT_EQ(body->other.Get(), p->Find("Shadow")->GetComponent<Body>());
    EXPECT_EQ(body->mode, Body::Mode::World);
    EXPECT_EQ(body->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(body->tailPrototype->RootName(), "Model");
    // "center" points into the nested Model template, so that subtree must exist and be bound
    // before Awake.
    EXPECT_TRUE(mover->sawCenter);
    EXPECT_EQ(mover->sawSpeed, 7);
    EXPECT_EQ(mover->smoothTime, 0.5f);  // absent field keeps its default
    // A single number for "scale" applies to all three axes, and it is set on the object that the
    // nested template supplies.
    EXPECT_EQ(p->Find("Model")->localScale(), Vec3(2, 2, 2));
    // The player stands at y = 2 and Center lies 0.5 up inside a Model scaled by 2: 2 + 2 * 0.5 =
    // 3.
    EXPECT_FLOAT_EQ(p->Find("Model/Center")->position().y, 3.f);
    // The inactive child is not awoken.
    EXPECT_EQ(g_awakeOrder, (std::vector<std::string>{"Player", "Player"}));
}

TEST_F(TemplateTest, InactiveInstantiationRunsNoCodeUntilSwitchedOn) {
    dir.Write(
        "templates/m.template.json",
        R"({"name": "M", "components": [{"type": "Test.Mover", "configs": "asset:presets/move.json"}]})");
    SceneObject* m = Instantiate("templates/m.template.json", nullptr, {.inactive = true});
    EXPECT_TRUE(g_awakeOrder.empty());
    // An inactive build leaves room for this: fields can be changed after the template values are
    // set and before Awake reads them.
    m->GetComponent<Mover>()->smoothTime = 2;
    m->SetActive(true);
    // Awake was held back, not lost, and runs once on the first activation.
    EXPECT_EQ(g_awakeOrder, (std::vector<std::string>{"M"}));
}

TEST_F(TemplateTest, ErrorsNameTheFileThePointerAndWhatWasExpected) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Most cases hold a single mistake, and the expected text includes the JSON pointer to it. The
    // last template names itself as its child, which would nest without end if the depth had no
    // limit.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Test.Mover", "configs": "asset:presets/move.json", "smothTime": 1}]})",
         "templates/t.template.json: at /components/0/smothTime: unknown field 'smothTime'"},
        {R"({"name": "X", "components": [{"type": "Test.Mover", "configs": "asset:presets/move.json", "smoothTime": "fast"}]})",
         "templates/t.template.json: at /components/0/smoothTime: expected a number, found string "
         "\"fast\""},
        {R"({"name": "X", "components": [{"type": "Test.Mover"}]})",
         "templates/t.template.json: at /components/0: missing required field 'configs'"},
        {R"({"name": "X", "components": [{"type": "Test.Nope"}]})",
         "templates/t.template.json: at /components/0/type: unknown component type 'Test.Nope'"},
        {R"({"name": "X", "children": [{"name": "C", "components": [{"type": "Test.Body", "mover": "Nowhere#Test.Mover"}]}]})",
         "templates/t.template.json: at /children/0/components/0/mover: no object at \"Nowhere\""},
        {R"({"name": "X", "components": [{"type": "Test.Body", "mover": "#Test.Body"}]})",
         "at /components/0/mover: reference \"#Test.Body\": component Test.Body is not of the "
         "field's type"},
        {R"({"name": "X", "components": [{"type": "Test.Body", "mode": "Sideways"}]})",
         "at /components/0/mode: unknown value \"Sideways\" (expected one of: Local, World)"},
        {R"({"name": "X", "components": [{"type": "Test.Mover", "configs": "asset:presets/missing.json"}]})",
         "presets/missing.json: file not found"},
        {R"({"name": "X", "position": [1, 2]})", "at /position: expected an array of 3 numbers"},
        {R"({"name": "X", "layer": "NoSuchLayer"})", "at /layer: no layer named 'NoSuchLayer'"},
        {R"({"name": "X",, })", "templates/t.template.json: not valid JSON"},
        {R"({"name": "X", "children": [{"template": "templates/t.template.json"}]})",
         "templates nest too deep"},
    };
    for (const Case& c : cases) {
        std::string err = ErrorOf(c.json);
        // A substring match, because several expected texts leave out the file name at the start
        // of the message.
        EXPECT_NE(err.find(c.expected), std::string::npos)
            << "json: " << c.json << "\nerror: " << err;
    }
    // A failed instantiation leaves nothing behind.
    EXPECT_EQ(engine.RootCount(), 0u);
    // No Awake ran in a failed build, not even for components that came before the mistake.
    EXPECT_TRUE(g_awakeOrder.empty());
}

// Later builds replay what the first build read: every instance gets the same values, the same
// shared assets, and references bound within its own tree.
TEST_F(TemplateTest, LaterBuildsGetTheSameFieldsAndReferencesToTheirOwnObjects) {
    dir.Write("templates/player.template.json", R"({
      "name": "Player", "rotation": [0, 90, 0],
      "components": [
        {"type": "Test.Body", "mover": "#Test.Mover", "other": "Shadow#Test.Body", "mode": "World",
         "tailPrototype": "template:templates/model.template.json", "counts": [4, 5]},
        {"type": "Test.Mover", "configs": "asset:presets/move.json", "center": "Model/Center",
         "enabled": false}
      ],
      "children": [
        {"name": "Model", "template": "templates/model.template.json"},
        {"name": "Shadow", "components": [{"type": "Test.Body"}]}
      ]})");
    std::vector<SceneObject*> built;
    // The first pass reads the JSON and the next two replay it, so the checks below hold the two
    // ways against each other.
    for (int i = 0; i < 3; ++i) built.push_back(Instantiate("templates/player.template.json"));
    for (SceneObject* p : built) {
        auto* body = p->GetComponent<Body>();
        auto* mover = p->GetComponent<Mover>();
        EXPECT_EQ(body->mover.Get(), mover);
        // Compared with the instance's own child: a replay that kept the first build's pointers
        // would bind each copy to the first tree.
        EXPECT_EQ(body->other.Get(), p->Find("Shadow")->GetComponent<Body>());
        EXPECT_EQ(mover->center.Get(), p->Find("Model/Center"));
        EXPECT_EQ(body->counts, (std::vector<int>{4, 5}));
        EXPECT_EQ(body->mode, Body::Mode::World);
        EXPECT_FALSE(mover->enabled());
        // Here the pointers must be equal across instances, since assets are shared while scene
        // references are not.
        EXPECT_EQ(mover->configs.get(), built[0]->GetComponent<Mover>()->configs.get());
        EXPECT_EQ(body->tailPrototype.get(), built[0]->GetComponent<Body>()->tailPrototype.get());
        EXPECT_EQ(p->localRotation(), built[0]->localRotation());
        EXPECT_FLOAT_EQ(p->Find("Model/Center")->localPosition().y, 0.5f);
    }
    // A reference that does not resolve fails every build, not only the first.
    dir.Write("templates/broken.template.json",
              R"({"components": [{"type": "Test.Body", "mover": "Nowhere#Test.Mover"}]})");
    // Taken while the three players are alive, so the later checks measure only what the failing
    // builds add.
    const std::size_t roots = engine.RootCount();
    // The second attempt matters: a failure on the first must not leave a record that lets the
    // next one through.
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(Instantiate("templates/broken.template.json"), AssetError);
    EXPECT_EQ(engine.RootCount(), roots);

    // A component that asks for other fields than at the first build fails loudly, naming it.
    dir.Write("templates/fickle.template.json",
              R"({"components": [{"type": "Test.Fickle", "a": 1}]})");
    // Succeeds and stays alive, having read only "a". The next build asks for "b" as well, which
    // the recording does not have.
    Instantiate("templates/fickle.template.json");
    try {
        Instantiate("templates/fickle.template.json");
        FAIL() << "a replay that went off its tape passed";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("templates/fickle.template.json: at /components/0"),
                  std::string::npos)
            << e.what();
    }
    // One more root, from the first Fickle; the failed second build has taken its own objects
    // away.
    EXPECT_EQ(engine.RootCount(), roots + 1);
}

// A recycled instance, once destroyed, lends its objects to the next instance, which must be a
// new instance in every way: template values, fresh component state, Awake again, and old
// references dead. An instance whose tree was changed is not kept.
TEST_F(TemplateTest, KeptInstancesComeBackAsNewOnes) {
    dir.Write("templates/m.template.json", R"({
      "name": "M", "position": [1, 0, 0],
      "components": [{"type": "Test.Mover", "configs": "asset:presets/move.json",
                      "center": "Model/Center"}],
      "children": [{"name": "Model", "template": "templates/model.template.json"}]})");
    const InstantiateOptions recycle{.recycle = true};
    // The same template and options each time, so the builds differ only in what is there to
    // reuse.
    auto build = [&] { return Instantiate("templates/m.template.json", nullptr, recycle); };
    Destroy(build());  // the prototype is compiled and its fields recorded
    engine.Frame(1.f / 60);

    test_support::AllocationScope freshScope;
    SceneObject* first = build();
    // Read at once, so that allocations made by the changes below are not counted as part of the
    // build.
    const uint64_t fresh = freshScope.Count();
    auto* mover = first->GetComponent<Mover>();
    // From here to the SetActive call only values change. The objects and components stay the
    // same, so the tree still qualifies for being kept.
    mover->smoothTime = 9;
    mover->sawSpeed = -5;
    first->SetName("Renamed");
    first->SetLocalPosition({7, 7, 7});
    first->Find("Model")->SetActive(false);
    // Taken while the instance is alive, to be checked both after its destruction and after its
    // objects are in use again.
    const Ref<SceneObject> oldRoot(first);
    const Ref<Mover> oldMover(mover);
    Destroy(first);
    engine.Frame(1.f / 60);
    EXPECT_EQ(oldRoot, nullptr);

    // Cleared so that the list shows the second life's Awake alone.
    g_awakeOrder.clear();
    test_support::AllocationScope keptScope;
    SceneObject* second = build();
    // Fewer allocations than the earlier build is the visible sign that the kept objects were
    // used.
    EXPECT_LT(keptScope.Count(), fresh);
    auto* again = second->GetComponent<Mover>();
    // The objects may be the same ones in memory, yet a reference from the former life must not
    // come alive with the new one.
    EXPECT_EQ(oldRoot, nullptr);
    EXPECT_EQ(oldMover, nullptr);
    EXPECT_EQ(second->name(), "M");
    EXPECT_EQ(second->localPosition(), Vec3(1, 0, 0));
    EXPECT_TRUE(second->Find("Model")->activeSelf());
    EXPECT_EQ(again->smoothTime, 0.5f);
    // Was set to -5 above; 7 can only come from an Awake that ran again with the configs in place.
    EXPECT_EQ(again->sawSpeed, 7);
    EXPECT_EQ(again->center.Get(), second->Find("Model/Center"));
    EXPECT_EQ(g_awakeOrder, (std::vector<std::string>{"M"}));

    // A component added to an instance: its tree is not kept, the next instance has none.
    second->AddComponent<Body>();
    Destroy(second);
    engine.Frame(1.f / 60);
    SceneObject* third = build();
    EXPECT_EQ(third->GetComponent<Body>(), nullptr);
    // The Mover from the template is the only component left.
    EXPECT_EQ(third->ComponentCount(), 1u);
    EXPECT_EQ(third->Find("Model/Center")->ChildCount(), 0u);
}

// Once a kept tree has been built in, building in it again allocates nothing: components that
// can be assigned keep their lists' and strings' memory, events their actions' and listeners'.
TEST_F(TemplateTest, BuildingInAKeptTreeAllocatesNothingOnceWarm) {
    // The label is long on purpose: a short string may be stored inside the string object and
    // would not show whether heap memory is kept.
    dir.Write("templates/s.template.json", R"({"name": "S", "components": [
      {"type": "Test.Sheet", "pattern": [0, 0.05, 0.07, 0.05, 0.1],
       "label": "a label longer than a short string"},
      {"type": "Test.Signal",
       "fired": [{"action": "Call", "target": "#Test.Signal", "method": "CountTheCallOfTheAction"},
                 {"action": "SetActive", "target": "Child", "value": false}]}],
      "children": [{"name": "Child"}]})");
    const InstantiateOptions recycle{.recycle = true};
    // Loaded once and held, so looking up the template by path plays no part in the counts.
    const auto t = assets.LoadTemplate("templates/s.template.json");
    auto cycle = [&] {
        SceneObject* s = Instantiate(*t, nullptr, recycle);
        // Grows the list from five values to six, so the next life has to bring it back to five
        // without giving up the memory.
        s->GetComponent<Sheet>()->pattern.push_back(1);  // state of this life only
        s->GetComponent<Signal>()->fired.Invoke();
        Destroy(s);
        engine.Frame(1.f / 60);
    };
    // The warm-up rounds let lists, strings and event storage reach their full size before
    // anything is counted.
    for (int i = 0; i < 3; ++i) cycle();

    test_support::AllocationScope scope;
    SceneObject* s = Instantiate(*t, nullptr, recycle);
    // Checked before the lookups and comparisons below, since building the expected vector
    // allocates.
    EXPECT_EQ(scope.Count(), 0u);
    auto* sheet = s->GetComponent<Sheet>();
    auto* signal = s->GetComponent<Signal>();
    EXPECT_EQ(sheet->pattern, (std::vector<float>{0, 0.05f, 0.07f, 0.05f, 0.1f}));
    EXPECT_EQ(sheet->label, "a label longer than a short string");
    // The former lives each invoked the event, so 0 shows that the counter started afresh.
    EXPECT_EQ(signal->calls, 0);
    signal->fired.Invoke();
    EXPECT_EQ(signal->calls, 4);  // the action once and this life's three listeners
    // The event's second action carries "value": false and switches the child off.
    EXPECT_FALSE(s->Find("Child")->activeSelf());
}

// Destroying more instances at once than ever before allocates nothing: each tree's record was
// made when its instance was first built, and the free lists of handles and of events' memory
// have room for all they can come to hold.
TEST_F(TemplateTest, KeepingANewPeakOfInstancesAllocatesNothing) {
    dir.Write("templates/e.template.json", R"({"name": "E", "components": [
      {"type": "Test.Signal",
       "fired": [{"action": "SetActive", "target": "Child", "value": false}]}],
      "children": [{"name": "Child"}]})");
    const InstantiateOptions recycle{.recycle = true};
    const auto t = assets.LoadTemplate("templates/e.template.json");
    // Each peak is higher than the one before, so every round keeps more trees than any earlier
    // round did.
    for (std::size_t peak : {1u, 2u, 5u, 40u}) {
        std::vector<SceneObject*> live;
        for (std::size_t i = 0; i < peak; ++i) live.push_back(Instantiate(*t, nullptr, recycle));
        for (SceneObject* o : live) Destroy(o);
        // Opened after the instances are built and Destroy is called, so only the work of the
        // frame is counted.
        test_support::AllocationScope scope;
        engine.Frame(1.f / 60);
        EXPECT_EQ(scope.Count(), 0u) << "keeping " << peak << " trees";
    }
}

// Instances that go with their parent (a scene unloading, say) are never offered back to their
// pool; their records must go with them, or every match would add a room's worth of records.
TEST_F(TemplateTest, InstancesDestroyedWithTheirParentLeaveNoRecordsBehind) {
    dir.Write("templates/k.template.json", R"({"name": "K", "children": [{"name": "Child"}]})");
    const InstantiateOptions recycle{.recycle = true};
    const auto t = assets.LoadTemplate("templates/k.template.json");
    // The pool belongs to the engine and is looked up by template; the test asks for it directly
    // to read its record count.
    InstancePool& pool = engine.GetSystem<InstancePools>().For(*t, TemplatePrototype(*t, assets));
    for (int round = 0; round < 20; ++round) {
        SceneObject* parent = engine.CreateObject("Parent");
        for (int i = 0; i < 10; ++i) Instantiate(*t, parent, recycle);
        // Only the parent is destroyed by name; its ten instances go along as part of its tree.
        Destroy(parent);
        engine.Frame(1.f / 60);
    }
    // 20 rounds of 10 make 200 instances, and none of them may leave a record.
    EXPECT_EQ(pool.records(), 0u);
    // The counterpart without a parent: it shows that the 0 above comes from the way they were
    // destroyed and not from a pool that keeps nothing.
    std::vector<SceneObject*> live;
    for (int i = 0; i < 10; ++i) live.push_back(Instantiate(*t, nullptr, recycle));
    for (SceneObject* o : live) Destroy(o);
    engine.Frame(1.f / 60);
    EXPECT_EQ(pool.records(), 10u) << "destroyed on their own, the instances are kept";
}

TEST_F(TemplateTest, DataAssetsLoadOnceAndRejectWrongShapes) {
    auto a = assets.Load<MoveConfigs>("presets/move.json");
    // Equal pointers mean that the second load returned the same object and did not read a new
    // one.
    EXPECT_EQ(a.get(), assets.Load<MoveConfigs>("presets/move.json").get());
    EXPECT_EQ(a->speed, 7);
    EXPECT_EQ(a->startDirection, Vec2(0, 1));

    dir.Write("presets/bad.json", R"({"Speed": [1]})");
    try {
        assets.Load<MoveConfigs>("presets/bad.json");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "presets/bad.json");
        // The pointer names the field whose value has the wrong shape: an array where a number
        // belongs.
        EXPECT_EQ(e.pointer(), "/Speed");
    }
    // A path that climbs out of the database's folder is refused with an error.
    EXPECT_THROW(assets.ReadText("../outside.json"), AssetError);
}

TEST(JsonIoTest, WritesMembersInDescriptionOrderAndReadsThemBack) {
    struct Doc {
        int32_t currency = 0;
        std::string name;
        std::vector<float> values;
        void Describe(Fields& f) {
            // The key sorts after "alpha" but is described first, so the output shows that members
            // are not sorted. It also differs from the member's name.
            f("zeta", currency);
            f("alpha", name);
            f("values", values);
        }
    } doc{12, "x", {0.5f, 2}};
    // The whole float 2 is written as 2.0, which keeps it recognisable as a floating-point number.
    EXPECT_EQ(WriteJson(doc), R"({"zeta":12,"alpha":"x","values":[0.5,2.0]})");
    Doc back;
    ReadJson(back, R"({"alpha": "y", "values": [1]})", "doc");
    // "zeta" is not in the text, so the member keeps the value it had before the read.
    EXPECT_EQ(back.currency, 0);
    EXPECT_EQ(back.name, "y");
    EXPECT_EQ(back.values, (std::vector<float>{1}));
    // ReadJson is the strict reader: a key that Describe does not name is an error and is not
    // skipped.
    EXPECT_THROW(ReadJson(back, R"({"beta": 1})", "doc"), AssetError);
}

}  // namespace
