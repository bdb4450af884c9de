// The game's start-up over the file preferences store: damaged files on disk never stop it,
// are kept, and the game starts from the backup or the default document.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"
#include "platform/desktop/file_preferences_store.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using platform::desktop::FilePreferencesStore;
using test_support::TempDir;

namespace {
// How many damaged files were set aside in the folder.
std::size_t AsideIn(const fs::path& folder) {
    std::size_t n = 0;
    for (auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

// A preferences file as the game writes it, holding one save document.
std::string PreferencesWith(int high, int coins) {
    // The backslashes belong to the file, because the document sits inside a JSON string. For 57
    // and 312 the file reads {"TesselSaveData":"{\"HighScore\":57,\"Coins\":312}"}.
    std::string doc = "{\\\"HighScore\\\":" + std::to_string(high) +
                      ",\\\"Coins\\\":" + std::to_string(coins) + "}";
    return "{\"TesselSaveData\":\"" + doc + "\"}";
}
}  // namespace

TEST(FileSaveStartup, ProgressSurvivesRestartsOnDisk) {
    TempDir folder;
    {
        savetest::TesselServices game(engine::DateTime(2026, 5, 3, 9, 0, 0),
                                      std::make_unique<FilePreferencesStore>(folder.path()));
        game.Start();
        game.meta->GainCurrency(42);
        game.PlayMatch(7, 33.f);
    }
    savetest::TesselServices again(engine::DateTime(2026, 5, 3, 10, 0, 0),
                                   std::make_unique<FilePreferencesStore>(folder.path()));
    again.Start();
    EXPECT_EQ(again.meta->Currency(), 42);
    EXPECT_EQ(again.meta->HighScore(), 33);
    EXPECT_EQ(again.quests->DailyQuest()->data().questOrbs, 7);
    EXPECT_EQ(again.log.Count(engine::LogLevel::Warning), 0u);
}

// A preferences file as this build writes it (with its checksum), holding `document`.
std::string WrittenFile(const std::string& document) {
    TempDir scratch;
    {
        FilePreferencesStore store(scratch.path(), FilePreferencesStore::Writes::Inline);
        store.SetString("TesselSaveData", document);
        EXPECT_TRUE(store.Flush());
    }
    std::ifstream in(scratch.path() / "preferences.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Every kind of damage, to the file or to the save document inside it, starts the game, keeps
// the damaged copy aside, restores a good backup, and never writes defaults over a good backup.
TEST(FileSaveStartup, DamagedFilesAreKeptAndTheBackupOrTheDefaultIsUsed) {
    const std::string good = PreferencesWith(57, 312);
    const std::string written = WrittenFile(R"({"HighScore":57,"Coins":312})");
    const struct {
        const char* name;
        std::string text;
    } damage[] = {
        {"truncated", good.substr(0, good.size() - 9)},
        {"random bytes", std::string("\x01\xfe\x7fPNG\x00\x99", 8)},
        {"valid JSON of the wrong shape", R"({"TesselSaveData": [57, 312]})"},
        {"empty file", ""},
        {"a number beyond any range", R"({"TesselSaveData":"{\"HighScore\":1e999}"})"},
        {"a number beyond 64 bits", R"({"TesselSaveData":"{\"HighScore\":18446744073709551615}"})"},
        {"a negative balance", WrittenFile(R"({"HighScore":57,"Coins":-312})")},
        {"a wrong type inside the document", WrittenFile(R"({"HighScore":"x","Coins":312})")},
        {"a flipped byte in a member name", Replaced(written, "HighScore", "HighScorf")},
        {"a flipped byte in the outer key", Replaced(written, "TesselSaveData", "TesselSaveDatb")},
        {"a flipped digit", Replaced(written, "312", "313")},
        {"a 50 MB document", R"({"TesselSaveData":"{\"Coins\":1,\"junk\":\")" +
                                 std::string(50 << 20, 'x') + R"(\"}"})"},
    };
    for (const auto& d : damage) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(d.name) + (withBackup ? ", with backup" : ", no backup"));
            TempDir folder;
            folder.Write("preferences.json", d.text);
            if (withBackup) folder.Write("preferences.json.bak", good);
            engine::CapturingSink log;  // the store reads its file before the game starts
            std::string stored;
            {
                savetest::TesselServices game(engine::DateTime(2026, 5, 3, 9, 0, 0),
                                              std::make_unique<FilePreferencesStore>(folder.path()));
                ASSERT_NO_THROW(game.Start());
                EXPECT_EQ(AsideIn(folder.path()), 1u);
                EXPECT_EQ(game.meta->Currency(), withBackup ? 312 : 0);
                EXPECT_EQ(game.meta->HighScore(), withBackup ? 57 : 0);
                EXPECT_GE(log.CountContaining(engine::LogLevel::Warning, "preferences.json"), 1u);
                EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
                game.meta->GainCurrency(1);  // a later good save
                stored = game.Stored();
            }
            // What the game wrote is on disk for the next start; the backup holds the restored
            // progress, never the defaults.
            FilePreferencesStore reread(folder.path());
            EXPECT_EQ(reread.GetString("TesselSaveData"), stored);
            if (withBackup) {
                std::ifstream in(folder.path() / "preferences.json.bak", std::ios::binary);
                const std::string backup(std::istreambuf_iterator<char>(in), {});
                EXPECT_NE(backup.find(R"(\"Coins\":312)"), std::string::npos) << backup;
            }
        }
    }
}

// Leftovers of an interrupted save, even directories in the way, never stop saves.
TEST(FileSaveStartup, StrayTemporaryEntriesAreClearedAtStart) {
    for (const char* name : {"preferences.json.tmp", "preferences.json.bak.tmp"}) {
        for (bool directory : {false, true}) {
            SCOPED_TRACE(std::string(name) + (directory ? " (a directory)" : " (a file)"));
            TempDir folder;
            folder.Write("preferences.json", PreferencesWith(57, 312));
            if (directory)
                fs::create_directories(folder.path() / name / "inside");
            else
                folder.Write(name, "half a write");
            engine::CapturingSink log;
            {
                savetest::TesselServices game(engine::DateTime(2026, 5, 3, 9, 0, 0),
                                              std::make_unique<FilePreferencesStore>(folder.path()));
                game.Start();
                game.meta->GainCurrency(1);
                EXPECT_EQ(game.meta->Currency(), 313);
            }
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.lines()[0].text;
            EXPECT_EQ(FilePreferencesStore(folder.path())
                          .GetString("TesselSaveData")
                          ->find("\"Coins\":313"),
                      std::string(R"({"HighScore":57,)").size());
        }
    }
}
