// Fields visitors over nlohmann::json. Internal to the .cpp files that parse or write JSON.
#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

// A reference met while loading a template: resolved once the whole tree exists.
struct PendingRef {
    std::string file;
    std::string pointer;
    std::string path;
    SceneObject* from = nullptr;
    RefBinder bind;
};

// Appends "/segment" to a JSON pointer, escaping '~' and '/'.
std::string PointerJoin(const std::string& base, std::string_view segment);

class JsonReader final : public Fields {
  public:
    // `refs` collects reference fields (null: references are an error here); `from` is the object
    // whose component is being read (paths are relative to it).
    JsonReader(const nlohmann::json& root, std::string file, std::string pointer,
               AssetDatabase* assets, std::vector<PendingRef>* refs = nullptr,
               SceneObject* from = nullptr);

    // Keys of the current object that are not fields (such as "type" on a component).
    void IgnoreKeys(std::initializer_list<const char*> keys);
    // Skips members that the record does not describe instead of rejecting them (stored
    // documents written by other versions of the game); designer assets never use this.
    void SetIgnoreUnknown(bool v) { ignoreUnknown_ = v; }

    bool loading() const override { return true; }
    [[noreturn]] void Fail(const std::string& what) override;
    AssetDatabase* assets() override { return assets_; }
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
    struct Frame {
        const nlohmann::json* node;
        std::string pointer;
        std::set<std::string> visited;
        bool isObject = false;
    };
    const nlohmann::json& Node() const { return *stack_.back().node; }
    [[noreturn]] void Expected(const char* what);
    void Numbers(float* out, std::size_t n, const char* what);
    // A number that fits a float; else an error naming it (`what` is what was expected).
    float Float(const nlohmann::json& node, const char* what);

    std::vector<Frame> stack_;
    std::string file_;
    AssetDatabase* assets_;
    std::vector<PendingRef>* refs_;
    SceneObject* from_;
    bool ignoreUnknown_ = false;
};

// Writes described records out as JSON text (for documents and inspection); references become
// null. The text streams into a caller's string, so a caller that keeps its string writes
// without allocating once the string has grown. It is byte for byte what nlohmann's dump(indent)
// makes of the same values (floats widened to doubles, non-finite numbers as null), so stored
// documents, their checksums and recipe hashes read the same as before.
class JsonWriter final : public Fields {
  public:
    // `indent` < 0: compact; else pretty-printed with that many spaces per level.
    JsonWriter(std::string& out, int indent);
    // Writes null when nothing was written at the root.
    void Finish();

    bool loading() const override { return false; }
    [[noreturn]] void Fail(const std::string& what) override;
    bool Enter(std::string_view name, bool required) override;
    void Leave() override { EndSlot(); }
    void Value(bool& v) override;
    void Value(int32_t& v) override { Integer(v); }
    void Value(uint32_t& v) override { Integer(v); }
    void Value(int64_t& v) override { Integer(v); }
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
    void LeaveElement() override { EndSlot(); }
    void EndArray() override { Close(']'); }
    void BeginObject() override;
    void EndObject() override { Close('}'); }

  private:
    struct Level {
        bool array = false;
        uint32_t count = 0;  // members or elements begun so far
    };
    static constexpr int kMaxDepth = 64;

    // The value at the current position starts; a second value at one position is a fault.
    void BeginValue();
    // The current member or element ends: null when no value was written there.
    void EndSlot();
    void Open(char bracket, bool array);
    void Close(char bracket);
    // Starts the next member or element of the innermost container: comma, line break, indent.
    void NextInContainer();
    void Integer(int64_t v);
    void Number(double v);
    void Floats(const float* v, int n);
    void Null();
    // A string value; Quoted writes it (or a key) in quotes, escaped as nlohmann escapes
    // strings; invalid UTF-8 is a Fail.
    void String(std::string_view text);
    void Quoted(std::string_view text);
    void Escaped(std::string_view text);

    std::string& out_;
    int indent_;
    Level levels_[kMaxDepth];
    int depth_ = 0;
    bool filled_ = false;  // whether the value at the current position has been written
};

// Parses JSON text; a syntax error is an AssetError naming the file and the byte offset.
nlohmann::json ParseJson(const std::string& text, const std::string& file);

}  // namespace engine
