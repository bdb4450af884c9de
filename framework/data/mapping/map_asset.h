// MapAsset: a designer-edited list of key/value entries, turned into a lookup map at start-up.
// A key that appears twice fails the whole build; looking up a missing key fails. LookupMap is
// the map the tables are read through.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/errors.h"
#include "engine/core/format.h"

namespace corvant::plinth::data::mapping {

// A map whose lookups are strict: a missing key is a key-not-found error naming it.
template <class K, class V>
class LookupMap {
  public:
    explicit LookupMap(std::string source = {}) : source_(std::move(source)) {}

    // Adds a pair; a key already present is a duplicate-key error.
    void Add(const K& key, V value) {
        if (!map_.emplace(key, std::move(value)).second)
            throw engine::DuplicateKeyError(Where() + "key '" + engine::Format("{0}", key) +
                                            "' appears twice");
    }
    const V& Get(const K& key) const {
        auto it = map_.find(key);
        if (it == map_.end())
            throw engine::KeyNotFoundError(Where() + "no entry for key '" +
                                           engine::Format("{0}", key) + "'");
        return it->second;
    }
    const V& operator[](const K& key) const { return Get(key); }
    // Null when absent, for callers that handle a miss themselves.
    const V* TryGet(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return map_.count(key) != 0; }
    std::size_t size() const { return map_.size(); }
    void reserve(std::size_t n) { map_.reserve(n); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

  private:
    std::string Where() const { return source_.empty() ? std::string() : source_ + ": "; }
    std::string source_;
    std::unordered_map<K, V> map_;
};

template <class K, class V>
struct MapAssetEntry {
    K key{};
    V result{};
    MapAssetEntry() = default;
    MapAssetEntry(K k, V r) : key(std::move(k)), result(std::move(r)) {}
    explicit MapAssetEntry(K k) : key(std::move(k)) {}
    void Describe(engine::Fields& f) {
        f.Required("key", key);
        f("result", result);
    }
};

template <class K, class V, class E = MapAssetEntry<K, V>>
class MapAsset : public engine::DataAsset {
  public:
    std::vector<E> entries;

    void Describe(engine::Fields& f) override { f.Required("entries", entries); }
    std::span<const E> AllEntries() const { return entries; }

    LookupMap<K, V> ToDictionary() const {
        return Build([](const V& v, const K&) { return v; });
    }
    template <class F>
    requires std::is_invocable_v<F&, const V&>
    auto ToDictionary(F func) const {
        return Build([&func](const V& v, const K&) { return func(v); });
    }
    template <class F>
    requires std::is_invocable_v<F&, const V&, const K&>
    auto ToDictionary(F func) const { return Build(func); }

    // Adds an entry for every default key that has none (a designer's maintenance tool).
    void PopulateDefault() {
        for (const K& key : DefaultKeys()) {
            bool present = false;
            for (const E& e : entries)
                if (IsEqual(e.key, key)) present = true;
            if (!present) entries.push_back(BuildEntryFor(key));
        }
    }

  protected:
    virtual std::vector<K> DefaultKeys() const = 0;
    virtual bool IsEqual(const K& k1, const K& k2) const = 0;
    virtual E BuildEntryFor(const K& key) const = 0;

  private:
    template <class F>
    auto Build(F&& func) const {
        using T = std::decay_t<std::invoke_result_t<F&, const V&, const K&>>;
        LookupMap<K, T> map(assetPath());
        map.reserve(entries.size());
        for (const E& e : entries) map.Add(e.key, func(e.result, e.key));
        return map;
    }
};

}  // namespace corvant::plinth::data::mapping
