// The game's start-up over the file preferences store: damaged files on disk never stop it,
// are kept, and the game starts from the backup or the default document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/scene_object.h"
#include "game/save/tessel_services.h"
#include "platform/desktop/file_preferences_store.h"

namespace fs = std::filesystem;
using platform::desktop::FilePreferencesStore;

namespace {
struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tessel-startup-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    void Put(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::size_t Aside() const {
        std::size_t n = 0;
        for (auto& e : fs::directory_iterator(path))
            n += e.path().filename().string().find(".damaged-") != std::string::npos;
        return n;
    }
    fs::path path;
};

// A preferences file as the game writes it, holding one save document.
std::string PreferencesWith(int high, int coins) {
    std::string doc = "{\\\"HighScore\\\":" + std::to_string(high) +
                      ",\\\"Coins\\\":" + std::to_string(coins) + "}";
    return "{\"TesselSaveData\":\"" + doc + "\"}";
}
}  // namespace

TEST(FileSaveStartup, ProgressSurvivesRestartsOnDisk) {
    Folder folder;
    {
        savetest::TesselServices game(engine::DateTime(2026, 5, 3, 9, 0, 0),
                                      std::make_unique<FilePreferencesStore>(folder.path));
        game.Start();
        game.meta->GainCurrency(42);
        game.PlayMatch(7, 33.f);
    }
    savetest::TesselServices again(engine::DateTime(2026, 5, 3, 10, 0, 0),
                                   std::make_unique<FilePreferencesStore>(folder.path));
    again.Start();
    EXPECT_EQ(again.meta->Currency(), 42);
    EXPECT_EQ(again.meta->HighScore(), 33);
    EXPECT_EQ(again.quests->DailyQuest()->data().questOrbs, 7);
    EXPECT_EQ(again.log.Count(engine::LogLevel::Warning), 0u);
}

TEST(FileSaveStartup, DamagedFilesAreKeptAndTheBackupOrTheDefaultIsUsed) {
    const std::string good = PreferencesWith(57, 312);
    const struct {
        const char* name;
        std::string text;
    } damage[] = {
        {"truncated", good.substr(0, good.size() - 9)},
        {"random bytes", std::string("\x01\xfe\x7fPNG\x00\x99", 8)},
        {"valid JSON of the wrong shape", R"({"TesselSaveData": [57, 312]})"},
        {"empty file", ""},
    };
    for (const auto& d : damage) {
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(d.name) + (withBackup ? ", with backup" : ", no backup"));
            Folder folder;
            folder.Put("preferences.json", d.text);
            if (withBackup) folder.Put("preferences.json.bak", good);
            engine::CapturingSink log;  // the store reads its file before the game starts
            savetest::TesselServices game(engine::DateTime(2026, 5, 3, 9, 0, 0),
                                          std::make_unique<FilePreferencesStore>(folder.path));
            ASSERT_NO_THROW(game.Start());
            EXPECT_EQ(folder.Aside(), 1u);
            EXPECT_EQ(game.meta->Currency(), withBackup ? 312 : 0);
            EXPECT_EQ(game.meta->HighScore(), withBackup ? 57 : 0);
            EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "preferences.json"),
                      withBackup ? 2u : 1u);
            // What the game wrote is on disk for the next start.
            FilePreferencesStore reread(folder.path);
            EXPECT_EQ(reread.GetString("TesselSaveData"), game.Stored());
        }
    }
}
