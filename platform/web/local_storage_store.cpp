/*
 * Serves preferences from memory and keeps each one in localStorage as a checksummed item with a
 * backup of its previous value. The constructor loads everything once; after that, setting and
 * deleting only change memory and mark the key, and Flush carries the marked keys to the storage.
 * A key leaves the marked set only when its write succeeds, so a failed one is tried again at the
 * next Flush. Loading uses the same path: a value recovered from a backup is marked and flushed
 * before the constructor returns.
 */
#include "platform/web/local_storage_store.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

// Texts handed from JavaScript are malloc'd UTF-8; null stands for "none".
// clang-format off
EM_JS(int, tessel_storage_available, (), {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
});
EM_JS(char*, tessel_storage_names, (const char* prefix), {
    var p = UTF8ToString(prefix), names = [];
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            // Searching backwards from index 0 can match only at the start, so this is a prefix
            // test that does not scan the rest of the name.
            if (k !== null && k.lastIndexOf(p, 0) === 0) names.push(k);
        }
    } catch (e) {}
    var s = JSON.stringify(names), n = lengthBytesUTF8(s) + 1, out = _malloc(n);
    stringToUTF8(s, out, n);
    return out;
});
EM_JS(char*, tessel_storage_get, (const char* name), {
    var v = null;
    try { v = localStorage.getItem(UTF8ToString(name)); } catch (e) {}
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1, out = _malloc(n);
    stringToUTF8(v, out, n);
    return out;
});
// Null when done, else why not.
EM_JS(char*, tessel_storage_write, (const char* name, const char* value), {
    try {
        if (value) localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        else localStorage.removeItem(UTF8ToString(name));
        // Becomes a null pointer in C++, which Write turns into an empty string, its sign of
        // success.
        return 0;
    } catch (e) {
        var s = String(e && e.name ? e.name + ": " + e.message : e);
        var n = lengthBytesUTF8(s) + 1, out = _malloc(n);
        stringToUTF8(s, out, n);
        return out;
    }
});
// clang-format on

struct FreeText {
    void operator()(char* p) const { std::free(p); }
};
using JsText = std::unique_ptr<char, FreeText>;

std::optional<std::string> Get(const std::string& name) {
    JsText v(tessel_storage_get(name.c_str()));
    if (!v) return std::nullopt;
    return std::string(v.get());
}

// Empty when written, else why not; a null value removes the item.
std::string Write(const std::string& name, const std::string* value) {
    JsText why(tessel_storage_write(name.c_str(), value ? value->c_str() : nullptr));
    return why ? std::string(why.get()) : std::string();
}

// Bytes are taken as unsigned, so those from 0x80 up are not sign-extended, and the product wraps
// modulo 2^32. The text "a" gives 0xe40c292c. Changing this function would make every stored item
// fail Decode.
uint32_t Checksum(const std::string& text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Whether `text` survives the trip through a JavaScript string unchanged: UTF-8 with no NUL.
bool IsStorableText(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below reads ahead: a three-byte lead at i = 4 needs bytes 5 and
        // 6, so a text of length 6 gives 4 + 2 >= 6 and is refused.
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // The table is indexed by the number of continuation bytes and holds the smallest code
        // point that needs that many. The bytes E0 80 AF build 0x2F, below 0x800, and are refused
        // as overlong.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

namespace platform::web {

LocalStorageStore::LocalStorageStore() {
    // Set before Load runs, because Load may end in a Flush, which refuses to write while this is
    // false.
    available_ = tessel_storage_available() != 0;
    if (!available_) {
        engine::Log::Error(
            "Preferences are kept in memory only: this page may not use the browser's "
            "storage");
        return;
    }
    Load();
}

std::optional<std::string> LocalStorageStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void LocalStorageStore::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    // Setting an equal value leaves the key unmarked and costs no write. An absent key set to an
    // empty string still goes on, since absent and empty differ.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_.insert(key);
}

void LocalStorageStore::DeleteKey(const std::string& key) {
    // The key is now marked but missing from values_, which is how WriteKey recognises a deletion.
    // Deleting an absent key marks nothing.
    if (values_.erase(key) != 0) dirty_.insert(key);
}

std::string LocalStorageStore::Encode(const std::string& value) {
    char head[16];
    // Zero-padding to eight digits keeps the second colon at index 11, where Decode looks for it.
    // The head takes 12 characters and a terminator, 13 of the 16 bytes.
    std::snprintf(head, sizeof head, "v1:%08x:", static_cast<unsigned>(Checksum(value)));
    return head + value;
}

bool LocalStorageStore::Decode(const std::string& stored, std::string& value, std::string& why) {
    // "v1:" + eight hex digits + ":" + the text.
    if (stored.size() < 12 || stored.compare(0, 3, "v1:") != 0 || stored[11] != ':') {
        why = "it was not written by this game";
        return false;
    }
    // Eight digits of four bits fill the 32-bit sum exactly. For "0000001f" it stays 0 up to the
    // '1', then becomes 1, then (1 << 4) | 15 = 31. Upper-case digits leave d at -1 and are
    // refused, as Encode writes lower case.
    uint32_t sum = 0;
    for (std::size_t i = 3; i < 11; ++i) {
        const char c = stored[i];
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) {
            why = "it was not written by this game";
            return false;
        }
        sum = (sum << 4) | static_cast<uint32_t>(d);
    }
    std::string text = stored.substr(12);
    if (Checksum(text) != sum) {
        why = "its checksum does not match (the text was cut short or changed)";
        return false;
    }
    value = std::move(text);
    return true;
}

bool LocalStorageStore::SetAside(const std::string& item, const std::string& key,
                                 const std::string& stored, const std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = std::string(kDamagedPrefix) + key + "/" + stamp;
    std::string aside = base;
    // Get tells a missing item from an empty one, so the loop stops only at an unused name and no
    // copy kept earlier is replaced.
    for (int i = 2; Get(aside); ++i) aside = base + "-" + std::to_string(i);
    std::string error = Write(aside, &stored);
    // Removal comes second and only after the copy succeeded, so the damaged text exists under at
    // least one name at each point.
    if (error.empty()) error = Write(item, nullptr);
    if (!error.empty()) {
        engine::Log::Warning("Stored preference {0} is damaged ({1}) and could not be kept aside: {2}",
                     item, why, error);
        return false;
    }
    setAside_.push_back(aside);
    engine::Log::Warning("Stored preference {0} is damaged ({1}); kept it as {2}", item, why, aside);
    return true;
}

void LocalStorageStore::Load() {
    JsText listed(tessel_storage_names(kValuePrefix));
    const nlohmann::json names = nlohmann::json::parse(listed.get(), nullptr, false);
    if (!names.is_array()) return;
    const std::size_t prefix = std::string(kValuePrefix).size();
    for (const auto& n : names) {
        const std::string item = n.get<std::string>();
        const std::string key = item.substr(prefix);
        const auto stored = Get(item);
        // The names were listed earlier, so an item may be gone or unreadable by now; it is passed
        // over without a warning.
        if (!stored) continue;
        std::string value, why;
        if (Decode(*stored, value, why)) {
            values_[key] = std::move(value);
            continue;
        }
        // It stays where it is when it cannot be moved, and nothing may be written over it.
        if (!SetAside(item, key, *stored, why)) pinned_.insert(key);

        // The backup is tried even for a pinned key: its value then serves reads from memory,
        // while Flush leaves the damaged item where it is.
        const std::string backupItem = kBackupPrefix + key;
        const auto backup = Get(backupItem);
        if (backup && Decode(*backup, value, why)) {
            values_[key] = std::move(value);
            dirty_.insert(key);  // put back in place at once, so the next start reads it too
            engine::Log::Warning("Preference \"{0}\" restored from its backup {1}", key, backupItem);
            continue;
        }
        if (backup) SetAside(backupItem, key, *backup, why);
        engine::Log::Warning("Preference \"{0}\" starts absent: no readable copy is stored", key);
    }
    // Writes the recovered values now; keys that fail stay marked for a later Flush.
    if (!dirty_.empty()) Flush();
}

bool LocalStorageStore::WriteKey(const std::string& key, std::string& why) {
    const std::string item = kValuePrefix + key;
    const std::string backupItem = kBackupPrefix + key;
    auto it = values_.find(key);
    if (it == values_.end()) {
        why = Write(item, nullptr);
        // Reached only when the item itself was removed. If removing the backup fails, the reason
        // is returned and the key stays marked, so both removals are tried again.
        if (why.empty()) why = Write(backupItem, nullptr);
        return why.empty();
    }
    if (!IsStorableText(it->second)) {
        why = "the value is not UTF-8 text";
        return false;
    }
    const std::string encoded = Encode(it->second);
    const auto old = Get(item);
    // Returning here also keeps the backup one value behind: without it, saving an unchanged text
    // would copy the item over its own backup.
    if (old && *old == encoded) return true;
    std::string previous, ignored;
    // A damaged item never replaces the backup, which may be the last good copy. The backup is
    // written before the item, while the old text is still at hand.
    if (old && Decode(*old, previous, ignored)) {
        const std::string backupError = Write(backupItem, &*old);
        if (!backupError.empty())
            engine::Log::Warning("Preference \"{0}\": the previous copy could not be kept ({1})", key,
                         backupError);
    }
    why = Write(item, &encoded);
    return why.empty();
}

bool LocalStorageStore::Flush() {
    if (dirty_.empty()) return true;
    if (!available_) {
        engine::Log::Error("Could not save preferences: this page may not use the browser's storage");
        return false;
    }
    bool ok = true;
    // The iterator moves on through erase for a stored key and through ++it for a failed one. With
    // a, b and c marked and only b failing, a and c are stored, b stays marked, and the result is
    // false.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        std::string why;
        if (pinned_.count(*it) != 0) {
            why = "its damaged stored copy could not be kept aside, so it is not written over";
        } else if (WriteKey(*it, why)) {
            it = dirty_.erase(it);
            continue;
        }
        engine::Log::Error("Could not save preference \"{0}\": {1}", *it, why);
        ok = false;
        ++it;
    }
    return ok;
}

}  // namespace platform::web
