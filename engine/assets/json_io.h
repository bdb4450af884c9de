// Reading and writing described records as JSON text, for callers that must not include the
// JSON library (save documents, reports, tools).
#pragma once

#include <string>

#include "engine/assets/fields.h"

namespace engine {

class AssetDatabase;

// Fills `record` from JSON text. Mistakes are AssetErrors naming `source` and the JSON pointer.
template <class T>
void ReadJson(T& record, const std::string& text, const std::string& source, AssetDatabase* assets = nullptr);

// Compact JSON of `record`, members in description order.
template <class T>
std::string WriteJson(T& record, int indent = -1);

// ---- implementation through a type-erased visit -------------------------------------------------
namespace json_detail {
using VisitFn = Function<void(Fields&)>;
void Read(const VisitFn& visit, const std::string& text, const std::string& source, AssetDatabase* assets);
std::string Write(const VisitFn& visit, int indent);
}  // namespace json_detail

template <class T>
void ReadJson(T& record, const std::string& text, const std::string& source, AssetDatabase* assets) {
    json_detail::Read([&record](Fields& f) { f.Visit(record); }, text, source, assets);
}

template <class T>
std::string WriteJson(T& record, int indent) {
    return json_detail::Write([&record](Fields& f) { f.Visit(record); }, indent);
}

}  // namespace engine
