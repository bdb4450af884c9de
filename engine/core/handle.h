// Generation-checked handles: every scene object and component owns one slot in a process-wide
// table. A handle whose slot was freed (and possibly reused) no longer matches and reads as dead.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct Handle {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    explicit constexpr operator bool() const { return index != 0; }
};

class HandleTable {
  public:
    static Handle Allocate(Object* target);
    static void Free(Handle h);
    // The live object behind h, or null when h is none or stale.
    static Object* Resolve(Handle h) {
        auto& s = Slots();
        if (h.index == 0 || h.index >= s.size()) return nullptr;
        const Slot& slot = s[h.index];
        return slot.generation == h.generation ? slot.target : nullptr;
    }
    static std::size_t LiveCount();

  private:
    struct Slot {
        Object* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

}  // namespace engine
