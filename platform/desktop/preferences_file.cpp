/*
 * Loads and saves the whole set of preferences as one JSON file with a checksum, keeping the
 * previous file as a backup. Load tries the main file and then, through LoadBackup, the backup;
 * Write replaces the main file through WriteDurably. source_ records which copy the current values
 * came from, and Reject uses it to fall back from main to backup to nothing. When the folder
 * cannot be used or a damaged file cannot be moved, unwritable_ is set and Write returns it
 * without touching the disk.
 */
#include "platform/desktop/preferences_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/desktop/file_data_folder.h"
#include "platform/preferences/text_checksum.h"

namespace platform::desktop {
namespace {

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
    // The stamp has steps of one second, so a second file set aside from the same path within that
    // second gets "-2".
    for (int i = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++i)
        candidate = base + "-" + std::to_string(i);
    return candidate;
}

}  // namespace

PreferencesFile::PreferencesFile(std::filesystem::path folder)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      backup_(folder_ / (std::string(kFileName) + ".bak")),
      temp_(folder_ / (std::string(kFileName) + ".tmp")) {}

// Missing and Damaged let Load go on to the backup. Unreadable, given only when the path cannot be
// inspected, stops loading instead, so files that may be fine are left where they are.
PreferencesFile::ReadResult PreferencesFile::ReadFile(const std::filesystem::path& path,
                                                      preferences::PreferenceValues& out,
                                                      std::string& why) const {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        why = "cannot inspect " + path.string() + ": " + ec.message();
        return ReadResult::Unreadable;
    }
    if (!std::filesystem::exists(status)) return ReadResult::Missing;
    // The size is checked before reading, so an oversized file is not pulled into memory. The
    // shift turns bytes into whole megabytes: 4194304 >> 20 is 4.
    if (std::filesystem::is_regular_file(status) &&
        std::filesystem::file_size(path, ec) > kMaxFileBytes) {
        why = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return ReadResult::Damaged;
    }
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
    // Files written before the checksum was kept have none and are read as they are.
    auto sum = doc.find(kChecksumKey);
    if (sum != doc.end()) {
        // The checksum was taken over the object without its own key, so the entry is copied out,
        // because erase destroys it, and removed before dumping again. nlohmann::json keeps object
        // keys sorted, so the same texts dump in the same order as when they were written.
        // Removing it also keeps the checksum out of the preferences.
        const nlohmann::json stored = *sum;
        doc.erase(sum);
        if (!stored.is_string() ||
            stored.get<std::string>() != preferences::TextChecksumHex(doc.dump())) {
            why = "its checksum does not match (the file was cut short or changed)";
            return ReadResult::Damaged;
        }
    }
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

// Renames rather than deletes, so the content stays on disk. A failed rename sets unwritable_,
// which blocks later saves, since a save would replace the file.
void PreferencesFile::SetAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = AsideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        // It stays where it is, and nothing may be written over it.
        unwritable_ = "the damaged file " + path.string() + " could not be moved aside";
        engine::Log::Warning(
            "Preferences file {0} is damaged ({1}) and could not be moved aside: {2}",
            path.string(), why, std::strerror(errno));
        return;
    }
    setAside_.push_back(aside);
    engine::Log::Warning("Preferences file {0} is damaged ({1}); kept it as {2}", path.string(),
                         why, aside.string());
}

preferences::PreferenceValues PreferencesFile::Load() {
    std::string why;
    if (!CreateUserFolder(folder_, why)) {
        unwritable_ = why;
        engine::Log::Error("Preferences are kept in memory only: {0}", why);
        return {};
    }
    // Done before LoadBackup, which may write and needs the temporary names free.
    ClearStrays();
    preferences::PreferenceValues loaded;
    ReadResult main = ReadFile(file_, loaded, why);
    if (main == ReadResult::Unreadable) return Unreadable(why);
    if (main == ReadResult::Ok) {
        source_ = Source::Main;
        return loaded;
    }
    if (main == ReadResult::Damaged) SetAside(file_, why);
    return LoadBackup(main == ReadResult::Damaged);
}

// Also used by Reject after the main file is set aside. mainWasDamaged only decides whether an
// empty outcome is logged: two missing files pass silently.
preferences::PreferenceValues PreferencesFile::LoadBackup(bool mainWasDamaged) {
    std::string why;
    preferences::PreferenceValues loaded;
    ReadResult backup = ReadFile(backup_, loaded, why);
    if (backup == ReadResult::Unreadable) return Unreadable(why);
    if (backup == ReadResult::Ok) {
        engine::Log::Warning("Preferences restored from the backup {0}", backup_.string());
        // Put the restored values back in place at once, so the next start reads them too; the
        // backup stays as it is.
        if (const std::string failed = Write(loaded, {}); !failed.empty())
            engine::Log::Error("Could not save preferences: {0}", failed);
        // Set after Write, which marks the source as Main on success; Reject must still see that
        // the values came from the backup.
        source_ = Source::Backup;
        return loaded;
    }
    source_ = Source::None;
    if (backup == ReadResult::Damaged) SetAside(backup_, why);
    if (mainWasDamaged || backup == ReadResult::Damaged)
        engine::Log::Warning("Preferences start from the defaults: no readable copy in {0}",
                             folder_.string());
    return {};
}

preferences::PreferenceValues PreferencesFile::Unreadable(const std::string& why) {
    unwritable_ = why;
    source_ = Source::None;
    engine::Log::Warning(
        "Preferences start from the defaults and are not saved: the data folder cannot be read "
        "({0})",
        why);
    return {};
}

// Temporary names belong to a save under way; at start none is, so what is there is left over
// from an interrupted one (its file was never renamed into place) or is in the way.
void PreferencesFile::ClearStrays() {
    for (const std::filesystem::path& stray :
         {temp_, std::filesystem::path(backup_.string() + ".tmp")}) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(stray, ec);
        if (!std::filesystem::exists(status)) continue;
        // A regular file is deleted; a folder, a link or a file that resists deletion is renamed
        // aside. One that cannot be moved is only logged, and loading goes on.
        if (std::filesystem::is_regular_file(status) && ::unlink(stray.c_str()) == 0) continue;
        const std::filesystem::path aside = AsideName(stray);
        if (::rename(stray.c_str(), aside.c_str()) == 0)
            engine::Log::Warning("{0} was in the way of saves; moved it to {1}", stray.string(),
                                 aside.string());
        else
            engine::Log::Warning("{0} is in the way of saves and could not be moved: {1}",
                                 stray.string(), std::strerror(errno));
    }
}

// Replaces values after one of them proved unusable. Those of the main file give way to the
// backup's, and those of the backup to an empty set, so two rejections in a row with no new save
// between them end with no values. The result says whether the replacement holds key: false, for
// instance, when the backup lacks it.
bool PreferencesFile::Reject(const std::string& key, const std::string& why,
                             preferences::PreferenceValues& values) {
    const std::string reason = "the value of \"" + key + "\" cannot be read: " + why;
    if (source_ == Source::Main) {
        SetAside(file_, reason);
        values = LoadBackup(true);
    } else {
        if (source_ == Source::Backup) {
            SetAside(backup_, reason);
            ::unlink(file_.c_str());  // the copy of the backup that loading put in place
        }
        source_ = Source::None;
        values.clear();
        engine::Log::Warning("Preferences start from the defaults: no readable copy in {0}",
                             folder_.string());
    }
    return values.count(key) != 0;
}

// Returns an empty string on success, otherwise the reason. The whole set is rewritten each time,
// so the second argument is not used.
std::string PreferencesFile::Write(const preferences::PreferenceValues& values,
                                   const std::set<std::string>&) {
    if (!unwritable_.empty()) return unwritable_;
    std::string text;
    try {
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [key, value] : values) doc[key] = value;
        // The right side is evaluated first, so the checksum covers the document before its own
        // key is added, matching what ReadFile computes again.
        doc[kChecksumKey] = preferences::TextChecksumHex(doc.dump());
        text = doc.dump();
    } catch (const nlohmann::json::exception& e) {
        // dump throws on text that is not valid UTF-8. Nothing has been written by then, so the
        // files on disk are unchanged.
        return std::string("a value is not UTF-8 text (") + e.what() + ")";
    }
    std::string why;
    if (!WriteDurably(text, why)) return why;
    // From now on the file holds what the game wrote: a later rejection sets it aside first.
    source_ = Source::Main;
    return {};
}

// The current file becomes the backup without a moment in which neither exists: a hard link to
// it replaces the backup in one rename. Where links are not supported it is copied instead.
bool PreferencesFile::KeepBackup(std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return true;
    const std::filesystem::path linkTemp = backup_.string() + ".tmp";
    ::unlink(linkTemp.c_str());
    // A hard link shares the file's data, so nothing is copied, and renaming the new file over
    // file_ later leaves the backup's content untouched.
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

// If the program stops after KeepBackup but before the last rename, an existing main file and the
// backup both hold the old text, and the next Load clears temp_.
bool PreferencesFile::WriteDurably(const std::string& text, std::string& why) {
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
    // Both renames change entries of this one folder, so a single sync covers them.
    return SyncFolder(folder_, why);
}

}  // namespace platform::desktop
