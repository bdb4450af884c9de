/*
 * Finds and creates the player's data folder and replaces files in it in synced steps.
 * WriteFileAtomically writes a temporary file through WriteSynced and hands it to ReplaceWith,
 * which syncs it, renames it over the target and calls SyncFolder. Failed file operations return
 * false with the reason in why, while ResolveDataFolder throws when it finds no folder to use.
 */
#include "platform/desktop/file_data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/errors.h"

namespace platform::desktop {

// Reads errno when called, so it must come right after the failed call, before a close or unlink
// can change it.
std::string Errno(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

namespace {

// Writes all of `text` to `fd`, riding out short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if it takes 4 of 10, p moves on by 4 and left
        // becomes 6.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteSynced(const std::filesystem::path& path, const std::string& text, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = Errno("cannot create", path);
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) why = Errno("cannot write", path);
    if (ok && ::fsync(fd) != 0) {
        why = Errno("cannot sync", path);
        ok = false;
    }
    // The descriptor is closed whether or not the write worked, but a close error is reported only
    // if nothing failed earlier, so why keeps the first reason.
    if (::close(fd) != 0 && ok) {
        why = Errno("cannot close", path);
        ok = false;
    }
    return ok;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& why) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = Errno("cannot open", folder);
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) why = Errno("cannot sync", folder);
    ::close(fd);
    return ok;
}


std::filesystem::path ResolveDataFolder(const std::string& overrideDir) {
    return ResolveDataFolder(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path ResolveDataFolder(const std::string& overrideDir, const char* xdgDataHome,
                                        const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    // An empty or relative value falls through to HOME: with XDG_DATA_HOME set to "data" and HOME
    // to "/home/me" the result is /home/me/.local/share/tessel.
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
    // Parents get the default permissions; only the last folder is made with 0700, and one that
    // already exists keeps its mode. EEXIST is accepted because the check below tells a folder
    // from anything else.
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

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, std::string& why) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (!WriteSynced(temp, text, why)) {
        ::unlink(temp.c_str());
        return false;
    }
    return ReplaceWith(path, temp, why);
}

bool ReplaceWith(const std::filesystem::path& path, const std::filesystem::path& temp, std::string& why) {
    // fsync flushes the file's data whichever descriptor asks, a read-only one too.
    int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && ::fsync(fd) == 0;
    // The reason is built before close, which could change errno.
    if (!ok) why = Errno("cannot sync", temp);
    if (fd >= 0) ::close(fd);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        why = Errno("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has an empty parent, so the current folder is synced instead. The rename
    // has already happened here, so false means the new file is in place but its entry is not
    // known to have reached the disk.
    return SyncFolder(path.parent_path().empty() ? "." : path.parent_path(), why);
}

}  // namespace platform::desktop
