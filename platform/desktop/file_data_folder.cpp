#include "platform/desktop/file_data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/errors.h"

namespace platform::desktop {

std::filesystem::path ResolveDataFolder(const std::string& overrideDir) {
    return ResolveDataFolder(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path ResolveDataFolder(const std::string& overrideDir, const char* xdgDataHome,
                                        const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "tessel";
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "tessel";
    throw engine::InvalidOperationError(
        "no data folder: HOME and XDG_DATA_HOME are not set; pass --data-dir DIR");
}

bool CreateUserFolder(const std::filesystem::path& folder, std::string& why) {
    std::error_code ec;
    if (folder.has_parent_path() && !folder.parent_path().empty()) {
        std::filesystem::create_directories(folder.parent_path(), ec);
        if (ec) {
            why = "cannot create " + folder.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        why = folder.string() + " exists but is not a folder";
        return false;
    }
    return true;
}

}  // namespace platform::desktop
