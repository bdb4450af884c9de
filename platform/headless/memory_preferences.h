// A preferences store held in memory: tests and headless runs that must not touch real saves.
#pragma once

#include <map>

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
    int flushCount() const { return flushes_; }
    const std::map<std::string, std::string>& values() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
    int flushes_ = 0;
};

}  // namespace platform::headless
