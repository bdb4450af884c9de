// JsonReader and JsonWriter: the designer fields of a type read from and written to JSON, each
// error naming the JSON pointer of the bad value. In order: pointer and parse helpers; the reader
// (values per field type, enums, references, asset paths, arrays, objects); the writer in the
// same order; the json_io entry points.
#include "engine/assets/json_fields.h"

#include <cmath>
#include <limits>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "engine/core/errors.h"

namespace engine {

using nlohmann::json;

std::string PointerJoin(const std::string& base, std::string_view segment) {
    std::string out = base;
    out.push_back('/');
    for (char c : segment) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out.push_back(c);
    }
    return out;
}

json ParseJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax errors and numbers out of any range
        throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
    }
}

// ---- reader ------------------------------------------------------------------------------------

JsonReader::JsonReader(const json& root, std::string file, std::string pointer,
                       AssetDatabase* assets, std::vector<PendingRef>* refs, SceneObject* from)
    : file_(std::move(file)), assets_(assets), refs_(refs), from_(from) {
    stack_.push_back({&root, std::move(pointer), {}, false});
}

void JsonReader::IgnoreKeys(std::initializer_list<const char*> keys) {
    for (const char* k : keys) stack_.back().visited.insert(k);
}

void JsonReader::Fail(const std::string& what) {
    throw AssetError(file_, stack_.back().pointer, what);
}

void JsonReader::Expected(const char* what) {
    Fail(std::string("expected ") + what + ", found " + std::string(Node().type_name()) +
         (Node().is_primitive() ? " " + Node().dump() : std::string()));
}

bool JsonReader::Enter(std::string_view name, bool required) {
    Frame& f = stack_.back();
    if (!f.isObject) Fail("a field read outside an object");
    std::string key(name);
    auto it = f.node->find(key);
    if (it == f.node->end()) {
        if (required) Fail("missing required field '" + key + "'");
        return false;
    }
    f.visited.insert(key);
    stack_.push_back({&*it, PointerJoin(f.pointer, key), {}, false});
    return true;
}

void JsonReader::Leave() {
    stack_.pop_back();
}

void JsonReader::Value(bool& v) {
    if (!Node().is_boolean()) Expected("true or false");
    v = Node().get<bool>();
}

void JsonReader::Value(int32_t& v) {
    int64_t w = 0;
    Value(w);
    if (w < std::numeric_limits<int32_t>::min() || w > std::numeric_limits<int32_t>::max())
        Fail("integer " + std::to_string(w) + " does not fit 32 bits");
    v = static_cast<int32_t>(w);
}

void JsonReader::Value(uint32_t& v) {
    int64_t w = 0;
    Value(w);
    if (w < 0 || w > std::numeric_limits<uint32_t>::max())
        Fail("expected a non-negative 32-bit integer, found " + std::to_string(w));
    v = static_cast<uint32_t>(w);
}

void JsonReader::Value(int64_t& v) {
    const json& n = Node();
    if (n.is_number_unsigned()) {
        if (n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            Fail("integer " + n.dump() + " does not fit 64 bits");
        v = static_cast<int64_t>(n.get<uint64_t>());
    } else if (n.is_number_integer()) {
        v = n.get<int64_t>();
    } else if (n.is_number_float() && std::floor(n.get<double>()) == n.get<double>() &&
               std::fabs(n.get<double>()) < 9e15) {
        v = static_cast<int64_t>(n.get<double>());
    } else {
        Expected("an integer");
    }
}

float JsonReader::Float(const json& node, const char* what) {
    if (!node.is_number()) Expected(what);
    const double d = node.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        Fail("number " + node.dump() + " is out of range");
    return static_cast<float>(d);
}

void JsonReader::Value(float& v) {
    v = Float(Node(), "a number");
}

void JsonReader::Value(double& v) {
    if (!Node().is_number()) Expected("a number");
    v = Node().get<double>();
}

void JsonReader::Value(std::string& v) {
    if (!Node().is_string()) Expected("a string");
    v = Node().get<std::string>();
}

void JsonReader::Numbers(float* out, std::size_t n, const char* what) {
    const json& node = Node();
    if (!node.is_array() || node.size() != n) Expected(what);
    for (std::size_t i = 0; i < n; ++i) out[i] = Float(node[i], what);
}

void JsonReader::Value(Vec2& v) {
    float a[2];
    Numbers(a, 2, "an array of 2 numbers");
    v = {a[0], a[1]};
}

void JsonReader::Value(Vec3& v) {
    float a[3];
    Numbers(a, 3, "an array of 3 numbers");
    v = {a[0], a[1], a[2]};
}

void JsonReader::Value(Vec2Int& v) {
    const json& node = Node();
    if (!node.is_array() || node.size() != 2 || !node[0].is_number_integer() ||
        !node[1].is_number_integer())
        Expected("an array of 2 integers");
    for (const json& e : node)
        if (e.is_number_unsigned() ? e.get<uint64_t>() > INT32_MAX
                                   : e.get<int64_t>() < INT32_MIN || e.get<int64_t>() > INT32_MAX)
            Fail("integer " + e.dump() + " does not fit 32 bits");
    v = {node[0].get<int32_t>(), node[1].get<int32_t>()};
}

void JsonReader::Value(Color& v) {
    const json& node = Node();
    if (node.is_string()) {
        if (!Color::FromHex(node.get<std::string>(), v))
            Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (node.is_array() && (node.size() == 3 || node.size() == 4)) {
        float a[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < node.size(); ++i)
            a[i] = Float(node[i], "a colour [r, g, b] or [r, g, b, a]");
        v = {a[0], a[1], a[2], a[3]};
        return;
    }
    Expected("a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

void JsonReader::Value(Quat& v) {
    float a[3];
    Numbers(a, 3, "Euler angles [x, y, z] in degrees");
    v = Quat::Euler(a[0], a[1], a[2]);
}

void JsonReader::EnumValue(int& v, std::span<const EnumName> names) {
    const json& node = Node();
    if (node.is_string()) {
        std::string s = node.get<std::string>();
        for (const EnumName& n : names)
            if (s == n.name) {
                v = n.value;
                return;
            }
        std::string options;
        for (const EnumName& n : names)
            options += (options.empty() ? "" : ", ") + std::string(n.name);
        Fail("unknown value \"" + s + "\" (expected one of: " + options + ")");
    }
    if (node.is_number_integer()) {
        int32_t w = 0;
        Value(w);
        if (names.empty()) {
            v = w;
            return;
        }
        for (const EnumName& n : names)
            if (n.value == w) {
                v = w;
                return;
            }
        Fail("value " + std::to_string(w) + " is not one of the enumeration's values");
    }
    Expected("the name of a value");
}

void JsonReader::Reference(const Object*, RefBinder bind) {
    const json& node = Node();
    if (node.is_null()) return;
    if (!node.is_string()) Expected("a reference path such as \"Child/Name\" or \"#Component\"");
    if (!refs_) Fail("references to scene objects are only allowed in templates and scenes");
    refs_->push_back(
        {file_, stack_.back().pointer, node.get<std::string>(), from_, std::move(bind)});
}

void JsonReader::AssetPath(std::string& path, const char* prefix) {
    const json& node = Node();
    if (node.is_null()) {
        path.clear();
        return;
    }
    std::string p(prefix);
    if (!node.is_string() || node.get<std::string>().rfind(p, 0) != 0)
        Expected(("a \"" + p + "path\" text").c_str());
    path = node.get<std::string>().substr(p.size());
    if (path.empty()) Fail("empty path after \"" + p + "\"");
}

std::size_t JsonReader::BeginArray(std::size_t) {
    if (!Node().is_array()) Expected("an array");
    return Node().size();
}

bool JsonReader::EnterElement(std::size_t index) {
    const json& arr = Node();
    stack_.push_back(
        {&arr[index], PointerJoin(stack_.back().pointer, std::to_string(index)), {}, false});
    return true;
}

void JsonReader::LeaveElement() {
    stack_.pop_back();
}
void JsonReader::EndArray() {}

void JsonReader::BeginObject() {
    if (!Node().is_object()) Expected("an object");
    stack_.back().isObject = true;
}

void JsonReader::EndObject() {
    Frame& f = stack_.back();
    for (auto it = f.node->begin(); it != f.node->end() && !ignoreUnknown_; ++it) {
        if (f.visited.count(it.key())) continue;
        throw AssetError(file_, PointerJoin(f.pointer, it.key()),
                         "unknown field '" + it.key() + "'");
    }
    f.isObject = false;
    f.visited.clear();
}

// ---- writer ------------------------------------------------------------------------------------

JsonWriter::JsonWriter() {
    stack_.push_back(&root_);
}

void JsonWriter::Fail(const std::string& what) {
    throw Error("cannot write record: " + what);
}

bool JsonWriter::Enter(std::string_view name, bool) {
    stack_.push_back(&Cur()[std::string(name)]);
    return true;
}
void JsonWriter::Leave() {
    stack_.pop_back();
}

void JsonWriter::Value(Quat& v) {
    Vec3 e = v.EulerAngles();
    Cur() = {e.x, e.y, e.z};
}

void JsonWriter::EnumValue(int& v, std::span<const EnumName> names) {
    for (const EnumName& n : names)
        if (n.value == v) {
            Cur() = n.name;
            return;
        }
    Cur() = v;
}

void JsonWriter::Reference(const Object*, RefBinder) {
    Cur() = nullptr;
}

void JsonWriter::AssetPath(std::string& path, const char* prefix) {
    if (path.empty())
        Cur() = nullptr;
    else
        Cur() = std::string(prefix) + path;
}

std::size_t JsonWriter::BeginArray(std::size_t currentSize) {
    Cur() = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < currentSize; ++i) Cur().push_back(nullptr);
    return currentSize;
}

bool JsonWriter::EnterElement(std::size_t index) {
    stack_.push_back(&Cur()[index]);
    return true;
}
void JsonWriter::LeaveElement() {
    stack_.pop_back();
}

void JsonWriter::BeginObject() {
    if (!Cur().is_object()) Cur() = nlohmann::ordered_json::object();
}

// ---- json_io -----------------------------------------------------------------------------------

namespace json_detail {
void Read(const VisitFn& visit, const std::string& text, const std::string& source,
          AssetDatabase* assets, bool ignoreUnknown) {
    json doc = ParseJson(text, source);
    JsonReader reader(doc, source, "", assets);
    reader.SetIgnoreUnknown(ignoreUnknown);
    visit(reader);
}

std::string Write(const VisitFn& visit, int indent) {
    JsonWriter writer;
    visit(writer);
    return writer.result().dump(indent);
}
}  // namespace json_detail

}  // namespace engine
