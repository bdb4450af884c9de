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

// Compact JSON of `record`, members in description order.
template <class T>
std::string WriteJson(T& record, int indent = -1);

// ---- implementation through a type-erased visit -------------------------------------------------
namespace json_detail {
using VisitFn = Function<void(Fields&)>;
void Read(const VisitFn& visit, const std::string& text, const std::string& source,
          AssetDatabase* assets, bool ignoreUnknown = false);
std::string Write(const VisitFn& visit, int indent);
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
std::string WriteJson(T& record, int indent) {
    return json_detail::Write([&record](Fields& f) { f.Visit(record); }, indent);
}

}  // namespace engine
