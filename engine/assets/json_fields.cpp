// JsonReader and JsonWriter: the designer fields of a type read from and written to JSON, each
// error naming the JSON pointer of the bad value. In order: pointer and parse helpers; the reader
// (values per field type, enums, references, asset paths, arrays, objects); the streaming writer
// (containers, values, escaping); the json_io entry points.
#include "engine/assets/json_fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/assets/asset_database.h"
#include "engine/assets/json_io.h"
#include "engine/core/errors.h"

namespace engine {

using nlohmann::json;

// Appends one segment to a JSON pointer, escaping the two characters that have a meaning there:
// base "/a" and segment "b/c~d" give "/a/b~1c~0d". Without this, a key containing a slash would
// read as two levels.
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
    // The stack's bottom frame is the root value. Frames point into the document instead of
    // copying it, so `root` must outlive the reader.
    stack_.push_back({&root, std::move(pointer), {}, false});
}

// Marks keys as already seen in the current object, so that EndObject does not report them as
// unknown. The marks belong to the top frame and are cleared by EndObject, so call this before
// that object ends.
void JsonReader::IgnoreKeys(std::initializer_list<const char*> keys) {
    for (const char* k : keys) stack_.back().visited.insert(k);
}

void JsonReader::Fail(const std::string& what) {
    throw AssetError(file_, stack_.back().pointer, what);
}

// Describes the current value in the error: its type, and its text too when it is not a container,
// as in "expected a string, found number 3". Arrays and objects show only their type, which keeps
// the message short.
void JsonReader::Expected(const char* what) {
    Fail(std::string("expected ") + what + ", found " + std::string(Node().type_name()) +
         (Node().is_primitive() ? " " + Node().dump() : std::string()));
}

bool JsonReader::Enter(std::string_view name, bool required) {
    Frame& f = stack_.back();
    if (!f.isObject) Fail("a field read outside an object");
    std::string key(name);
    auto it = f.node->find(key);
    // An absent optional field pushes no frame and leaves the caller's value as it was, so Leave
    // belongs only after a true result. A field present as null does count as found.
    if (it == f.node->end()) {
        if (required) Fail("missing required field '" + key + "'");
        return false;
    }
    // The key is recorded and its pointer built before the push, since growing the stack may move
    // the frame that `f` refers to.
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

// Reads through the 64-bit overload, so it accepts what that one does, such as 3.0 for 3, and then
// narrows. `v` is assigned only after the range check.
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
    // Must be tested before is_number_integer, which is also true for unsigned numbers; reading a
    // value above the signed maximum as int64_t would turn it negative.
    if (n.is_number_unsigned()) {
        if (n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            Fail("integer " + n.dump() + " does not fit 64 bits");
        v = static_cast<int64_t>(n.get<uint64_t>());
    } else if (n.is_number_integer()) {
        // Whole-valued floats are accepted next, so 3.0 reads as 3 while 3.5 is refused. The 9e15
        // limit lies just under 2^53 (about 9.007e15), below which a double holds whole numbers
        // exactly.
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
    // Written as a negated <= so that a NaN would fail as well. The test runs on the double,
    // before the cast: 1e39 is refused instead of being narrowed out of range.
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

// Reads an array of exactly `n` numbers. No frame is pushed for the elements, so an error on one
// of them carries the array's own pointer.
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
    // Both elements are checked before `v` changes. Unsigned ones are compared as uint64_t because
    // 18446744073709551615 read as int64_t would be -1 and pass the range test. Unlike the scalar
    // overloads, 1.0 is not taken as an integer here.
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
        // Alpha starts at 1, so [1, 0, 0] gives an opaque red and a fourth number overrides it.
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

// Accepts a value by name or by number; if two entries match, the first wins. With an empty
// `names` list there is nothing to check a number against, so any 32-bit integer is taken, which
// is also the form the writer uses for an unnamed value.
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

// Only records the reference: its path, the object it starts from and the callback that will set
// it, with the file and pointer kept for later error messages. The field is not set during this
// read. Null records nothing.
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
    // rfind limited to position 0 is a starts-with test. With prefix "p:", the text "p:a/b" stores
    // "a/b", while "a/b" alone is refused.
    if (!node.is_string() || node.get<std::string>().rfind(p, 0) != 0)
        Expected(("a \"" + p + "path\" text").c_str());
    path = node.get<std::string>().substr(p.size());
    if (path.empty()) Fail("empty path after \"" + p + "\"");
}

// Returns the element count found in the JSON, ignoring the caller's current size, so the caller
// can resize before reading.
std::size_t JsonReader::BeginArray(std::size_t) {
    if (!Node().is_array()) Expected("an array");
    return Node().size();
}

// There is no bounds check: `index` must be below the size BeginArray returned. Each call needs a
// matching LeaveElement to pop its frame.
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

// Reports the first key that was neither entered nor ignored, pointing at that key, not at the
// object. It therefore has to run after all the object's fields are read. Resetting the frame
// makes a later Enter on it fail until BeginObject runs again.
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

JsonWriter::JsonWriter(std::string& out, int indent) : out_(out), indent_(indent) {
    out_.clear();
}

void JsonWriter::Finish() {
    if (!filled_) Null();
}

void JsonWriter::Fail(const std::string& what) {
    throw Error("cannot write record: " + what);
}

// Each place for a value takes exactly one. `filled_` is cleared when a field or element is
// entered and set here, so a second write in the same place throws instead of producing broken
// JSON.
void JsonWriter::BeginValue() {
    if (filled_) Fail("two values written in one place");
    filled_ = true;
}

void JsonWriter::EndSlot() {
    if (!filled_) Null();
    filled_ = true;  // the container around it has begun
}

// Writes the separator before an item instead of after it, so no trailing comma can appear. A
// negative indent gives compact output; indent 2 at depth 1 gives a newline and two spaces. Needs
// an open container, since it reads level `depth_ - 1`.
void JsonWriter::NextInContainer() {
    Level& level = levels_[depth_ - 1];
    if (level.count++ > 0) out_.push_back(',');
    if (indent_ < 0) return;
    out_.push_back('\n');
    out_.append(static_cast<std::size_t>(depth_) * static_cast<std::size_t>(indent_), ' ');
}

void JsonWriter::Open(char bracket, bool array) {
    BeginValue();
    if (depth_ == kMaxDepth) Fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    out_.push_back(bracket);
    levels_[depth_++] = {array, 0};
}

// The depth drops first, so that the closing bracket lines up with the line that opened the
// container. An empty container stays on one line, as {} or [].
void JsonWriter::Close(char bracket) {
    const bool any = levels_[--depth_].count > 0;
    if (any && indent_ >= 0) {
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(depth_) * static_cast<std::size_t>(indent_), ' ');
    }
    out_.push_back(bracket);
}

// Always returns true, so a caller sharing its code with the reader goes on to write every field.
// Clearing `filled_` opens the place for the field's value.
bool JsonWriter::Enter(std::string_view name, bool) {
    if (depth_ == 0 || levels_[depth_ - 1].array) Fail("a field written outside an object");
    NextInContainer();
    Quoted(name);
    out_.append(indent_ < 0 ? ":" : ": ");
    filled_ = false;
    return true;
}

void JsonWriter::BeginObject() {
    Open('{', false);
}

std::size_t JsonWriter::BeginArray(std::size_t currentSize) {
    Open('[', true);
    return currentSize;
}

bool JsonWriter::EnterElement(std::size_t index) {
    // The level's count is the number of elements begun so far, so indices must run 0, 1, 2
    // without gaps or repeats.
    if (depth_ == 0 || !levels_[depth_ - 1].array || index != levels_[depth_ - 1].count)
        Fail("an array element written out of order");
    NextInContainer();
    filled_ = false;
    return true;
}

void JsonWriter::Null() {
    BeginValue();
    out_.append("null");
}

void JsonWriter::Value(bool& v) {
    BeginValue();
    out_.append(v ? "true" : "false");
}

void JsonWriter::Integer(int64_t v) {
    BeginValue();
    // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion always
    // fits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out_.append(digits, end);
}

void JsonWriter::Number(double v) {
    // JSON has no NaN or infinity, so they are written as null. This comes before BeginValue
    // because Null claims the place itself.
    if (!std::isfinite(v)) return Null();
    BeginValue();
    // nlohmann's own shortest round-trip formatting, as its dump writes numbers.
    char digits[64];
    char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, v);
    out_.append(digits, end);
}

// The float is widened and formatted as a double, so 0.1f comes out as 0.10000000149011612.
// Narrowing that on reading gives back the same float.
void JsonWriter::Value(float& v) {
    Number(v);
}

void JsonWriter::Value(double& v) {
    Number(v);
}

void JsonWriter::Floats(const float* v, int n) {
    Open('[', true);
    for (int i = 0; i < n; ++i) {
        NextInContainer();
        // Each element is a new place for a value; without this reset Number would throw, since
        // Open has already marked the array's own place as filled.
        filled_ = false;
        Number(v[i]);
    }
    Close(']');
}

void JsonWriter::Value(Vec2& v) {
    const float a[] = {v.x, v.y};
    Floats(a, 2);
}

void JsonWriter::Value(Vec3& v) {
    const float a[] = {v.x, v.y, v.z};
    Floats(a, 3);
}

void JsonWriter::Value(Color& v) {
    const float a[] = {v.r, v.g, v.b, v.a};
    Floats(a, 4);
}

void JsonWriter::Value(Quat& v) {
    // Written as three Euler angles, the form the reader expects for a rotation, not as the four
    // stored components.
    const Vec3 e = v.EulerAngles();
    const float a[] = {e.x, e.y, e.z};
    Floats(a, 3);
}

void JsonWriter::Value(Vec2Int& v) {
    Open('[', true);
    for (int32_t c : {v.x, v.y}) {
        NextInContainer();
        filled_ = false;
        Integer(c);
    }
    Close(']');
}

void JsonWriter::Value(std::string& v) {
    String(v);
}

void JsonWriter::EnumValue(int& v, std::span<const EnumName> names) {
    for (const EnumName& n : names)
        if (n.value == v) return String(n.name);
    Integer(v);
}

// Writes null in place of the target; the reader accepts that and records no reference.
void JsonWriter::Reference(const Object*, RefBinder) {
    Null();
}

void JsonWriter::AssetPath(std::string& path, const char* prefix) {
    // An empty path becomes null, which the reader turns back into an empty path. Writing the bare
    // prefix instead would be refused on reading.
    if (path.empty()) return Null();
    BeginValue();
    out_.push_back('"');
    Escaped(prefix);
    Escaped(path);
    out_.push_back('"');
}

void JsonWriter::String(std::string_view text) {
    BeginValue();
    Quoted(text);
}

void JsonWriter::Quoted(std::string_view text) {
    out_.push_back('"');
    Escaped(text);
    out_.push_back('"');
}

namespace {
// The length of the well-formed UTF-8 sequence at the start of `s` (the Unicode standard's table
// of well-formed byte sequences, which nlohmann's decoder accepts), 0 when it is not one.
std::size_t Utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // Leads 0xC0 and 0xC1 are left out because they could only encode ASCII in two bytes. 0x80 to
    // 0xBF are continuation bytes and cannot start a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // These narrower second-byte ranges refuse overlong forms (after 0xE0 and 0xF0),
        // surrogates (after 0xED) and code points above U+10FFFF (after 0xF4).
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text returns 0 without
    // reading past it.
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if (b(i) < 0x80 || b(i) > 0xBF) return 0;
    return n;
}
}  // namespace

// Appends `text` as the inside of a JSON string, copying well-formed UTF-8 unchanged. An invalid
// byte throws, and what was appended before it stays in the output.
void JsonWriter::Escaped(std::string_view text) {
    // Named escapes where JSON has them, \u00XX for the other control characters.
    static constexpr std::string_view kNamed = "\b\t\n\f\r\"\\", kLetters = "btnfr\"\\";
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8Length(text.substr(i));
            if (n == 0) {
                char byte[5];
                std::snprintf(byte, sizeof byte, "0x%02X", c);
                Fail("invalid UTF-8 byte at index " + std::to_string(i) + ": " + byte);
            }
            out_.append(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        if (const std::size_t at = kNamed.find(static_cast<char>(c)); at != kNamed.npos) {
            const char e[] = {'\\', kLetters[at]};
            out_.append(e, sizeof e);
        } else if (c <= 0x1F) {
            const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
            out_.append(u, sizeof u);
        } else {
            out_.push_back(static_cast<char>(c));
        }
    }
}

// ---- json_io -----------------------------------------------------------------------------------

namespace json_detail {
// `doc` must stay alive while `visit` runs, as the reader points into it. Fields are assigned as
// they are read, so when one throws, those read before it keep their new values.
void Read(const VisitFn& visit, const std::string& text, const std::string& source,
          AssetDatabase* assets, bool ignoreUnknown) {
    json doc = ParseJson(text, source);
    JsonReader reader(doc, source, "", assets);
    reader.SetIgnoreUnknown(ignoreUnknown);
    visit(reader);
}

void Write(const VisitFn& visit, int indent, std::string& out) {
    JsonWriter writer(out, indent);
    visit(writer);
    // Has to follow the visit: if nothing was written, this puts null there, so the output is
    // still a valid JSON document.
    writer.Finish();
}
}  // namespace json_detail

}  // namespace engine
