// FieldTape: a component's designer fields as its template's first build read them from JSON —
// every answer the reader gave to the component's Describe, in call order (values already
// converted: Euler angles to a quaternion, colour text to a colour, asset paths to the loaded
// assets). Later builds replay the tape into a new component of the same type, so that they
// read no text, build no JSON pointers and look no asset up by path. Describe is a function of
// the data alone, so a new component asks the same questions in the same order; a replay that
// meets another question is a fault of that Describe and fails loudly. Internal to the assets
// module.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/json_fields.h"

namespace engine {

// Where a reference field was written and what it names, split once: `objectPath` and
// `componentType` are the parts before and after '#'.
struct RefSite {
    std::string file;
    std::string pointer;
    std::string path;
    std::string objectPath;
    std::string componentType;
};

// A reference waiting for the whole tree: the site, the object it is relative to, and how to set
// the field once the target is found.
struct BoundRef {
    const RefSite* site;
    SceneObject* from;
    RefBinder bind;
};

class FieldTape {
  public:
    enum class Op : uint8_t {
        Enter, Leave, Bool, Int32, UInt32, Int64, Float, Double, String, Vec2, Vec3, Vec2Int,
        Color, Quat, Enum, Reference, AssetPath, Asset, BeginArray, EnterElement, LeaveElement,
        EndArray, BeginObject, EndObject,
    };
    struct Entry {
        Op op;
        bool flag = false;      // Enter, EnterElement: whether present; Asset: whether recalled
        uint32_t index = 0;     // strings_, sites_ or assets_; Reference: site + 1 (0: none)
        union {
            int64_t i;
            double d;
            float f[4];
        } value{};
    };

    bool recorded() const { return recorded_; }
    void Clear();
    void MarkRecorded() { recorded_ = true; }

  private:
    friend class FieldRecorder;
    friend class FieldReplayer;
    std::vector<Entry> entries_;
    std::vector<std::string> strings_;
    std::deque<RefSite> sites_;  // a deque: BoundRefs point into it while it grows
    std::vector<std::shared_ptr<void>> assets_;
    bool recorded_ = false;
};

// Reads a component's fields from JSON through a JsonReader and writes the tape as it goes.
class FieldRecorder final : public Fields {
  public:
    // `node` is the component's JSON; references found are appended to `refs`.
    FieldRecorder(const nlohmann::json& node, const std::string& file, const std::string& pointer,
                  AssetDatabase* assets, FieldTape& tape, SceneObject* from,
                  std::vector<BoundRef>& refs);
    JsonReader& reader() { return reader_; }

    bool loading() const override { return true; }
    [[noreturn]] void Fail(const std::string& what) override { reader_.Fail(what); }
    AssetDatabase* assets() override { return reader_.assets(); }
    bool RecallAsset(std::shared_ptr<void>& asset) override;
    void NoteAsset(std::shared_ptr<void> asset) override;
    bool Enter(std::string_view name, bool required) override;
    void Leave() override;
    void Value(bool& v) override;
    void Value(int32_t& v) override;
    void Value(uint32_t& v) override;
    void Value(int64_t& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Value(Vec2& v) override;
    void Value(Vec3& v) override;
    void Value(Vec2Int& v) override;
    void Value(Color& v) override;
    void Value(Quat& v) override;
    void EnumValue(int& v, std::span<const EnumName> names) override;
    void Reference(const Object* current, RefBinder bind) override;
    void AssetPath(std::string& path, const char* prefix) override;
    std::size_t BeginArray(std::size_t currentSize) override;
    bool EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndArray() override;
    void BeginObject() override;
    void EndObject() override;

  private:
    FieldTape::Entry& Add(FieldTape::Op op);
    void Floats(FieldTape::Op op, const float* v, int n);

    std::vector<PendingRef> pending_;  // before reader_, which appends to it
    JsonReader reader_;
    FieldTape& tape_;
    const std::string& file_;
    SceneObject* from_;
    std::vector<BoundRef>& refs_;
};

// Sets a new component's fields from a recorded tape.
class FieldReplayer final : public Fields {
  public:
    FieldReplayer(const FieldTape& tape, AssetDatabase* assets, const std::string& file,
                  const std::string& pointer, SceneObject* from, std::vector<BoundRef>& refs)
        : tape_(tape), assets_(assets), file_(file), pointer_(pointer), from_(from), refs_(refs) {}

    // Fails unless the component asked for all that the tape holds.
    void CheckAllRead();

    bool loading() const override { return true; }
    [[noreturn]] void Fail(const std::string& what) override;
    AssetDatabase* assets() override { return assets_; }
    bool RecallAsset(std::shared_ptr<void>& asset) override;
    void NoteAsset(std::shared_ptr<void>) override {}
    bool Enter(std::string_view name, bool required) override;
    void Leave() override;
    void Value(bool& v) override;
    void Value(int32_t& v) override;
    void Value(uint32_t& v) override;
    void Value(int64_t& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Value(Vec2& v) override;
    void Value(Vec3& v) override;
    void Value(Vec2Int& v) override;
    void Value(Color& v) override;
    void Value(Quat& v) override;
    void EnumValue(int& v, std::span<const EnumName> names) override;
    void Reference(const Object* current, RefBinder bind) override;
    void AssetPath(std::string& path, const char* prefix) override;
    std::size_t BeginArray(std::size_t currentSize) override;
    bool EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndArray() override;
    void BeginObject() override;
    void EndObject() override;

  private:
    const FieldTape::Entry& Take(FieldTape::Op op);
    [[noreturn]] void Mismatch();

    const FieldTape& tape_;
    AssetDatabase* assets_;
    const std::string& file_;
    const std::string& pointer_;
    SceneObject* from_;
    std::vector<BoundRef>& refs_;
    std::size_t next_ = 0;
};

}  // namespace engine
