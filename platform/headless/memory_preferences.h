// A preferences store held in memory: tests and headless runs that must not touch real saves.
#pragma once

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform.h"

namespace platform::headless {

class MemoryPreferencesStore final : public engine::PreferencesStore {
  public:
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override {
        values_[key] = value;
    }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    bool Flush() override {
        ++flushes_;
        return true;
    }
    // Memory keeps no older copy: the damaged text is kept in damaged() and the key is gone.
    bool RejectDamaged(const std::string& key, const std::string& why) override {
        auto it = values_.find(key);
        if (it == values_.end()) return false;
        damaged_.push_back({key, it->second, why});
        values_.erase(it);
        engine::Log::Warning("Preference \"{0}\" cannot be read ({1}); starts from the defaults",
                             key, why);
        return false;
    }
    struct Damaged {
        std::string key, text, why;
    };
    int flushCount() const { return flushes_; }
    const std::map<std::string, std::string>& values() const { return values_; }
    const std::vector<Damaged>& damaged() const { return damaged_; }

  private:
    std::map<std::string, std::string> values_;
    std::vector<Damaged> damaged_;
    int flushes_ = 0;
};

}  // namespace platform::headless
