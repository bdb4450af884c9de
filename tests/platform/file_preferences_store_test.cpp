// The file preferences store: round trips, damaged and missing files, failed writes, and crash
// safety under a writer that is killed at random points.
#include "platform/desktop/file_preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "platform/desktop/file_data_folder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using engine::CapturingSink;
using engine::LogLevel;
using platform::desktop::FilePreferencesStore;
using test_support::TempDir;

namespace {

// Reads in binary so that damaged contents compare byte for byte. A file that cannot be opened
// gives an empty string, not a failure.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::perms Perms(const fs::path& p) {
    // The mask drops the set-id and sticky bits, leaving the user, group and other bits to compare
    // exactly.
    return fs::status(p).permissions() & fs::perms::all;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            out.push_back(e.path());
    // Directory iteration has no defined order, so the sort gives the callers a stable list to
    // index and compare.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(FilePreferencesStore, KeepsValuesAcrossRestartsWithUserOnlyPermissions) {
    TempDir tmp;
    const fs::path folder = tmp.path() / "nested" / "tessel";
    {
        FilePreferencesStore store(folder);
        EXPECT_FALSE(store.HasKey("TesselSaveData"));
        store.SetString("TesselSaveData", R"({"HighScore":5})");
        store.SetString("other", "a \"quoted\"\nline");
        EXPECT_TRUE(store.Sync());
        store.SetString("TesselSaveData", R"({"HighScore":6})");
        store.DeleteKey("other");
        EXPECT_TRUE(store.Sync());
    }
    EXPECT_EQ(Perms(folder), fs::perms::owner_all);
    EXPECT_EQ(Perms(folder / FilePreferencesStore::kFileName),
              fs::perms::owner_read | fs::perms::owner_write);

    FilePreferencesStore again(folder);
    EXPECT_EQ(again.GetString("TesselSaveData"), R"({"HighScore":6})");
    EXPECT_FALSE(again.HasKey("other"));
    EXPECT_FALSE(again.GetString("other").has_value());
    // The backup is the previous good file.
    EXPECT_NE(ReadText(again.backupPath()).find("quoted"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "preferences.json.tmp"));
}

TEST(FilePreferencesStore, MissingFileIsAnEmptyStoreWithoutWarnings) {
    TempDir tmp;
    CapturingSink log;
    FilePreferencesStore store(tmp.path());
    EXPECT_FALSE(store.HasKey("TesselSaveData"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store.Sync());  // nothing changed: nothing to write
    EXPECT_FALSE(fs::exists(store.filePath()));
}

// Every kind of damage is kept aside untouched, named in a warning, and the backup is used.
TEST(FilePreferencesStore, DamagedFileIsKeptAsideAndTheBackupIsUsed) {
    const std::string good = R"({"TesselSaveData":"{\"HighScore\":57}"})";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"random bytes", std::string("\x9f\x00\xff\x13garbage\x80", 13)},
        {"valid JSON of the wrong shape", R"(["TesselSaveData", 57])"},
        {"a value that is not a text", R"({"TesselSaveData":{"HighScore":57}})"},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        tmp.Write("preferences.json", c.text);
        tmp.Write("preferences.json.bak", good);
        CapturingSink log;
        FilePreferencesStore store(tmp.path());

        EXPECT_EQ(store.GetString("TesselSaveData"), R"({"HighScore":57})");
        auto aside = AsideFiles(tmp.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(aside[0]), c.text);
        EXPECT_EQ(store.setAside(), aside);
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, aside[0].string()), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // The restored values are back in place, so the next start reads them without help.
        fs::remove(store.backupPath());
        EXPECT_EQ(FilePreferencesStore(tmp.path()).GetString("TesselSaveData"),
                  R"({"HighScore":57})");
    }
}

TEST(FilePreferencesStore, WithNoReadableCopyStartsEmptyAndKeepsBothFiles) {
    TempDir tmp;
    tmp.Write("preferences.json", "{\"a\":");
    tmp.Write("preferences.json.bak", "[]");
    CapturingSink log;
    FilePreferencesStore store(tmp.path());
    EXPECT_FALSE(store.HasKey("a"));
    auto aside = AsideFiles(tmp.path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_TRUE(log.Contains("Preferences start from the defaults"));

    // Later writes never touch the damaged copies, and a second damage gets its own name.
    store.SetString("a", "1");
    ASSERT_TRUE(store.Sync());
    tmp.Write(FilePreferencesStore::kFileName, "not json");
    FilePreferencesStore third(tmp.path());
    EXPECT_EQ(AsideFiles(tmp.path()).size(), 3u);
    for (const auto& p : aside) EXPECT_TRUE(fs::exists(p));
}

TEST(FilePreferencesStore, MissingFileWithABackupUsesTheBackup) {
    TempDir tmp;
    tmp.Write("preferences.json.bak", R"({"k":"v"})");
    CapturingSink log;
    FilePreferencesStore store(tmp.path());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(log.Contains("restored from the backup"));
}

TEST(FilePreferencesStore, FailedWriteIsLoggedAndKeepsMemoryAndDiskIntact) {
    TempDir tmp;
    FilePreferencesStore store(tmp.path());
    store.SetString("k", "old");
    ASSERT_TRUE(store.Sync());

    // The temporary file's place is taken, so the write cannot start.
    fs::create_directory(tmp.path() / "preferences.json.tmp");
    CapturingSink log;
    store.SetString("k", "new");
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Could not save preferences"), 1u);
    EXPECT_EQ(store.GetString("k"), "new");
    EXPECT_TRUE(store.hasUnflushedChanges());
    EXPECT_EQ(FilePreferencesStore(tmp.path()).GetString("k"), "old");

    // Once the obstacle is gone, the next flush writes what memory holds.
    fs::remove(tmp.path() / "preferences.json.tmp");
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(FilePreferencesStore(tmp.path()).GetString("k"), "new");
}

// A full disk is played by a file size limit in a child process: the write fails part way.
TEST(FilePreferencesStore, FullDiskLeavesTheOldFile) {
    TempDir tmp;
    {
        FilePreferencesStore store(tmp.path());
        store.SetString("k", "old");
        ASSERT_TRUE(store.Sync());
    }
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FilePreferencesStore store(tmp.path());
        store.SetString("k", std::string(100000, 'x'));
        bool flushed = store.Sync();
        bool kept = store.GetString("k")->size() == 100000;
        ::_exit(!flushed && kept ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    CapturingSink log;
    EXPECT_EQ(FilePreferencesStore(tmp.path()).GetString("k"), "old");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(tmp.path() / "preferences.json.tmp"));
}

TEST(FilePreferencesStore, FolderThatCannotBeMadeKeepsValuesInMemory) {
    TempDir tmp;
    tmp.Write("file", "x");
    CapturingSink log;
    FilePreferencesStore store(tmp.path() / "file" / "tessel");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

namespace {
// A document whose every byte depends on its version, so a torn or mixed file cannot pass.
std::string Document(long version) {
    std::string doc = "{\"version\":" + std::to_string(version) + ",\"body\":\"";
    // Seeding with the version makes the body reproducible: the parent can rebuild the text for
    // any version the child stored and compare it in full, without receiving it.
    std::mt19937 gen(static_cast<unsigned>(version));
    for (int i = 0; i < 20000; ++i) doc.push_back(static_cast<char>('a' + gen() % 26));
    return doc + "\"}";
}
}  // namespace

// A child writes new versions in a loop and reports each completed flush through a pipe; it is
// killed at a random moment, and the store must then read back exactly the last reported version
// or the one being written, never anything else.
TEST(FilePreferencesStore, KilledWriterLeavesTheOldOrTheNewDocument) {
    TempDir tmp;
    std::mt19937 rng(20260101);
    long lastSeen = 0;
    for (int round = 0; round < 120; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            FilePreferencesStore store(tmp.path());
            long v = store.HasKey("version") ? std::stol(*store.GetString("version")) : 0;
            for (;;) {
                ++v;
                store.SetString("doc", Document(v));
                store.SetString("version", std::to_string(v));
                if (!store.Sync()) ::_exit(2);
                if (::write(fds[1], &v, sizeof v) != sizeof v) ::_exit(3);
            }
        }
        ::close(fds[1]);
        // Wait for the first completed write half the time, so kills also land in the very first.
        if (round % 2 == 0) {
            long first = 0;
            ASSERT_EQ(::read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
            lastSeen = first;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        long v = 0;
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastSeen = v;
        ::close(fds[0]);

        CapturingSink log;
        FilePreferencesStore store(tmp.path());
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0].text;
        if (!store.HasKey("version")) {
            ASSERT_EQ(lastSeen, 0) << "round " << round;
            continue;
        }
        long stored = std::stol(*store.GetString("version"));
        ASSERT_TRUE(stored == lastSeen || stored == lastSeen + 1)
            << "round " << round << ": stored " << stored << ", last reported " << lastSeen;
        ASSERT_EQ(store.GetString("doc"), Document(stored)) << "round " << round;
        lastSeen = stored;
    }
    // Every even round waits for one completed write, so at least 60 versions were written and
    // read back; on a loaded machine the odd rounds may add none.
    EXPECT_GE(lastSeen, 60);
}

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
    using platform::desktop::ResolveDataFolder;
    EXPECT_EQ(ResolveDataFolder("/d", "/x", "/h"), fs::path("/d"));
    EXPECT_EQ(ResolveDataFolder("", "/x", "/h"), fs::path("/x/tessel"));
    EXPECT_EQ(ResolveDataFolder("", "relative", "/h"), fs::path("/h/.local/share/tessel"));
    EXPECT_EQ(ResolveDataFolder("", nullptr, "/h"), fs::path("/h/.local/share/tessel"));
    EXPECT_THROW(ResolveDataFolder("", nullptr, nullptr), engine::InvalidOperationError);
}
