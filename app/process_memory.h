// ProcessMemory: what the running process holds, for long headless runs (the soak) to compare
// between matches. The live heap is the allocator's count of bytes handed out and not yet freed:
// unlike the resident size it leaves out what the allocator keeps for reuse (free lists, the
// address sanitizer's quarantine of freed blocks) and what the sanitizer maps beside the heap.
#pragma once

#include <cstdint>

namespace tessel_app {

struct ProcessMemory {
    int64_t liveHeapBytes = -1;  // -1 where the allocator cannot say
    int64_t residentBytes = -1;  // -1 where the system cannot say

    // Reads both without allocating.
    static ProcessMemory Now();
    // Under the address sanitizer, recycles its quarantine of freed blocks and hands the free
    // pages back to the system, so that the resident size read next is what the program holds
    // (and the sanitizer's share of it), not what the last match happened to free; elsewhere it
    // does nothing. The quarantine starts again empty, so call it only where memory is compared.
    static void Settle();
};

}  // namespace tessel_app
