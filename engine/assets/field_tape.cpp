// FieldTape: recording a component's fields as the JSON reader answers, and replaying them.
#include "engine/assets/field_tape.h"

#include <cstring>

#include "engine/core/errors.h"

namespace engine {

using Op = FieldTape::Op;

// Entries hold indexes into the three side tables, so all are emptied together. BoundRefs made
// from this tape point into sites_ and must not be used after this.
void FieldTape::Clear() {
    entries_.clear();
    strings_.clear();
    sites_.clear();
    assets_.clear();
    recorded_ = false;
}

// ---- recorder ----------------------------------------------------------------------------------

FieldRecorder::FieldRecorder(const nlohmann::json& node, const std::string& file,
                             const std::string& pointer, AssetDatabase* assets, FieldTape& tape,
                             SceneObject* from, std::vector<BoundRef>& refs)
    : reader_(node, file, pointer, assets, &pending_, from),
      tape_(tape),
      file_(file),
      from_(from),
      refs_(refs) {}

// The reference points into a vector, so it holds only until the next Add. Flag and index start as
// false and 0, which for a Reference already means "no target".
FieldTape::Entry& FieldRecorder::Add(Op op) {
    tape_.entries_.push_back({op});
    return tape_.entries_.back();
}

// The entry's union has room for four floats, so n must not exceed 4.
void FieldRecorder::Floats(Op op, const float* v, int n) {
    std::memcpy(Add(op).value.f, v, sizeof(float) * static_cast<std::size_t>(n));
}

// Reports a miss each time, so that the asset field goes on to read its path and the result can be
// taped through NoteAsset.
bool FieldRecorder::RecallAsset(std::shared_ptr<void>&) {
    return false;
}

void FieldRecorder::NoteAsset(std::shared_ptr<void> asset) {
    // Follows the AssetPath it was loaded from: later builds take the asset and skip the path.
    if (tape_.entries_.empty() || tape_.entries_.back().op != Op::AssetPath) return;
    // The AssetPath entry is rewritten in place, so a replay meets one Asset entry for the field.
    // Its index now refers to assets_; the path stays in strings_, which keeps other string
    // indexes right. A null asset is stored too, and replays as a recalled null.
    FieldTape::Entry& e = tape_.entries_.back();
    e.op = Op::Asset;
    e.index = static_cast<uint32_t>(tape_.assets_.size());
    tape_.assets_.push_back(std::move(asset));
}

// An absent field is taped as well: the same false on replay makes the component skip the value
// and its Leave, and so keep its default.
bool FieldRecorder::Enter(std::string_view name, bool required) {
    const bool present = reader_.Enter(name, required);
    Add(Op::Enter).flag = present;
    return present;
}

void FieldRecorder::Leave() {
    reader_.Leave();
    Add(Op::Leave);
}

// The reader runs first, here and in the other overloads, so that the tape gets the converted
// value and a read that throws leaves no entry of its own.
void FieldRecorder::Value(bool& v) {
    reader_.Value(v);
    Add(Op::Bool).flag = v;
}

void FieldRecorder::Value(int32_t& v) {
    reader_.Value(v);
    Add(Op::Int32).value.i = v;
}

// Widening to 64 bits keeps large values: 4000000000 is stored as such and casts back unchanged.
void FieldRecorder::Value(uint32_t& v) {
    reader_.Value(v);
    Add(Op::UInt32).value.i = v;
}

void FieldRecorder::Value(int64_t& v) {
    reader_.Value(v);
    Add(Op::Int64).value.i = v;
}

void FieldRecorder::Value(float& v) {
    reader_.Value(v);
    Floats(Op::Float, &v, 1);
}

void FieldRecorder::Value(double& v) {
    reader_.Value(v);
    Add(Op::Double).value.d = v;
}

void FieldRecorder::Value(std::string& v) {
    reader_.Value(v);
    Add(Op::String).index = static_cast<uint32_t>(tape_.strings_.size());
    tape_.strings_.push_back(v);
}

void FieldRecorder::Value(Vec2& v) {
    reader_.Value(v);
    const float a[2] = {v.x, v.y};
    Floats(Op::Vec2, a, 2);
}

void FieldRecorder::Value(Vec3& v) {
    reader_.Value(v);
    const float a[3] = {v.x, v.y, v.z};
    Floats(Op::Vec3, a, 3);
}

void FieldRecorder::Value(Vec2Int& v) {
    reader_.Value(v);
    FieldTape::Entry& e = Add(Op::Vec2Int);
    // Packs x into the low 32 bits and y into the high 32. Going through uint32_t stops sign
    // extension, which would let a negative x overwrite y: x = -1, y = 2 gives 0x2FFFFFFFF.
    e.value.i = static_cast<int64_t>(static_cast<uint32_t>(v.x)) |
                static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(v.y)) << 32);
}

void FieldRecorder::Value(Color& v) {
    reader_.Value(v);
    const float a[4] = {v.r, v.g, v.b, v.a};
    Floats(Op::Color, a, 4);
}

void FieldRecorder::Value(Quat& v) {
    reader_.Value(v);
    const float a[4] = {v.x, v.y, v.z, v.w};
    Floats(Op::Quat, a, 4);
}

// The number is taped, not the name, so a replay needs no name table.
void FieldRecorder::EnumValue(int& v, std::span<const EnumName> names) {
    reader_.EnumValue(v, names);
    Add(Op::Enum).value.i = v;
}

void FieldRecorder::Reference(const Object* current, RefBinder bind) {
    // Emptied first, so that whatever the reader appends belongs to this field.
    pending_.clear();
    reader_.Reference(current, std::move(bind));
    FieldTape::Entry& e = Add(Op::Reference);
    if (pending_.empty()) return;  // null: the field keeps its value
    PendingRef& p = pending_.back();
    RefSite site{file_, std::move(p.pointer), std::move(p.path), {}, {}};
    const std::string_view path = site.path;
    const auto hash = path.find('#');
    // "Model#PlayerAnimator" gives "Model" and "PlayerAnimator"; "#GridMover" gives an empty
    // object path. Without '#', the whole path is the object path and the component type stays
    // empty.
    site.objectPath = std::string(path.substr(0, hash));
    if (hash != std::string_view::npos) site.componentType = std::string(path.substr(hash + 1));
    // `path` views the string inside `site`, so it must not be read after this move.
    tape_.sites_.push_back(std::move(site));
    // Taken after the push, so it is the position plus one: the first site gets 1, leaving 0 for
    // "none".
    e.index = static_cast<uint32_t>(tape_.sites_.size());
    // The BoundRef borrows the site from the tape, so the tape must outlive it.
    refs_.push_back({&tape_.sites_.back(), from_, std::move(p.bind)});
}

// The entry keeps this form, with the path as text, unless NoteAsset comes directly after it.
void FieldRecorder::AssetPath(std::string& path, const char* prefix) {
    reader_.AssetPath(path, prefix);
    Add(Op::AssetPath).index = static_cast<uint32_t>(tape_.strings_.size());
    tape_.strings_.push_back(path);
}

// The reader's count is taped, so that a replay resizes the new component's list to the same
// length.
std::size_t FieldRecorder::BeginArray(std::size_t currentSize) {
    const std::size_t n = reader_.BeginArray(currentSize);
    Add(Op::BeginArray).value.i = static_cast<int64_t>(n);
    return n;
}

bool FieldRecorder::EnterElement(std::size_t index) {
    const bool present = reader_.EnterElement(index);
    Add(Op::EnterElement).flag = present;
    return present;
}

void FieldRecorder::LeaveElement() {
    reader_.LeaveElement();
    Add(Op::LeaveElement);
}

void FieldRecorder::EndArray() {
    reader_.EndArray();
    Add(Op::EndArray);
}

void FieldRecorder::BeginObject() {
    reader_.BeginObject();
    Add(Op::BeginObject);
}

void FieldRecorder::EndObject() {
    reader_.EndObject();
    Add(Op::EndObject);
}

// ---- replayer ----------------------------------------------------------------------------------

void FieldReplayer::Fail(const std::string& what) {
    // pointer_ does not follow Enter and Leave, so errors name the place given at construction,
    // not the field being read.
    throw AssetError(file_, pointer_, what);
}

void FieldReplayer::Mismatch() {
    Fail("the component read its fields differently from its template's first build");
}

// Replay advances through here or RecallAsset. The range is tested before the entry is read, and
// next_ moves only when the op matches.
const FieldTape::Entry& FieldReplayer::Take(Op op) {
    if (next_ >= tape_.entries_.size() || tape_.entries_[next_].op != op) Mismatch();
    return tape_.entries_[next_++];
}

// Catches what Take cannot: a component that stopped asking early. With 12 entries and next_ at
// 10, two answers were never taken. It has to be called after Describe has finished.
void FieldReplayer::CheckAllRead() {
    if (next_ != tape_.entries_.size()) Mismatch();
}

bool FieldReplayer::RecallAsset(std::shared_ptr<void>& asset) {
    // Peeks without failing, because an asset field may have been taped as a plain AssetPath;
    // false then sends the caller on to its path.
    if (next_ >= tape_.entries_.size() || tape_.entries_[next_].op != Op::Asset) return false;
    asset = tape_.assets_[tape_.entries_[next_++].index];
    return true;
}

// The name is not compared, only the kind of step, so two fields of the same type that swap places
// between builds would go unnoticed.
bool FieldReplayer::Enter(std::string_view, bool) {
    return Take(Op::Enter).flag;
}
void FieldReplayer::Leave() {
    Take(Op::Leave);
}
void FieldReplayer::Value(bool& v) {
    v = Take(Op::Bool).flag;
}
void FieldReplayer::Value(int32_t& v) {
    v = static_cast<int32_t>(Take(Op::Int32).value.i);
}
void FieldReplayer::Value(uint32_t& v) {
    v = static_cast<uint32_t>(Take(Op::UInt32).value.i);
}
void FieldReplayer::Value(int64_t& v) {
    v = Take(Op::Int64).value.i;
}
void FieldReplayer::Value(float& v) {
    v = Take(Op::Float).value.f[0];
}
void FieldReplayer::Value(double& v) {
    v = Take(Op::Double).value.d;
}
void FieldReplayer::Value(std::string& v) {
    v = tape_.strings_[Take(Op::String).index];
}
void FieldReplayer::Value(Vec2& v) {
    const float* a = Take(Op::Vec2).value.f;
    v = {a[0], a[1]};
}
void FieldReplayer::Value(Vec3& v) {
    const float* a = Take(Op::Vec3).value.f;
    v = {a[0], a[1], a[2]};
}
void FieldReplayer::Value(Vec2Int& v) {
    // Unpacks what the recorder joined: 0x2FFFFFFFF gives -1 from the low half and 2 from the high
    // half.
    const auto bits = static_cast<uint64_t>(Take(Op::Vec2Int).value.i);
    v = {static_cast<int32_t>(static_cast<uint32_t>(bits)),
         static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}
void FieldReplayer::Value(Color& v) {
    const float* a = Take(Op::Color).value.f;
    v = {a[0], a[1], a[2], a[3]};
}
void FieldReplayer::Value(Quat& v) {
    const float* a = Take(Op::Quat).value.f;
    v.x = a[0];
    v.y = a[1];
    v.z = a[2];
    v.w = a[3];
}
void FieldReplayer::EnumValue(int& v, std::span<const EnumName>) {
    v = static_cast<int>(Take(Op::Enum).value.i);
}

void FieldReplayer::Reference(const Object*, RefBinder bind) {
    const FieldTape::Entry& e = Take(Op::Reference);
    if (e.index == 0) return;
    // The site is shared by all replays of this tape, while `bind` and from_ belong to the new
    // component.
    refs_.push_back({&tape_.sites_[e.index - 1], from_, std::move(bind)});
}

void FieldReplayer::AssetPath(std::string& path, const char*) {
    path = tape_.strings_[Take(Op::AssetPath).index];
}
std::size_t FieldReplayer::BeginArray(std::size_t) {
    return static_cast<std::size_t>(Take(Op::BeginArray).value.i);
}
bool FieldReplayer::EnterElement(std::size_t) {
    return Take(Op::EnterElement).flag;
}
void FieldReplayer::LeaveElement() {
    Take(Op::LeaveElement);
}
void FieldReplayer::EndArray() {
    Take(Op::EndArray);
}
void FieldReplayer::BeginObject() {
    Take(Op::BeginObject);
}
void FieldReplayer::EndObject() {
    Take(Op::EndObject);
}

}  // namespace engine
