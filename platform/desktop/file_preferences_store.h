// FilePreferencesStore: the desktop's preferences store, the in-memory front over one file of the
// player's data folder (PreferencesFile says how it is written and read back). Durable writes
// run on the store's writer thread, off the frame; Sync waits for them.
#pragma once

#include "platform/desktop/preferences_file.h"
#include "platform/preferences/buffered_preferences_store.h"

namespace platform::desktop {

class FilePreferencesStore final : public preferences::BufferedPreferencesStore {
  public:
    static constexpr const char* kFileName = PreferencesFile::kFileName;

    // Opens the store in `folder`, creating the folder with user-only permissions when missing.
    explicit FilePreferencesStore(std::filesystem::path folder,
                                  Writes writes = Writes::InBackground)
        : BufferedPreferencesStore(std::make_unique<PreferencesFile>(std::move(folder)), writes) {}

    const std::filesystem::path& filePath() const { return file().filePath(); }
    const std::filesystem::path& backupPath() const { return file().backupPath(); }
    // Damaged files set aside since the store opened, in the order it met them.
    const std::vector<std::filesystem::path>& setAside() const { return file().setAside(); }

  private:
    const PreferencesFile& file() const { return static_cast<const PreferencesFile&>(backEnd()); }
};

}  // namespace platform::desktop
