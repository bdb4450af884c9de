// The stores' in-memory front writing in the background: writes keep their order, a write still
// waiting is replaced by the newest, Sync waits for the last, and a failed write is reported on
// the owner's thread and tried again; saving again under known keys allocates nothing once warm.
#include "platform/preferences/buffered_preferences_store.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/core/log.h"
#include "support/alloc_counter.h"

using platform::preferences::BufferedPreferencesStore;
using platform::preferences::PreferenceValues;

namespace {
// Records every write; the first write waits until the test opens the gate.
struct GatedBackEnd final : platform::preferences::PreferencesBackEnd {
    PreferenceValues Load() override { return {}; }
    std::string Write(const PreferenceValues& values, const std::set<std::string>&) override {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        written.push_back(values.count("v") ? values.at("v") : "");
        return failWith;
    }
    bool Reject(const std::string&, const std::string&, PreferenceValues&) override {
        return false;
    }
    void WaitUntilStarted() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return started; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, open = false;
    std::string failWith;
    std::vector<std::string> written;
};
}  // namespace

TEST(BufferedPreferencesStore, BackgroundWritesKeepOrderAndOnlyTheNewestWaitingOneIsWritten) {
    auto owned = std::make_unique<GatedBackEnd>();
    GatedBackEnd& backEnd = *owned;
    BufferedPreferencesStore store(std::move(owned),
                                   BufferedPreferencesStore::Writes::InBackground);
    store.SetString("v", "1");
    EXPECT_TRUE(store.Flush());  // returns while the write is held
    backEnd.WaitUntilStarted();
    for (const char* v : {"2", "3", "4"}) {
        store.SetString("v", v);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(store.GetString("v"), "4");  // reads come from memory at once
    backEnd.Open();
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(backEnd.written, (std::vector<std::string>{"1", "4"}));
}

TEST(BufferedPreferencesStore, AFailedBackgroundWriteIsReportedAndTriedAgain) {
    auto owned = std::make_unique<GatedBackEnd>();
    GatedBackEnd& backEnd = *owned;
    backEnd.Open();
    backEnd.failWith = "the disk is full";
    BufferedPreferencesStore store(std::move(owned),
                                   BufferedPreferencesStore::Writes::InBackground);
    engine::CapturingSink log;
    store.SetString("v", "1");
    EXPECT_FALSE(store.Sync());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "the disk is full"), 1u);
    EXPECT_TRUE(store.hasUnflushedChanges());
    {
        std::lock_guard lock(backEnd.mutex);
        backEnd.failWith.clear();
    }
    EXPECT_TRUE(store.Sync());
    EXPECT_EQ(backEnd.written, (std::vector<std::string>{"1", "1"}));
    EXPECT_FALSE(store.hasUnflushedChanges());
}

TEST(BufferedPreferencesStore, SavingAgainUnderKnownKeysAllocatesNothingOnceWarm) {
    // Keeps nothing, so that only the store's own work is counted (on both threads).
    struct QuietBackEnd final : platform::preferences::PreferencesBackEnd {
        PreferenceValues Load() override { return {}; }
        std::string Write(const PreferenceValues&, const std::set<std::string>&) override {
            return {};
        }
        bool Reject(const std::string&, const std::string&, PreferenceValues&) override {
            return false;
        }
    };
    for (auto writes : {BufferedPreferencesStore::Writes::Inline,
                        BufferedPreferencesStore::Writes::InBackground}) {
        BufferedPreferencesStore store(std::make_unique<QuietBackEnd>(), writes);
        // Texts longer than a string holds in place, one key changed per save and each save
        // written before the next, as saves go in play (coalesced writes may still take a
        // buffer or a key's node more while they pile up).
        std::vector<std::string> texts;
        for (int n = 0; n < 7; ++n)
            texts.push_back(std::string(40 + n, static_cast<char>('a' + n)));
        const std::string keys[] = {"settings", "save"};
        auto save = [&](int n) {
            store.SetString(keys[n % 2], texts[n % 7]);
            EXPECT_TRUE(store.Flush());
            EXPECT_TRUE(store.Sync());
        };
        for (int n = 0; n < 16; ++n) save(n);
        const test_support::AllocationScope scope;
        for (int n = 0; n < 100; ++n) save(n);
        EXPECT_EQ(scope.Count(), 0u)
            << (writes == BufferedPreferencesStore::Writes::Inline ? "written inline"
                                                                   : "written in the background");
    }
}
