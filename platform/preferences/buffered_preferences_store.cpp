#include "platform/preferences/buffered_preferences_store.h"

#include <algorithm>

#include "engine/core/log.h"

namespace platform::preferences {

namespace {
// Copies `from` into `to`. When both hold the same keys (a save writes its values again under
// known keys), each value is assigned into the string already there, keeping its memory.
void CopyValues(const PreferenceValues& from, PreferenceValues& to) {
    const bool sameKeys =
        from.size() == to.size() &&
        std::equal(from.begin(), from.end(), to.begin(),
                   [](const auto& a, const auto& b) { return a.first == b.first; });
    if (!sameKeys) {
        to = from;
        return;
    }
    auto out = to.begin();
    for (const auto& entry : from) (out++)->second = entry.second;
}
}  // namespace

BufferedPreferencesStore::BufferedPreferencesStore(std::unique_ptr<PreferencesBackEnd> backEnd,
                                                   Writes writes)
    : backEnd_(std::move(backEnd)), values_(backEnd_->Load()) {
    if (writes == Writes::InBackground) writer_ = std::thread([this] { WriterLoop(); });
}

BufferedPreferencesStore::~BufferedPreferencesStore() {
    if (!writer_.joinable()) return;
    Sync();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

std::optional<std::string> BufferedPreferencesStore::GetString(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void BufferedPreferencesStore::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    MarkChanged(key);
}

void BufferedPreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) MarkChanged(key);
}

void BufferedPreferencesStore::MarkChanged(const std::string& key) {
    if (changed_.count(key) != 0) return;
    if (spareKeys_.empty()) {
        changed_.insert(key);
        return;
    }
    auto node = spareKeys_.extract(spareKeys_.begin());
    node.value() = key;
    changed_.insert(std::move(node));
}

bool BufferedPreferencesStore::TakeFailure() {
    std::string why;
    {
        std::lock_guard lock(mutex_);
        if (failure_.empty()) return true;
        why = std::move(failure_);
        failure_.clear();
        changed_.merge(failedChanged_);
        spareKeys_.merge(failedChanged_);  // keys marked again since
    }
    engine::Log::Error("Could not save preferences: {0}", why);
    return false;
}

bool BufferedPreferencesStore::Flush() {
    if (!writer_.joinable()) {
        if (changed_.empty()) return true;
        const std::string why = backEnd_->Write(values_, changed_);
        if (!why.empty()) {
            engine::Log::Error("Could not save preferences: {0}", why);
            return false;
        }
        spareKeys_.merge(changed_);
        return true;
    }
    const bool ok = TakeFailure();
    if (changed_.empty()) return ok;
    {
        std::lock_guard lock(mutex_);
        CopyValues(values_, pending_);  // replaces a write still waiting: only the last matters
        hasPending_ = true;
        pendingChanged_.merge(changed_);
        spareKeys_.merge(writtenKeys_);
    }
    spareKeys_.merge(changed_);  // keys that were waiting already
    wake_.notify_one();
    return ok;
}

bool BufferedPreferencesStore::Sync() {
    if (!writer_.joinable()) return Flush();
    const bool before = TakeFailure();
    Flush();
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !hasPending_ && !writing_; });
    }
    return TakeFailure() && before;
}

bool BufferedPreferencesStore::RejectDamaged(const std::string& key, const std::string& why) {
    Sync();  // the back end sets files aside: no write may be under way
    const bool restored = backEnd_->Reject(key, why, values_);
    // What is in memory now is what the next write must store.
    if (restored) MarkChanged(key);
    return restored;
}

void BufferedPreferencesStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stopping_; });
        if (!hasPending_) return;
        // Swapped, not moved out: the next hand-over is assigned into the buffers left here.
        std::swap(pending_, writingValues_);
        pendingChanged_.swap(writingChanged_);  // writingChanged_ was emptied after the last write
        hasPending_ = false;
        writing_ = true;
        lock.unlock();
        std::string why = backEnd_->Write(writingValues_, writingChanged_);
        lock.lock();
        writing_ = false;
        if (!why.empty()) {
            failure_ = std::move(why);
            failedChanged_.merge(writingChanged_);
        } else if (!hasPending_) {
            failure_.clear();
            failedChanged_.clear();
        }
        writtenKeys_.merge(writingChanged_);
        if (!hasPending_) idle_.notify_all();
    }
}

}  // namespace platform::preferences
