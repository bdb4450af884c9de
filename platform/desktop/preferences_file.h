// PreferencesFile: the desktop's preferences kept in one file of the player's data folder, the
// back end of FilePreferencesStore.
//
// Every write stores the whole set atomically and durably: a temporary file is written and
// synced, the current file is kept as the backup, the temporary file is renamed over the current
// one and the folder is synced. A crash at any point leaves either the old or the new file.
// The file is a JSON object of texts with a checksum member over the rest, so a flipped byte
// anywhere, even in a key, shows; a file without one (written by an older build) is read as it
// is and gets one at the next write.
//
// Loading never loses a copy: a missing file is an empty store; a file that cannot be read, or
// whose checksum does not hold, is renamed aside (kept, with a warning naming it) and the backup
// is used when it reads; a file larger than kMaxFileBytes counts as damaged. Temporary files
// left by an interrupted save are cleared at start; a folder that cannot be read is a warning,
// and then nothing is written into it. A copy whose values the game cannot read is set aside the
// same way (Reject). The backup is replaced only by a good write, never by defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/preferences/preferences_back_end.h"

namespace platform::desktop {

class PreferencesFile final : public preferences::PreferencesBackEnd {
  public:
    static constexpr const char* kFileName = "preferences.json";
    // The member holding the checksum of the rest of the file.
    static constexpr const char* kChecksumKey = "tessel.checksum";
    // A larger file is not read: it is set aside as damaged (a save document is a few hundred
    // bytes).
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    explicit PreferencesFile(std::filesystem::path folder);

    preferences::PreferenceValues Load() override;
    std::string Write(const preferences::PreferenceValues& values,
                      const std::set<std::string>& changed) override;
    bool Reject(const std::string& key, const std::string& why,
                preferences::PreferenceValues& values) override;

    const std::filesystem::path& filePath() const { return file_; }
    const std::filesystem::path& backupPath() const { return backup_; }
    const std::vector<std::filesystem::path>& setAside() const { return setAside_; }

  private:
    enum class ReadResult { Missing, Ok, Damaged, Unreadable };
    // Which copy the values in memory came from.
    enum class Source { None, Main, Backup };
    ReadResult ReadFile(const std::filesystem::path& path, preferences::PreferenceValues& out,
                        std::string& why) const;
    // The backup's values, or none (with a warning when a copy was damaged).
    preferences::PreferenceValues LoadBackup(bool mainWasDamaged);
    void SetAside(const std::filesystem::path& path, const std::string& why);
    // No values, and no writes, when the folder cannot be read (`why`).
    preferences::PreferenceValues Unreadable(const std::string& why);
    // Moves leftovers of an interrupted save out of the way.
    void ClearStrays();
    bool WriteDurably(const std::string& text, std::string& why);
    bool KeepBackup(std::string& why);

    std::filesystem::path folder_, file_, backup_, temp_;
    std::vector<std::filesystem::path> setAside_;
    std::string unwritable_;  // why writes are refused; empty when they are allowed
    Source source_ = Source::None;
};

}  // namespace platform::desktop
