// The replays kept in the data folder: the newest 20 of the run's matches, and the best-scoring
// one, replaced only by a better score and set aside (never overwritten) when it is damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "app/replay_library.h"
#include "engine/core/log.h"
#include "engine/replay/replay.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tessel_app::ReplayLibrary;

// The frame count doubles as the identity of a match: the tests read it back from a loaded replay
// to tell which save it came from. The single checkpoint sits on the last frame.
engine::Replay Scoring(double score, int64_t frames) {
    engine::Replay r;
    r.frames = frames;
    r.summary = {{"score", score}};
    r.checkpoints.push_back({frames, 0x1234, {}});
    return r;
}

// The score goes in beside the writer callback, so the library can compare it with the best one
// without parsing the replay text.
void Keep(ReplayLibrary& library, const engine::Replay& r) {
    library.Save(r.SummaryValue("score"), [&](std::ostream& out) { r.Write(out); });
}

TEST(ReplayLibraryTest, KeepsTheNewestTwentyAndCopiesTheBestScoringOne) {
    test_support::TempDir dir;
    ReplayLibrary library(dir.path());
    const double scores[] = {5, 9, 3, 9, 12, 1};
    // The six scores repeat over 25 saves, so 12 comes up at i = 4, 10, 16 and 22, with 104, 110,
    // 116 and 122 frames.
    for (int i = 0; i < 25; ++i) Keep(library, Scoring(scores[i % 6], 100 + i));

    // Counts each file except the best one, which is kept on top of the twenty.
    int numbered = 0;
    for (const auto& entry : fs::directory_iterator(library.folder()))
        numbered += entry.path().filename().string() != ReplayLibrary::kBestName;
    EXPECT_EQ(numbered, ReplayLibrary::kKeptReplays);
    // File numbers start at 1 while i starts at 0, so save 25 has i = 24 and 124 frames.
    EXPECT_EQ(library.Newest().filename(), "000025.replay.json");
    EXPECT_EQ(engine::Replay::Load(library.Newest().string()).frames, 124);
    // The first 12 was the fifth match: a later equal score does not replace it.
    const engine::Replay best = engine::Replay::Load((library.folder() / ReplayLibrary::kBestName).string());
    EXPECT_EQ(best.SummaryValue("score"), 12);
    EXPECT_EQ(best.frames, 104);
    EXPECT_EQ(best.Json(), Scoring(12, 104).Json());
}

TEST(ReplayLibraryTest, ADamagedBestIsSetAsideAndTheNextMatchBecomesTheBest) {
    test_support::TempDir dir;
    // The text breaks off inside a key, as a half-written file would, so it cannot be parsed.
    dir.Write("replays/best.replay.json", "{\"format\": \"tessel-replay\", \"vers");
    engine::CapturingSink log;
    ReplayLibrary library(dir.path());
    Keep(library, Scoring(2, 50));
    EXPECT_TRUE(fs::exists(library.folder() / "best.replay.json.damaged"));
    EXPECT_EQ(engine::Replay::Load((library.folder() / ReplayLibrary::kBestName).string()).frames, 50);
}

TEST(ReplayLibraryTest, AnEarlierRunsBetterBestIsKept) {
    test_support::TempDir dir;
    {
        // The inner scope ends this library before the next one opens the same folder, so the 40
        // can only be known from the disk.
        ReplayLibrary earlier(dir.path());
        Keep(earlier, Scoring(40, 10));
    }
    ReplayLibrary library(dir.path());
    Keep(library, Scoring(30, 20));
    EXPECT_EQ(engine::Replay::Load((library.folder() / ReplayLibrary::kBestName).string()).frames, 10);
    // 41 beats the stored 40, which shows that a best from an earlier run can still be replaced.
    Keep(library, Scoring(41, 30));
    EXPECT_EQ(engine::Replay::Load((library.folder() / ReplayLibrary::kBestName).string()).frames, 30);
}

}  // namespace
