// The preferences store kept in one file of the player's data folder. Every Flush writes the
// whole store atomically and durably: a temporary file is written and synced, the current file is
// kept as the backup, the temporary file is renamed over the current one and the folder is synced.
// A crash at any point leaves either the old or the new file, never a torn one.
//
// Loading never loses a document: a missing file is an empty store; a file that cannot be read or
// parsed is renamed aside (kept, with a warning naming it) and the backup is used when it reads,
// else the store starts empty. A failed write is logged as an error and leaves the values in
// memory as they were, so the game goes on and the next Flush tries again.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace platform::desktop {

class FilePreferencesStore final : public engine::PreferencesStore {
  public:
    static constexpr const char* kFileName = "preferences.json";

    // Opens the store in `folder`, creating the folder with user-only permissions when missing.
    explicit FilePreferencesStore(std::filesystem::path folder);

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;

    const std::filesystem::path& filePath() const { return file_; }
    const std::filesystem::path& backupPath() const { return backup_; }
    // Damaged files that loading renamed aside, in the order it met them.
    const std::vector<std::filesystem::path>& setAside() const { return setAside_; }
    bool hasUnflushedChanges() const { return dirty_; }

  private:
    enum class ReadResult { Missing, Ok, Damaged };
    void Load();
    ReadResult ReadFile(const std::filesystem::path& path, std::map<std::string, std::string>& out,
                        std::string& why) const;
    void SetAside(const std::filesystem::path& path, const std::string& why);
    bool WriteDurably(const std::string& text, std::string& why);
    bool KeepBackup(std::string& why);

    std::filesystem::path folder_, file_, backup_, temp_;
    std::map<std::string, std::string> values_;
    std::vector<std::filesystem::path> setAside_;
    std::string unwritable_;  // why writes are refused; empty when they are allowed
    bool dirty_ = false;
};

}  // namespace platform::desktop
