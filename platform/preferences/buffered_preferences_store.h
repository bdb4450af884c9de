// BufferedPreferencesStore: the preferences store's in-memory front, over a back end that keeps
// the values (the desktop's file, the browser's storage). Reads are served from memory; changes
// are marked and Flush hands them to the back end.
//
// Written inline, Flush writes before it returns (the browser, where storage is synchronous,
// and tests that must stay deterministic). Written in the background, Flush hands a copy of the
// values to one writer thread and returns at once: writes keep their order, a write still
// waiting is replaced by a newer one (only the last state matters), and Sync, or destroying the
// store, waits for the last. A failed write is reported on the owner's thread at the next Flush
// or Sync; its changes stay marked, so the next Flush tries again.
//
// Saving again under the same keys allocates nothing on the owner's thread once warm: the copy
// is assigned value by value into a kept buffer that the writer swaps with its own, and the
// nodes of the marked keys go round between the owner and the writer instead of being freed.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform.h"
#include "platform/preferences/preferences_back_end.h"

namespace platform::preferences {

class BufferedPreferencesStore : public engine::PreferencesStore {
  public:
    enum class Writes { Inline, InBackground };

    BufferedPreferencesStore(std::unique_ptr<PreferencesBackEnd> backEnd, Writes writes);
    ~BufferedPreferencesStore() override;

    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Flush() override;
    bool Sync() override;
    bool RejectDamaged(const std::string& key, const std::string& why) override;

    bool hasUnflushedChanges() const { return !changed_.empty(); }

  protected:
    const PreferencesBackEnd& backEnd() const { return *backEnd_; }

  private:
    // Logs the writer's failure, if any, and marks its changes again; false when there was one.
    bool TakeFailure();
    // Marks `key`, in a node of a key handed over before when there is one.
    void MarkChanged(const std::string& key);
    void WriterLoop();

    std::unique_ptr<PreferencesBackEnd> backEnd_;
    PreferenceValues values_;
    std::set<std::string> changed_;         // keys set or deleted since they were last handed over
    std::multiset<std::string> spareKeys_;  // nodes for marking keys again

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    PreferenceValues pending_;
    std::set<std::string> pendingChanged_, failedChanged_;
    std::multiset<std::string> writtenKeys_;  // the writer's marked keys, handed back
    std::string failure_;                     // why the last write failed; empty when it did not
    bool hasPending_ = false, writing_ = false, stopping_ = false;

    // The writer thread's own while it writes.
    PreferenceValues writingValues_;
    std::set<std::string> writingChanged_;
    std::thread writer_;
};

}  // namespace platform::preferences
