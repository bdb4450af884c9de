// TimeToken: a counter that lets a holder tell whether something moved on since it last looked.
#pragma once

#include <cstdint>

namespace corvant::plinth::utils {

class TimeToken {
  public:
    uint32_t Value() const { return value_; }
    void Advance() { ++value_; }
    void UpdateToMatch(const TimeToken& token) { value_ = token.value_; }
    bool Matches(const TimeToken& token) const { return value_ == token.value_; }

  private:
    uint32_t value_ = 0;
};

}  // namespace corvant::plinth::utils
