/*
 * Checks that synthesized clips are kept on disk under a hash of their recipe and read back on the
 * next start. A test writes recipes into a temporary folder, loads a clip and calls data() with
 * the cache, which reads the stored samples or renders and stores them. The same call without a
 * cache gives the reference samples to compare with. Since each load goes through a new database,
 * the tests see what a restarted game would see.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_cache.h"
#include "engine/core/log.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

const char* kBeep = R"({ "layers": [ { "wave": "square", "frequency": 660, "decay": 0.05 } ] })";
// The changed-recipe test swaps the first "E5" in this text for another note, so the pattern has
// to keep one.
const char* kSong = R"({ "tempo": 120,
    "instruments": [ { "name": "lead", "decay": 0.1, "sustain": 0.5 } ],
    "layers": [ { "name": "a", "tracks": [ { "instrument": "lead", "pattern": "C5 . E5 ." } ] } ] })";

// Assets and a cache folder; each Load reads the files anew, as a new start of the game would.
struct CacheFixture {
    // The folders are declared before the cache because members are initialized in that order and
    // the cache's path is built from data.path().
    test_support::TempDir assets, data;
    ClipCache cache{data.path() / "sound-cache"};

    CacheFixture() {
        assets.Write("beep.json", kBeep);
        assets.Write("song.json", kSong);
        // This clip takes its sound from a layer of song.json, so its recipe spans two files.
        assets.Write("layer.json", R"({ "song": "asset:song.json", "layer": "a" })");
    }
    std::shared_ptr<AudioClip> Load(const std::string& path) {
        // A new database has loaded nothing yet, so it has to read the files again. The earlier
        // ones stay in the list until the fixture ends.
        databases.push_back(std::make_unique<AssetDatabase>(assets.path()));
        return databases.back()->Load<AudioClip>(path);
    }
    // The clip's samples as synthesized with no cache at all.
    std::vector<float> Synthesized(const std::string& path) {
        auto d = Load(path)->data();
        return {d.begin(), d.end()};
    }
    std::vector<std::unique_ptr<AssetDatabase>> databases;
};

// std::span has no operator==, so samples are copied into a vector for EXPECT_EQ.
std::vector<float> Copy(std::span<const float> s) {
    return {s.begin(), s.end()};
}

// Flips a bit of the byte at `at`.
void Flip(const std::filesystem::path& file, std::streamoff at) {
    // Opening for both reading and writing keeps the file's content; output alone would empty it.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekg(at);
    char c = 0;
    io.get(c);
    // Reading moved the position on by one and a file stream shares it between reading and
    // writing. For byte 9 it now stands at 10 and has to go back.
    io.seekp(at);
    io.put(static_cast<char>(c ^ 0x40));
}

}  // namespace

TEST(ClipCacheTest, AStoredClipIsReadBackInsteadOfSynthesized) {
    CacheFixture f;
    for (const char* path : {"beep.json", "layer.json"}) {
        const std::vector<float> synthesized = f.Synthesized(path);
        auto first = f.Load(path);
        EXPECT_EQ(Copy(first->data(&f.cache)), synthesized) << path;
        const auto file = f.cache.FileFor(first->recipeHash());
        ASSERT_TRUE(std::filesystem::exists(file)) << path;

        // What the file holds is what the next start plays: samples stored under the same
        // recipe, however they sound, prove the synthesis was skipped.
        std::vector<float> marked(synthesized.size(), 0.25f);
        // The marked samples keep the clip's length, since a file of another length is ignored.
        f.cache.Store(first->recipeHash(), marked);
        EXPECT_EQ(Copy(f.Load(path)->data(&f.cache)), marked) << path;
    }
}

TEST(ClipCacheTest, AChangedRecipeIsSynthesizedAgainUnderItsOwnFile) {
    CacheFixture f;
    auto beep = f.Load("beep.json");
    auto layer = f.Load("layer.json");
    // Both old results are in the cache before the recipes change, so a stale one could be picked
    // up by mistake.
    beep->data(&f.cache);
    layer->data(&f.cache);
    const uint64_t beepKey = beep->recipeHash(), layerKey = layer->recipeHash();
    EXPECT_NE(beepKey, layerKey);
    // Loaded again unchanged, the recipes hash the same.
    EXPECT_EQ(f.Load("beep.json")->recipeHash(), beepKey);

    // A changed pitch, and a changed note in the song a music layer comes from.
    f.assets.Write("beep.json", R"({ "layers": [ { "wave": "square", "frequency": 440, "decay": 0.05 } ] })");
    // Only the song changes here, "C5 . E5 ." becoming "C5 . G5 ."; layer.json stays as it was, so
    // its hash has to take in the song's content.
    f.assets.Write("song.json", std::string(kSong).replace(std::string(kSong).find("E5"), 2, "G5"));
    for (const char* path : {"beep.json", "layer.json"}) {
        const std::vector<float> synthesized = f.Synthesized(path);
        auto changed = f.Load(path);
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        EXPECT_NE(changed->recipeHash(), path == std::string("beep.json") ? beepKey : layerKey);
        EXPECT_EQ(Copy(changed->data(&f.cache)), synthesized) << path;
        EXPECT_TRUE(std::filesystem::exists(f.cache.FileFor(changed->recipeHash()))) << path;
    }
}

TEST(ClipCacheTest, ADamagedFileIsIgnoredAndWrittenAgain) {
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path& file);
    };
    const Damage damages[] = {
        {"empty", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::trunc); }},
        {"cut short",
         [](const std::filesystem::path& p) {
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 4);
         }},
        {"longer", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::app) << "xxxx"; }},
        {"a sample changed",
         [](const std::filesystem::path& p) {
             // The file keeps its length, so a size check alone could not notice this damage.
             Flip(p, static_cast<std::streamoff>(std::filesystem::file_size(p)) - 2);
         }},
        {"another header", [](const std::filesystem::path& p) { Flip(p, 0); }},
        {"another recipe's", [](const std::filesystem::path& p) { Flip(p, 9); }},
        {"a folder", [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         }},
    };
    for (const Damage& d : damages) {
        CacheFixture f;
        // A sink for each round keeps the warning counts of one kind of damage apart from the
        // next.
        CapturingSink log;
        const std::vector<float> synthesized = f.Synthesized("beep.json");
        auto clip = f.Load("beep.json");
        clip->data(&f.cache);
        const auto file = f.cache.FileFor(clip->recipeHash());
        d.apply(file);

        EXPECT_EQ(Copy(f.Load("beep.json")->data(&f.cache)), synthesized) << d.what;
        std::vector<float> stored;
        if (std::string(d.what) == "a folder") {
            // Nothing can be written over a folder: the clip still plays, with one warning.
            EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Cannot keep synthesized sounds"), 1u);
            // The failed write must not leave its temporary file behind, whose name ends in the
            // process id.
            EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp" + std::to_string(::getpid())));
            continue;
        }
        // Reading through the cache itself shows that the call above replaced the damaged file,
        // not just played around it.
        EXPECT_TRUE(f.cache.Load(clip->recipeHash(), synthesized.size(), stored)) << d.what;
        EXPECT_EQ(stored, synthesized) << d.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << d.what;
    }
}
