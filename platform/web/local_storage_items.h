// LocalStorageItems: the browser game's preferences in localStorage, one item per key, the back
// end of LocalStorageStore.
//
// Items are named "tessel/v/<key>" and hold "v1:<checksum>:<text>", so a value that was cut short
// or changed outside the game is recognised. A write stores only the keys that changed; each item
// is written in one step (localStorage replaces an item whole), and the value it replaces, when
// readable, is kept first as "tessel/bak/<key>", the previous good copy.
//
// Loading never loses a value: a damaged item, or one whose value the game cannot read
// (Reject), is kept under "tessel/damaged/<key>/<time>" with a warning, and the key comes back
// from its backup when that reads; the backup is replaced only by a good write, never by
// defaults. Where the page may not use localStorage at all, writes fail and say so.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/preferences/preferences_back_end.h"

namespace platform::web {

class LocalStorageItems final : public preferences::PreferencesBackEnd {
  public:
    static constexpr const char* kValuePrefix = "tessel/v/";
    static constexpr const char* kBackupPrefix = "tessel/bak/";
    static constexpr const char* kDamagedPrefix = "tessel/damaged/";

    preferences::PreferenceValues Load() override;
    std::string Write(const preferences::PreferenceValues& values,
                      const std::set<std::string>& changed) override;
    bool Reject(const std::string& key, const std::string& why,
                preferences::PreferenceValues& values) override;

    bool available() const { return available_; }
    // The localStorage names under which damaged items were kept, in the order they were met.
    const std::vector<std::string>& setAside() const { return setAside_; }

    // The stored form of a value, and the value back from it (false when it is damaged, with the
    // reason in `why`).
    static std::string Encode(const std::string& value);
    static bool Decode(const std::string& stored, std::string& value, std::string& why);

  private:
    // Keeps a damaged item under a new name; false (and the key pinned) when it could not.
    bool SetAside(const std::string& item, const std::string& key, const std::string& stored,
                  const std::string& why);
    // Puts the backup of `key` in `values` and back in place; false when it is not readable.
    bool RestoreFromBackup(const std::string& key, preferences::PreferenceValues& values);
    bool WriteKey(const std::string& key, const preferences::PreferenceValues& values,
                  std::string& why);

    std::set<std::string> pinned_;      // keys whose damaged item could not be moved: never written
    std::set<std::string> fromBackup_;  // keys whose value item is a copy of their backup
    std::vector<std::string> setAside_;
    bool available_ = false;
};

}  // namespace platform::web
