// Where the desktop game keeps the player's files: the folder given on the command line
// (--data-dir), else $XDG_DATA_HOME/tessel, else ~/.local/share/tessel.
#pragma once

#include <filesystem>
#include <string>

namespace platform::desktop {

// The data folder from the override and the environment. A relative XDG_DATA_HOME is ignored, as
// the XDG base directory rules say. Throws InvalidOperationError when neither an override, an
// absolute XDG_DATA_HOME nor HOME is available.
std::filesystem::path ResolveDataFolder(const std::string& overrideDir = {});
// The same rule with the environment given explicitly (null for an unset variable).
std::filesystem::path ResolveDataFolder(const std::string& overrideDir, const char* xdgDataHome,
                                        const char* home);

// "<what> <path>: <the system's reason>" for the call that just failed and set errno.
std::string Errno(const char* what, const std::filesystem::path& path);

// Creates the folder (and any missing parents) with user-only permissions on the folder itself.
// False, with `why` filled, when it cannot be made or exists as something other than a folder.
bool CreateUserFolder(const std::filesystem::path& folder, std::string& why);

// Writes `text` to a new file at `path` (mode 0600) and syncs it to disk; false with `why`.
bool WriteSynced(const std::filesystem::path& path, const std::string& text, std::string& why);
// Flushes a folder's entries (a rename in it) to disk.
bool SyncFolder(const std::filesystem::path& folder, std::string& why);
// Replaces `path` with `text` in one step: a synced temporary file renamed over it, then the
// folder synced. A crash leaves the old file or the new one, never a part.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& why);
// The same step for a temporary file written already: syncs `temp`, renames it over `path` and
// syncs the folder; removes `temp` when that fails.
bool ReplaceWith(const std::filesystem::path& path, const std::filesystem::path& temp, std::string& why);

}  // namespace platform::desktop
