/*
 * Keeps each preference as a checksummed localStorage item and recovers a damaged one from an
 * older copy. Load has to run before Write: it finds out whether the page may use the storage, and
 * Write refuses until then. Loading checks each item, moves a damaged one under a new name and
 * falls back to its backup. What happened to a key is remembered, and later calls go by it: Write
 * leaves a pinned key alone, and Reject does not try a backup that has already been used.
 */
#include "platform/web/local_storage_items.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/preferences/text_checksum.h"

namespace {

// Texts handed from JavaScript are malloc'd UTF-8; null stands for "none".
// clang-format off
EM_JS(int, tessel_storage_available, (), {
    try { return window.localStorage ? 1 : 0; } catch (e) { return 0; }
});
EM_JS(char*, tessel_storage_names, (const char* prefix), {
    var p = UTF8ToString(prefix), names = [];
    try {
        // The names are gathered in full before Load touches an item; it adds and removes items as
        // it works through them, which could shift the indexes that localStorage.key counts by.
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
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
        return 0;
    } catch (e) {
        // A full storage makes setItem throw; the error's name and message become the text that
        // WriteItem returns.
        var s = String(e && e.name ? e.name + ": " + e.message : e);
        var n = lengthBytesUTF8(s) + 1, out = _malloc(n);
        stringToUTF8(s, out, n);
        return out;
    }
});
// clang-format on

struct FreeText {
    // The text comes from the module's malloc, so it has to go back through free; unique_ptr's
    // default delete would not match.
    void operator()(char* p) const { std::free(p); }
};
using JsText = std::unique_ptr<char, FreeText>;

std::optional<std::string> GetItem(const std::string& name) {
    JsText v(tessel_storage_get(name.c_str()));
    if (!v) return std::nullopt;
    // Copies up to the first NUL, so a value holding one could not come back whole; IsStorableText
    // refuses such values.
    return std::string(v.get());
}

// Empty when written, else why not; a null value removes the item.
std::string WriteItem(const std::string& name, const std::string* value) {
    JsText why(tessel_storage_write(name.c_str(), value ? value->c_str() : nullptr));
    return why ? std::string(why.get()) : std::string();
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
        // The last continuation byte sits at i + extra and must lie inside the text: a two-byte
        // lead at i = 0 in a text of length 1 gives 0 + 1 >= 1 and is refused.
        if (i + static_cast<std::size_t>(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past the Unicode range. E2 82 AC builds
        // 0x2, 0x82, then 0x20AC, which is at least 0x800 and passes; C0 80 builds 0, below the
        // 0x80 needed for two bytes, and fails.
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace

namespace platform::web {

std::string LocalStorageItems::Encode(const std::string& value) {
    // The value "a" becomes "v1:e40c292c:a". The head is 12 characters long whatever the value,
    // and Decode cuts there, so the value itself may hold colons.
    return "v1:" + preferences::TextChecksumHex(value) + ":" + value;
}

bool LocalStorageItems::Decode(const std::string& stored, std::string& value, std::string& why) {
    // "v1:" + eight hex digits + ":" + the text.
    if (stored.size() < 12 || stored.compare(0, 3, "v1:") != 0 || stored[11] != ':') {
        why = "it was not written by this game";
        return false;
    }
    std::string text = stored.substr(12);
    // The digits are compared as text, so upper-case ones do not match. The caller's `value` is
    // assigned only after this test and stays as it was when Decode fails.
    if (stored.compare(3, 8, preferences::TextChecksumHex(text)) != 0) {
        why = "its checksum does not match (the text was cut short or changed)";
        return false;
    }
    value = std::move(text);
    return true;
}

bool LocalStorageItems::SetAside(const std::string& item, const std::string& key,
                                 const std::string& stored, const std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = std::string(kDamagedPrefix) + key + "/" + stamp;
    std::string aside = base;
    // Copies of one key kept within the same second share a stamp, so a taken name gets "-2", then
    // "-3", until one is free; otherwise the earlier copy would be written over.
    for (int i = 2; GetItem(aside); ++i) aside = base + "-" + std::to_string(i);
    std::string error = WriteItem(aside, &stored);
    // The copy is written before the original is removed, so a failure at either step leaves the
    // original in place.
    if (error.empty()) error = WriteItem(item, nullptr);
    if (!error.empty()) {
        // It stays where it is, and nothing may be written over it.
        pinned_.insert(key);
        engine::Log::Warning(
            "Stored preference {0} is damaged ({1}) and could not be kept aside: {2}", item, why,
            error);
        return false;
    }
    setAside_.push_back(aside);
    engine::Log::Warning("Stored preference {0} is damaged ({1}); kept it as {2}", item, why,
                         aside);
    return true;
}

bool LocalStorageItems::RestoreFromBackup(const std::string& key,
                                          preferences::PreferenceValues& values) {
    const std::string backupItem = kBackupPrefix + key;
    const auto backup = GetItem(backupItem);
    std::string value, why;
    if (backup && Decode(*backup, value, why)) {
        // Put back in place at once, so the next start reads it too.
        const std::string encoded = Encode(value);
        WriteItem(kValuePrefix + key, &encoded);
        values[key] = std::move(value);
        // Tells Reject that the value came from the backup, so there is no older copy behind it.
        fromBackup_.insert(key);
        engine::Log::Warning("Preference \"{0}\" restored from its backup {1}", key, backupItem);
        return true;
    }
    // When the damaged backup cannot be moved either, SetAside pins the key, and later writes
    // leave that backup alone.
    if (backup) SetAside(backupItem, key, *backup, why);
    values.erase(key);
    engine::Log::Warning("Preference \"{0}\" starts from the defaults: no readable copy is stored",
                         key);
    return false;
}

preferences::PreferenceValues LocalStorageItems::Load() {
    preferences::PreferenceValues values;
    available_ = tessel_storage_available() != 0;
    if (!available_) {
        engine::Log::Error(
            "Preferences are kept in memory only: this page may not use the browser's storage");
        return values;
    }
    JsText listed(tessel_storage_names(kValuePrefix));
    // With exceptions turned off, a failed parse gives a discarded value, which is not an array,
    // so Load returns at the next test.
    const nlohmann::json names = nlohmann::json::parse(listed.get(), nullptr, false);
    if (!names.is_array()) return values;
    const std::size_t prefix = std::string(kValuePrefix).size();
    for (const auto& n : names) {
        const std::string item = n.get<std::string>();
        const std::string key = item.substr(prefix);
        const auto stored = GetItem(item);
        if (!stored) continue;
        std::string value, why;
        if (Decode(*stored, value, why)) {
            values[key] = std::move(value);
            continue;
        }
        // The backup is used only once the damaged item has been moved, because RestoreFromBackup
        // writes to that item's name. A key whose item could not be moved stays absent from
        // `values`.
        if (SetAside(item, key, *stored, why)) RestoreFromBackup(key, values);
    }
    // A backup whose value item is gone (removed, or renamed by damage to its name) comes back.
    JsText backups(tessel_storage_names(kBackupPrefix));
    const nlohmann::json backupNames = nlohmann::json::parse(backups.get(), nullptr, false);
    if (!backupNames.is_array()) return values;
    const std::size_t backupPrefix = std::string(kBackupPrefix).size();
    for (const auto& n : backupNames) {
        const std::string key = n.get<std::string>().substr(backupPrefix);
        // The three tests leave out keys already loaded, keys whose damaged item had to stay, and
        // keys that still have a value item; RestoreFromBackup would write over that item.
        if (values.count(key) == 0 && pinned_.count(key) == 0 && !GetItem(kValuePrefix + key))
            RestoreFromBackup(key, values);
    }
    return values;
}

bool LocalStorageItems::Reject(const std::string& key, const std::string& why,
                               preferences::PreferenceValues& values) {
    const std::string reason = "its value cannot be read: " + why;
    const std::string item = kValuePrefix + key;
    // A key already restored, by Load or by an earlier Reject, ends here, since the value that
    // failed was the backup's. Erasing tests the mark and clears it in one step.
    if (fromBackup_.erase(key) != 0) {
        // The item is the backup's copy: the backup is the damaged copy to keep.
        const std::string backupItem = kBackupPrefix + key;
        if (const auto backup = GetItem(backupItem)) SetAside(backupItem, key, *backup, reason);
        WriteItem(item, nullptr);
        values.erase(key);
        engine::Log::Warning(
            "Preference \"{0}\" starts from the defaults: no readable copy is stored", key);
        return false;
    }
    const auto stored = GetItem(item);
    if (stored && !SetAside(item, key, *stored, reason)) {
        values.erase(key);
        return false;
    }
    return RestoreFromBackup(key, values);
}

bool LocalStorageItems::WriteKey(const std::string& key,
                                 const preferences::PreferenceValues& values, std::string& why) {
    const std::string item = kValuePrefix + key;
    const std::string backupItem = kBackupPrefix + key;
    auto it = values.find(key);
    if (it == values.end()) {
        why = WriteItem(item, nullptr);
        // The backup has to go as well, or the second loop in Load would bring the deleted key
        // back.
        if (why.empty()) why = WriteItem(backupItem, nullptr);
        return why.empty();
    }
    if (!IsStorableText(it->second)) {
        why = "the value is not UTF-8 text";
        return false;
    }
    const std::string encoded = Encode(it->second);
    const auto old = GetItem(item);
    // Besides saving a write, this protects the backup: storing "b" twice over "a" would otherwise
    // put "b" in the backup too and lose "a".
    if (old && *old == encoded) return true;
    std::string previous, ignored;
    // Only a readable item may replace the backup. Failing to keep it is just a warning, and the
    // new value is still written.
    if (old && Decode(*old, previous, ignored)) {
        const std::string backupError = WriteItem(backupItem, &*old);
        if (!backupError.empty())
            engine::Log::Warning("Preference \"{0}\": the previous copy could not be kept ({1})",
                                 key, backupError);
    }
    why = WriteItem(item, &encoded);
    if (why.empty()) fromBackup_.erase(key);
    return why.empty();
}

// Tries each changed key even after one fails, and joins the reasons with "; ". A non-empty result
// can therefore mean that some keys were stored; trying those again is harmless, because WriteKey
// finds the same text and returns.
std::string LocalStorageItems::Write(const preferences::PreferenceValues& values,
                                     const std::set<std::string>& changed) {
    if (!available_) return "this page may not use the browser's storage";
    std::string failures;
    for (const std::string& key : changed) {
        std::string why;
        if (pinned_.count(key) != 0)
            why = "its damaged stored copy could not be kept aside, so it is not written over";
        else if (WriteKey(key, values, why))
            continue;
        failures += (failures.empty() ? "" : "; ") + ("\"" + key + "\": " + why);
    }
    return failures;
}

}  // namespace platform::web
