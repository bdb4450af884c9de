/*
 * Runs designer-wired events and builds them from data. VisitField reads or writes an event's
 * action list, making each action by name through SceneActionRegistry, and SceneEvent::Invoke runs
 * those actions before the listeners added from code. CallAction goes through ComponentMethods,
 * which pairs a method name with a type-checked call. Both registries are consulted while data
 * loads, so a name must be registered before the data that uses it is read. Memory for actions and
 * lists comes from the free lists by size class.
 */
#include "engine/assets/scene_event.h"

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

// ---- action registry ----------------------------------------------------------------------------

SceneActionRegistry::SceneActionRegistry() {
    // Registered in the constructor, so the first call of Global() already finds the built-in
    // names.
    Register<SetActiveAction>("SetActive");
    Register<CallAction>("Call");
}

SceneActionRegistry& SceneActionRegistry::Global() {
    static SceneActionRegistry registry;
    return registry;
}

void SceneActionRegistry::Add(std::string name, std::type_index type,
                              std::unique_ptr<SceneAction> (*make)()) {
    // Registering the same name and type again does nothing, so a module may repeat its
    // registration. The same name for another type throws, because data could no longer tell the
    // two apart.
    for (const Entry& e : entries_) {
        if (e.name != name) continue;
        if (e.type == type) return;
        throw DuplicateKeyError("scene action '" + name + "' is already registered for " +
                                Demangle(e.type));
    }
    entries_.push_back({std::move(name), type, make});
}

std::unique_ptr<SceneAction> SceneActionRegistry::Make(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name != name) continue;
        auto action = e.make();
        // The name comes from the entry, and VisitField writes it back as "action", so a saved
        // event loads through the same entry.
        action->name_ = e.name;
        return action;
    }
    return nullptr;
}

std::vector<std::string> SceneActionRegistry::Names() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

// ---- component methods --------------------------------------------------------------------------

namespace {
constexpr std::size_t kActionGrain = 16, kPooledActionSize = 1024;
// Freed scene event memory by size class. Never destroyed, so that an action freed during the
// program's exit still finds its list; what the lists hold stays reachable until the end.
struct SizeClass {
    std::vector<void*> free;
    std::size_t made = 0;  // blocks made so far, each in use or on `free`
};
struct FreeActionLists {
    SizeClass bySize[kPooledActionSize / kActionGrain];
};
SizeClass& FreeActions(std::size_t size) {
    static FreeActionLists* lists = new FreeActionLists;
    // Sizes 1 to 16 share index 0, 17 to 32 index 1, and 1024 lands on 63, the last one. The size
    // must be at least 1, since 0 would wrap around in the subtraction.
    return lists->bySize[(size - 1) / kActionGrain];
}
}  // namespace

// The lists are shared by the whole program and used without a lock, so calls must not overlap
// between threads.
void* TakeSceneEventMemory(std::size_t size) {
    if (size > kPooledActionSize) return ::operator new(size);
    SizeClass& sizeClass = FreeActions(size);
    std::vector<void*>& list = sizeClass.free;
    if (list.empty()) {
        // The list can come to hold every block made: it makes room now, while a block is
        // made anyway, so that freeing one never allocates.
        if (++sizeClass.made > list.capacity()) list.reserve(2 * sizeClass.made);
        // Rounded up to the full size of the class (20 bytes become 32), so that a block freed at
        // one size can serve any other size of its class.
        return ::operator new((size + kActionGrain - 1) / kActionGrain * kActionGrain);
    }
    void* memory = list.back();
    list.pop_back();
    return memory;
}

// `size` must be the one the block was taken with, since it alone picks the heap or a list. For
// actions this holds even when deleted through SceneAction: its virtual destructor makes operator
// delete receive the size of the real type.
void GiveSceneEventMemory(void* memory, std::size_t size) {
    if (size > kPooledActionSize) {
        ::operator delete(memory);
        return;
    }
    FreeActions(size).free.push_back(memory);
}

ComponentMethods& ComponentMethods::Global() {
    static ComponentMethods methods;
    return methods;
}

void ComponentMethods::Add(std::string name, std::type_index type,
                           Function<bool(Component&, bool)> call) {
    // Unlike action names, one method name may belong to several types; only an exact repeat of
    // name and type is dropped, keeping the first call.
    for (const Entry& e : entries_)
        if (e.name == name && e.type == type) return;
    entries_.push_back({std::move(name), type, std::move(call)});
}

bool ComponentMethods::Has(const Component& c, std::string_view name) const {
    // Called with false, an entry only tries the dynamic_cast and runs nothing, so casting const
    // away changes nothing on the component.
    for (const Entry& e : entries_)
        if (e.name == name && e.call(const_cast<Component&>(c), false)) return true;
    return false;
}

// The type plays no part here: the first entry of that name supplies the text. The view stays
// valid because entries are only appended, and a deque does not move its elements when it grows at
// the end.
std::string_view ComponentMethods::Spelling(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.name;
    return {};
}

bool ComponentMethods::Invoke(Component& c, std::string_view name) const {
    // The earliest registration that fits the component wins. If a base class and its subclass
    // both register a name, a subclass object gets whichever was added first.
    for (const Entry& e : entries_)
        if (e.name == name && e.call(c, false)) return e.call(c, true);
    return false;
}

std::string ComponentMethods::NamesFor(const Component& c) const {
    std::string out;
    for (const Entry& e : entries_)
        if (e.call(const_cast<Component&>(c), false)) out += (out.empty() ? "" : ", ") + e.name;
    return out.empty() ? "none" : out;
}

// ---- the event ----------------------------------------------------------------------------------

SceneEvent::SceneEvent() = default;
SceneEvent::~SceneEvent() = default;

// The size is read again on each turn, so an action appended during the run still runs in this
// pass. Growth of the list moves only the owning pointers, not the action that is running.
void SceneEvent::Invoke() {
    // By index: an action may add to the list it belongs to.
    for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->Run();
    listeners_.Invoke();
}

void VisitField(Fields& f, SceneEvent& e) {
    const std::size_t n = f.BeginArray(e.actions_.size());
    if (f.loading()) {
        // Loading replaces the actions that were there; listeners added from code are kept.
        e.actions_.clear();
        e.actions_.reserve(n);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!f.EnterElement(i)) continue;
        f.BeginObject();
        std::string name = f.loading() ? std::string() : e.actions_[i]->actionName();
        f.Required("action", name);
        if (f.loading()) {
            // The name has to be read first, as it decides which type describes the remaining
            // members of the same JSON object.
            auto action = SceneActionRegistry::Global().Make(name);
            if (!action) {
                std::string known;
                for (auto& k : SceneActionRegistry::Global().Names())
                    known += (known.empty() ? "" : ", ") + k;
                f.Fail("unknown scene action '" + name + "' (known: " + known + ")");
            }
            e.actions_.push_back(std::move(action));
        }
        // The action is already in the list at its final heap address, so a reference binder that
        // captures it may run later, when the list has grown.
        e.actions_[i]->Describe(f);
        f.EndObject();
        f.LeaveElement();
    }
    f.EndArray();
}

// ---- built-in actions ---------------------------------------------------------------------------

void SetActiveAction::Describe(Fields& f) {
    f.Required("target", target);
    f("value", value);
}

void SetActiveAction::Run() {
    if (SceneObject* t = target.Get()) {
        t->SetActive(value);
    } else {
        Log::Warning("scene event: the target of a SetActive action is gone");
    }
}

void CallAction::Describe(Fields& f) {
    // Read through one kept buffer: only the registry's copy of the name is held.
    static std::string name;
    name.assign(method);
    f.Required("method", name);
    if (f.loading()) {
        // An unknown name is not an error yet: the binder below reports it, where it can also list
        // the methods the component does have.
        method = ComponentMethods::Global().Spelling(name);
        // The assignment runs from right to left, so `method` views the member unknownMethod_ and
        // not the static buffer, which the next Call overwrites.
        if (method.empty()) method = unknownMethod_ = name;
    }
    if (!f.Enter("target", true)) return;
    // The binder returns an empty string on success and the error text otherwise. It may run after
    // Describe has returned, so it uses the `method` member, not the shared buffer.
    f.Reference(target.Get(), [this](SceneObject* obj, std::string_view type) -> std::string {
        if (!obj) return "a Call needs a target";
        if (type.empty()) {
            // The first component of the object that has the method.
            for (std::size_t i = 0; i < obj->ComponentCount(); ++i) {
                if (ComponentMethods::Global().Has(*obj->GetComponentAt(i), method)) {
                    target = obj->GetComponentAt(i);
                    return {};
                }
            }
            return "no component of '" + obj->name() + "' has a method '" + std::string(method) +
                   "'";
        }
        Component* c = FindComponentByTypeName(obj, type);
        if (!c) return "no component " + std::string(type);
        if (!ComponentMethods::Global().Has(*c, method))
            return std::string(type) + " has no method '" + std::string(method) +
                   "' (it has: " + ComponentMethods::Global().NamesFor(*c) + ")";
        target = c;
        return {};
    });
    f.Leave();
}

void CallAction::Run() {
    if (Component* c = target.Get()) {
        // A target set by the binder has passed Has for this method, so the result is not checked.
        ComponentMethods::Global().Invoke(*c, method);
    } else {
        Log::Warning("scene event: the target of a Call to '{0}' is gone", method);
    }
}

}  // namespace engine
