/*
 * Keeps string preferences in a map and saves them as one JSON object in the data folder. The
 * constructor creates the folder and loads the main file, or the backup when the main one is
 * missing or damaged. SetString and DeleteKey change only values_ and mark dirty_; Flush writes
 * the whole map through WriteDurably. Damaged files are renamed aside rather than overwritten, and
 * while unwritable_ holds a reason Flush refuses to write changes.
 */
#include "platform/desktop/file_preferences_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/desktop/file_data_folder.h"

namespace platform::desktop {
namespace {

std::string Errno(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Reads blocks of up to 8192 bytes until read returns 0, so a 10000-byte file may come as 8192 and
// 1808. When this returns false, out may hold part of the file.
bool ReadWhole(const std::filesystem::path& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = Errno("cannot open", path);
        return false;
    }
    out.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = Errno("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

// "preferences.json.damaged-20260501-093000", with "-2", "-3" ... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path.string() + ".damaged-" + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as a taken name; the
    // rename in SetAside would otherwise replace it.
    for (int i = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++i)
        candidate = base + "-" + std::to_string(i);
    return candidate;
}

}  // namespace

// The three paths are built from folder_, since the parameter has been moved from. They sit in one
// folder, so renames between them stay on one file system.
FilePreferencesStore::FilePreferencesStore(std::filesystem::path folder)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      backup_(folder_ / (std::string(kFileName) + ".bak")),
      temp_(folder_ / (std::string(kFileName) + ".tmp")) {
    std::string why;
    if (!CreateUserFolder(folder_, why)) {
        unwritable_ = why;
        engine::Log::Error("Preferences are kept in memory only: {0}", why);
        return;
    }
    Load();
}

std::optional<std::string> FilePreferencesStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferencesStore::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    // Setting an equal value leaves dirty_ alone, so it does not cause a write by itself.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    dirty_ = true;
}

void FilePreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

FilePreferencesStore::ReadResult FilePreferencesStore::ReadFile(
    const std::filesystem::path& path, std::map<std::string, std::string>& out,
    std::string& why) const {
    std::error_code ec;
    // A dangling link is not Missing: it exists here, fails to open and is reported as Damaged.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return ReadResult::Missing;
    std::string text;
    if (!ReadWhole(path, text, why)) return ReadResult::Damaged;
    if (text.empty()) {
        why = "the file is empty";
        return ReadResult::Damaged;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON";
        return ReadResult::Damaged;
    }
    if (!doc.is_object()) {
        why = std::string("expected an object of texts, found ") + doc.type_name();
        return ReadResult::Damaged;
    }
    // A value that is not a string rejects the whole file, but out may by then hold earlier
    // entries, so callers use it only on Ok.
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            why = "the value of \"" + it.key() + "\" is not a text";
            return ReadResult::Damaged;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return ReadResult::Ok;
}

void FilePreferencesStore::SetAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = AsideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        // It stays where it is, and nothing may be written over it.
        unwritable_ = "the damaged file " + path.string() + " could not be moved aside";
        engine::Log::Warning("Preferences file {0} is damaged ({1}) and could not be moved aside: {2}",
                     path.string(), why, std::strerror(errno));
        return;
    }
    setAside_.push_back(aside);
    engine::Log::Warning("Preferences file {0} is damaged ({1}); kept it as {2}", path.string(), why,
                 aside.string());
}

// Tries the main file, then the backup. With both missing, values_ stays empty and no warning is
// logged.
void FilePreferencesStore::Load() {
    std::string why;
    std::map<std::string, std::string> loaded;
    ReadResult main = ReadFile(file_, loaded, why);
    if (main == ReadResult::Ok) {
        values_ = std::move(loaded);
        return;
    }
    if (main == ReadResult::Damaged) SetAside(file_, why);

    ReadResult backup = ReadFile(backup_, loaded, why);
    if (backup == ReadResult::Ok) {
        values_ = std::move(loaded);
        engine::Log::Warning("Preferences restored from the backup {0}", backup_.string());
        // Put the restored values back in place at once, so the next start reads them too.
        dirty_ = true;
        // The main file is missing or moved aside here, so KeepBackup finds nothing to keep and
        // the good backup is not replaced. If moving it aside failed, unwritable_ makes this Flush
        // fail and the restored values stay in memory only.
        Flush();
        return;
    }
    if (backup == ReadResult::Damaged) SetAside(backup_, why);
    if (main == ReadResult::Damaged || backup == ReadResult::Damaged)
        engine::Log::Warning("Preferences start empty: no readable copy in {0}", folder_.string());
}

bool FilePreferencesStore::Flush() {
    if (!dirty_) return true;
    if (!unwritable_.empty()) {
        engine::Log::Error("Could not save preferences to {0}: {1}", file_.string(), unwritable_);
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    std::string why;
    if (!WriteDurably(doc.dump(), why)) {
        engine::Log::Error("Could not save preferences to {0}: {1}", file_.string(), why);
        // dirty_ stays set on failure, so the next Flush tries again.
        return false;
    }
    dirty_ = false;
    return true;
}

// The current file becomes the backup without a moment in which neither exists: a hard link to
// it replaces the backup in one rename. Where links are not supported it is copied instead.
bool FilePreferencesStore::KeepBackup(std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return true;
    // link fails when its new name exists, so a leftover under this name is removed first.
    const std::filesystem::path linkTemp = backup_.string() + ".tmp";
    ::unlink(linkTemp.c_str());
    if (::link(file_.c_str(), linkTemp.c_str()) != 0) {
        std::string text;
        if (!ReadWhole(file_, text, why) || !WriteSynced(linkTemp, text, why)) {
            ::unlink(linkTemp.c_str());
            return false;
        }
    }
    if (::rename(linkTemp.c_str(), backup_.c_str()) != 0) {
        why = Errno("cannot replace", backup_);
        ::unlink(linkTemp.c_str());
        return false;
    }
    return true;
}

// Order matters: the new text is synced under a temporary name, then the old file becomes the
// backup, then the new one takes its place. A failure before the last rename leaves the main file
// as it was.
bool FilePreferencesStore::WriteDurably(const std::string& text, std::string& why) {
    if (!WriteSynced(temp_, text, why)) {
        ::unlink(temp_.c_str());
        return false;
    }
    if (!KeepBackup(why)) {
        ::unlink(temp_.c_str());
        return false;
    }
    if (::rename(temp_.c_str(), file_.c_str()) != 0) {
        why = Errno("cannot replace", file_);
        ::unlink(temp_.c_str());
        return false;
    }
    // The renames are already done here; false keeps dirty_ set, so a later Flush writes
    // everything again.
    return SyncFolder(folder_, why);
}

}  // namespace platform::desktop
