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

// Writes described records out (for inspection and documents); references become null.
class JsonWriter final : public Fields {
  public:
    JsonWriter();
    const nlohmann::ordered_json& result() const { return root_; }

    bool loading() const override { return false; }
    [[noreturn]] void Fail(const std::string& what) override;
    bool Enter(std::string_view name, bool required) override;
    void Leave() override;
    void Value(bool& v) override { Cur() = v; }
    void Value(int32_t& v) override { Cur() = v; }
    void Value(uint32_t& v) override { Cur() = v; }
    void Value(int64_t& v) override { Cur() = v; }
    void Value(float& v) override { Cur() = v; }
    void Value(double& v) override { Cur() = v; }
    void Value(std::string& v) override { Cur() = v; }
    void Value(Vec2& v) override { Cur() = {v.x, v.y}; }
    void Value(Vec3& v) override { Cur() = {v.x, v.y, v.z}; }
    void Value(Vec2Int& v) override { Cur() = {v.x, v.y}; }
    void Value(Color& v) override { Cur() = {v.r, v.g, v.b, v.a}; }
    void Value(Quat& v) override;
    void EnumValue(int& v, std::span<const EnumName> names) override;
    void Reference(const Object* current, RefBinder bind) override;
    void AssetPath(std::string& path, const char* prefix) override;
    std::size_t BeginArray(std::size_t currentSize) override;
    bool EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndArray() override {}
    void BeginObject() override;
    void EndObject() override {}

  private:
    nlohmann::ordered_json& Cur() { return *stack_.back(); }
    nlohmann::ordered_json root_;
    std::vector<nlohmann::ordered_json*> stack_;
};

// Parses JSON text; a syntax error is an AssetError naming the file and the byte offset.
nlohmann::json ParseJson(const std::string& text, const std::string& file);

}  // namespace engine
