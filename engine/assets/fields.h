// Fields: one description of a type's designer fields serves loading from JSON, validation and
// writing out for inspection. A type describes itself with
//     void Describe(engine::Fields& f) { f("speed", speed); f("configs", configs); }
// and the visitor behind `f` decides what happens. Loading reports every mistake as an
// AssetError naming the file and JSON pointer; an unknown field is an error, never ignored.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class SceneObject;
class Component;
class AssetDatabase;
class Fields;

struct EnumName {
    const char* name;
    int value;
};

// Binds a reference field once its path ("Model/Center", "Model#PlayerAnimator", "#GridMover",
// "/Player#PlayerBody") has been resolved to an object and an optional component type name.
// Returns an empty string on success, else what was wrong.
using RefBinder = Function<std::string(SceneObject* object, std::string_view componentType)>;

// A designer data asset (presets, configs, tables), loaded once per path and shared.
class DataAsset {
  public:
    virtual ~DataAsset() = default;
    virtual void Describe(Fields&) {}
    // Checks across fields after loading; throwing an engine::Error rejects the asset, and the
    // database reports it against the asset's file.
    virtual void Validate() {}
    const std::string& assetPath() const { return assetPath_; }

  private:
    friend class AssetDatabase;
    std::string assetPath_;
};

class Fields {
  public:
    virtual ~Fields() = default;
    // True when values flow from data into the object.
    virtual bool loading() const = 0;

    // An optional field: when absent while loading, the current value (the default) stays.
    template <class T>
    void operator()(const char* name, T& value) {
        if (Enter(name, false)) {
            Visit(value);
            Leave();
        }
    }
    // A field that must be present when loading.
    template <class T>
    void Required(const char* name, T& value) {
        if (Enter(name, true)) {
            Visit(value);
            Leave();
        }
    }
    // An optional count, score or balance: a negative value is rejected while loading.
    template <class T>
    void NonNegative(const char* name, T& value) {
        if (Enter(name, false)) {
            Visit(value);
            if (loading() && value < 0)
                Fail("expected a number of at least 0, found " + std::to_string(value));
            Leave();
        }
    }
    // An enumeration written by name (a number is accepted too).
    template <class E>
    void Enum(const char* name, E& value, std::initializer_list<EnumName> names) {
        if (Enter(name, false)) {
            int v = static_cast<int>(value);
            EnumValue(v, std::span<const EnumName>(names.begin(), names.size()));
            value = static_cast<E>(v);
            Leave();
        }
    }

    // Rejects the current value with a message naming where it is.
    [[noreturn]] virtual void Fail(const std::string& what) = 0;
    // The asset database that reference fields load from (loading only).
    virtual AssetDatabase* assets() { return nullptr; }
    // Asset fields ask first whether the visitor already holds their asset (a compiled
    // template's replay does), and skip their path and lookup when it does; after loading one
    // by its path they hand it over with NoteAsset (null for none).
    virtual bool RecallAsset(std::shared_ptr<void>&) { return false; }
    virtual void NoteAsset(std::shared_ptr<void>) {}

    // ---- the visitor's primitives ---------------------------------------------------------------
    virtual bool Enter(std::string_view name, bool required) = 0;
    virtual void Leave() = 0;
    virtual void Value(bool& v) = 0;
    virtual void Value(int32_t& v) = 0;
    virtual void Value(uint32_t& v) = 0;
    virtual void Value(int64_t& v) = 0;
    virtual void Value(float& v) = 0;
    virtual void Value(double& v) = 0;
    virtual void Value(std::string& v) = 0;
    virtual void Value(Vec2& v) = 0;
    virtual void Value(Vec3& v) = 0;
    virtual void Value(Vec2Int& v) = 0;
    virtual void Value(Color& v) = 0;
    virtual void Value(Quat& v) = 0;  // Euler angles in degrees, [x, y, z]
    virtual void EnumValue(int& v, std::span<const EnumName> names) = 0;
    virtual void Reference(const Object* current, RefBinder bind) = 0;
    // An "asset:path" (or "template:path") value: loads the asset and hands it over.
    virtual void AssetPath(std::string& path, const char* prefix) = 0;
    virtual std::size_t BeginArray(std::size_t currentSize) = 0;
    virtual bool EnterElement(std::size_t index) = 0;
    virtual void LeaveElement() = 0;
    virtual void EndArray() = 0;
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;

    template <class T>
    void Visit(T& value);
};

// ---- generic visiting ---------------------------------------------------------------------------

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Binds Ref<T> to the resolved object or to one of its components. The object's type is a
// parameter so that this header needs no definition of SceneObject.
template <class T, class Obj>
std::string BindRef(Ref<T>& ref, Obj* obj, std::string_view componentType);

// Types with their own visiting (asset references, sprites) provide VisitField(Fields&, T&).
template <class T>
concept HasVisitField = requires(Fields& f, T& v) {
    VisitField(f, v);
};

template <class T>
void Fields::Visit(T& value) {
    if constexpr (HasVisitField<T>) {
        VisitField(*this, value);
    } else if constexpr (requires { value.Describe(*this); }) {
        BeginObject();
        value.Describe(*this);
        EndObject();
    } else if constexpr (IsVector<T>::value) {
        std::size_t n = BeginArray(value.size());
        if (loading()) value.resize(n);
        for (std::size_t i = 0; i < n && i < value.size(); ++i) {
            if (EnterElement(i)) {
                if constexpr (std::is_same_v<typename T::value_type, bool>) {
                    bool b = value[i];
                    Value(b);
                    value[i] = b;
                } else {
                    Visit(value[i]);
                }
                LeaveElement();
            }
        }
        EndArray();
    } else if constexpr (IsRef<T>::value) {
        T* slot = &value;
        Reference(
            dynamic_cast<const Object*>(value.Get()),
            [slot](SceneObject* obj, std::string_view type) { return BindRef(*slot, obj, type); });
    } else if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        EnumValue(v, {});
        value = static_cast<T>(v);
    } else {
        Value(value);
    }
}

// Finds the component named `componentType` (its registered type name) on obj; null if none.
Component* FindComponentByTypeName(SceneObject* obj, std::string_view componentType);

// What binding a reference field does whatever the field's type, compiled once: finds the
// component named `componentType` on obj (else, with no name, the first one `cast` accepts) and
// returns it through `cast`, or null with `error` saying what was wrong. `cast` turns a component
// into the field's type, null when it is not one.
void* FindRefTarget(SceneObject* obj, std::string_view componentType, void* (*cast)(Component*),
                    std::string& error);

template <class T, class Obj>
std::string BindRef(Ref<T>& ref, Obj* obj, std::string_view componentType) {
    if (!obj) {
        ref = nullptr;
        return {};
    }
    static_assert(std::is_same_v<Obj, SceneObject>);
    if constexpr (std::is_same_v<T, SceneObject>) {
        if (!componentType.empty()) return "a reference to an object, not to a component";
        ref = obj;
        return {};
    } else {
        std::string error;
        void* target = FindRefTarget(
            obj, componentType, [](Component* c) -> void* { return dynamic_cast<T*>(c); }, error);
        if (target) ref = static_cast<T*>(target);
        return error;
    }
}

}  // namespace engine
