// SceneEvent: a parameterless event whose listeners designers wire in templates and scenes (switch
// an object on, call a method of a component, and whatever the other modules register: play a
// sound, emit particles, set an animator flag). Code only raises it, and may add listeners of its
// own. In data it is a list of actions, each named by "action":
//
//   "onClick": [ { "action": "SetActive", "target": "Popup", "value": true },
//                { "action": "Call", "target": "/Menu#MainMenu", "method": "StartGame" } ]
//
// Targets are reference paths resolved like any other reference field; a path that leads nowhere,
// an unknown action or an unknown method is an asset error naming file and pointer.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;

// Memory for scene actions and the lists of actions and listeners, by size class, kept when
// freed: every build of a component with events makes them anew, and rooms built again and
// again then allocate none once warm. Large blocks come from and go back to the heap.
void* TakeSceneEventMemory(std::size_t size);
void GiveSceneEventMemory(void* memory, std::size_t size);

template <class T>
struct SceneEventAllocator {
    using value_type = T;
    SceneEventAllocator() = default;
    template <class U>
    SceneEventAllocator(const SceneEventAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeSceneEventMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { GiveSceneEventMemory(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SceneEventAllocator<U>&) const {
        return true;
    }
};

// One designer-wired step of a scene event.
class SceneAction {
  public:
    virtual ~SceneAction() = default;
    virtual void Describe(Fields&) {}
    virtual void Run() = 0;
    // The name it was registered under ("SetActive").
    const std::string& actionName() const { return name_; }

    // Every build of a component with events makes its actions anew, in kept memory.
    static void* operator new(std::size_t size) { return TakeSceneEventMemory(size); }
    static void operator delete(void* memory, std::size_t size) {
        GiveSceneEventMemory(memory, size);
    }

  private:
    friend class SceneActionRegistry;
    std::string name_;
};

// Action types by the names data uses. "SetActive" and "Call" are built in; other modules
// register theirs at start-up, next to their components.
class SceneActionRegistry {
  public:
    static SceneActionRegistry& Global();

    template <class A>
    void Register(std::string name) {
        Add(std::move(name), typeid(A), [] { return std::unique_ptr<SceneAction>(new A()); });
    }
    // A new action of that type, or null when the name is unknown.
    std::unique_ptr<SceneAction> Make(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    SceneActionRegistry();
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<SceneAction> (*make)();
    };
    void Add(std::string name, std::type_index type, std::unique_ptr<SceneAction> (*make)());
    std::vector<Entry> entries_;
};

// Parameterless methods that components expose to "Call" actions, by name. A method registered
// for a class serves its subclasses too.
class ComponentMethods {
  public:
    static ComponentMethods& Global();

    template <class T>
    void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), typeid(T), [method](Component& c, bool run) {
            T* t = dynamic_cast<T*>(&c);
            if (t && run) (t->*method)();
            return t != nullptr;
        });
    }
    bool Has(const Component& c, std::string_view name) const;
    // The registry's own copy of a method name, valid for good; empty when no type has it.
    std::string_view Spelling(std::string_view name) const;
    // Calls the method; false when the component has none by that name.
    bool Invoke(Component& c, std::string_view name) const;
    // The method names available on `c`, for error messages.
    std::string NamesFor(const Component& c) const;

  private:
    struct Entry {
        std::string name;
        std::type_index type;
        Function<bool(Component&, bool)> call;
    };
    void Add(std::string name, std::type_index type, Function<bool(Component&, bool)> call);
    std::deque<Entry> entries_;  // a deque: Spelling hands out views of the names
};

class SceneEvent {
  public:
    SceneEvent();
    ~SceneEvent();
    SceneEvent(const SceneEvent&) = delete;
    SceneEvent& operator=(const SceneEvent&) = delete;

    // Runs the designer's actions in order, then the listeners added from code. An action whose
    // target is gone is skipped with a warning; an error thrown by an action or listener stops
    // the rest and propagates.
    void Invoke();

    EventToken AddListener(Function<void()> fn) { return listeners_.Add(std::move(fn)); }
    // Held weakly by `owner`: dropped once the owner is destroyed.
    EventToken AddListener(const Object* owner, Function<void()> fn) {
        return listeners_.Add(owner, std::move(fn));
    }
    bool RemoveListener(EventToken token) { return listeners_.Remove(token); }
    BasicEvent<SceneEventAllocator<void>>& listeners() { return listeners_; }

    std::size_t ActionCount() const { return actions_.size(); }
    SceneAction& GetAction(std::size_t i) const { return *actions_[i]; }
    void AddAction(std::unique_ptr<SceneAction> action) { actions_.push_back(std::move(action)); }
    // True when invoking it would do nothing.
    bool Empty() const { return actions_.empty() && listeners_.Empty(); }

  private:
    friend void VisitField(Fields& f, SceneEvent& e);
    std::vector<std::unique_ptr<SceneAction>, SceneEventAllocator<std::unique_ptr<SceneAction>>>
        actions_;
    BasicEvent<SceneEventAllocator<void>> listeners_;
};

void VisitField(Fields& f, SceneEvent& e);

// Built-in: switches `target` on or off.
class SetActiveAction final : public SceneAction {
  public:
    Ref<SceneObject> target;
    bool value = true;
    void Describe(Fields& f) override;
    void Run() override;
};

// Built-in: calls a registered method of a component. Without "#Type" in the path, the first
// component of the target object that has the method is used.
class CallAction final : public SceneAction {
  public:
    Ref<Component> target;
    // The registry's copy of the name (so that building the action allocates nothing), or the
    // name as written when no type has such a method, for the error that follows.
    std::string_view method;
    void Describe(Fields& f) override;
    void Run() override;

  private:
    std::string unknownMethod_;
};

}  // namespace engine
