#include "platform/preferences/buffered_preferences_store.h"

#include "engine/core/log.h"

namespace platform::preferences {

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
    changed_.insert(key);
}

void BufferedPreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) changed_.insert(key);
}

bool BufferedPreferencesStore::TakeFailure() {
    std::string why;
    {
        std::lock_guard lock(mutex_);
        if (failure_.empty()) return true;
        why = std::move(failure_);
        failure_.clear();
        changed_.insert(failedChanged_.begin(), failedChanged_.end());
        failedChanged_.clear();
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
        changed_.clear();
        return true;
    }
    const bool ok = TakeFailure();
    if (changed_.empty()) return ok;
    {
        std::lock_guard lock(mutex_);
        pending_ = values_;  // replaces a write still waiting: only the last state matters
        pendingChanged_.insert(changed_.begin(), changed_.end());
    }
    changed_.clear();
    wake_.notify_one();
    return ok;
}

bool BufferedPreferencesStore::Sync() {
    if (!writer_.joinable()) return Flush();
    const bool before = TakeFailure();
    Flush();
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    return TakeFailure() && before;
}

bool BufferedPreferencesStore::RejectDamaged(const std::string& key, const std::string& why) {
    Sync();  // the back end sets files aside: no write may be under way
    const bool restored = backEnd_->Reject(key, why, values_);
    // What is in memory now is what the next write must store.
    if (restored) changed_.insert(key);
    return restored;
}

void BufferedPreferencesStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;
        PreferenceValues values = std::move(*pending_);
        std::set<std::string> changed = std::move(pendingChanged_);
        pending_.reset();
        pendingChanged_.clear();
        writing_ = true;
        lock.unlock();
        std::string why = backEnd_->Write(values, changed);
        lock.lock();
        writing_ = false;
        if (!why.empty()) {
            failure_ = std::move(why);
            failedChanged_.insert(changed.begin(), changed.end());
        } else if (!pending_) {
            failure_.clear();
            failedChanged_.clear();
        }
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace platform::preferences
