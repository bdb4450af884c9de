// Counts heap allocations in test and benchmark binaries (they replace global operator new).
#pragma once

#include <cstdint>

namespace test_support {

uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
  public:
    AllocationScope() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace test_support
