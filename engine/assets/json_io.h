// Reading and writing described records as JSON text, for callers that must not include the
// JSON library (save documents, reports, tools).
#pragma once

#include <string>

#include "engine/assets/fields.h"

namespace engine {

class AssetDatabase;

// Fills `record` from JSON text. Mistakes are AssetErrors naming `source` and the JSON pointer.
template <class T>
void ReadJson(T& record, const std::string& text, const std::string& source,
              AssetDatabase* assets = nullptr);

// Fills `record` from a stored document: like ReadJson, except that members the record does not
// describe are skipped rather than rejected. Absent members keep their current values.
template <class T>
void ReadJsonDocument(T& record, const std::string& text, const std::string& source);

// Compact JSON of `record` (pretty-printed with `indent` spaces when >= 0), members in
// description order.
template <class T>
std::string WriteJson(T& record, int indent = -1);
// The same text written into `out` (replacing what it held): a caller that keeps `out` writes
// without allocating once it has grown.
template <class T>
void WriteJson(T& record, std::string& out, int indent = -1);

// ---- implementation through a type-erased visit -------------------------------------------------
namespace json_detail {
using VisitFn = Function<void(Fields&)>;
void Read(const VisitFn& visit, const std::string& text, const std::string& source,
          AssetDatabase* assets, bool ignoreUnknown = false);
void Write(const VisitFn& visit, int indent, std::string& out);
}  // namespace json_detail

template <class T>
void ReadJson(T& record, const std::string& text, const std::string& source,
              AssetDatabase* assets) {
    json_detail::Read([&record](Fields& f) { f.Visit(record); }, text, source, assets);
}

template <class T>
void ReadJsonDocument(T& record, const std::string& text, const std::string& source) {
    json_detail::Read([&record](Fields& f) { f.Visit(record); }, text, source, nullptr, true);
}

template <class T>
void WriteJson(T& record, std::string& out, int indent) {
    json_detail::Write([&record](Fields& f) { f.Visit(record); }, indent, out);
}

template <class T>
std::string WriteJson(T& record, int indent) {
    std::string out;
    WriteJson(record, out, indent);
    return out;
}

}  // namespace engine
