// Command-line parsing for the tessel program: options of the form --name VALUE or --flag.
// Every mistake is a UsageError that main prints as "tessel: <what>: <why>".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessel_app {

class UsageError : public std::runtime_error {
  public:
    UsageError(std::string what, std::string why)
        : std::runtime_error(what + ": " + why), what_(std::move(what)), why_(std::move(why)) {}
    const std::string& subject() const { return what_; }
    const std::string& reason() const { return why_; }

  private:
    std::string what_, why_;
};

class Args {
  public:
    // `valueOptions` take a value, `flags` do not; anything else is an error.
    Args(const std::vector<std::string>& argv, const std::vector<std::string>& valueOptions,
         const std::vector<std::string>& flags);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::optional<std::string> Get(const std::string& name) const;
    std::string GetOr(const std::string& name, const std::string& fallback) const;
    int64_t GetInt(const std::string& name, int64_t fallback, int64_t min, int64_t max) const;
    uint64_t GetSeed(const std::string& name, uint64_t fallback) const;
    double GetDouble(const std::string& name, double fallback, double minExclusive,
                     double max) const;
    const std::vector<std::string>& positional() const { return positional_; }

  private:
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

}  // namespace tessel_app
