// ScopeExit: runs a callable when the scope ends, however it ends (a return or an exception):
//     ScopeExit done([this] { stepping_ = false; });
// The callable is held by value, so a guard costs no allocation in the frame step.
#pragma once

#include <utility>

namespace engine {

template <class F>
class [[nodiscard]] ScopeExit {
  public:
    explicit ScopeExit(F fn) : fn_(std::move(fn)) {}
    ~ScopeExit() { fn_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    F fn_;
};

}  // namespace engine
