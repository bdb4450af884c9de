// LocalStorageStore: the browser game's preferences store, one localStorage item per key.
//
// Items are named "tessel/v/<key>" and hold "v1:<checksum>:<text>", so a value that was cut short
// or changed outside the game is recognised. Flush writes only the keys that changed; each item
// is written in one step (localStorage replaces an item whole), and the value it replaces, when
// readable, is kept first as "tessel/bak/<key>", the previous good copy.
//
// Loading never loses a value: a damaged item is kept under "tessel/damaged/<key>/<time>" with a
// warning, and the key comes back from its backup when that reads, else the key starts absent.
// A failed write (storage full, storage switched off) is logged as an error and leaves the value
// in memory, so the game goes on and the next Flush tries again. Where the page may not use
// localStorage at all, the store works in memory and says so once.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace platform::web {

class LocalStorageStore final : public engine::PreferencesStore {
  public:
    static constexpr const char* kValuePrefix = "tessel/v/";
    static constexpr const char* kBackupPrefix = "tessel/bak/";
    static constexpr const char* kDamagedPrefix = "tessel/damaged/";

    LocalStorageStore();

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;

    bool available() const { return available_; }
    bool hasUnflushedChanges() const { return !dirty_.empty(); }
    // The localStorage names under which loading kept damaged items, in the order it met them.
    const std::vector<std::string>& setAside() const { return setAside_; }

    // The stored form of a value, and the value back from it (false when it is damaged, with the
    // reason in `why`).
    static std::string Encode(const std::string& value);
    static bool Decode(const std::string& stored, std::string& value, std::string& why);

  private:
    void Load();
    // Keeps a damaged item under a new name; false when it could not be moved.
    bool SetAside(const std::string& item, const std::string& key, const std::string& stored,
                  const std::string& why);
    bool WriteKey(const std::string& key, std::string& why);

    std::map<std::string, std::string> values_;
    std::set<std::string> dirty_;   // keys written or deleted since the last Flush
    std::set<std::string> pinned_;  // keys whose damaged item could not be moved: never written
    std::vector<std::string> setAside_;
    bool available_ = false;
};

}  // namespace platform::web
