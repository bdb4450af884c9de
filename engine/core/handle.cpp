#include "engine/core/handle.h"

namespace engine {
namespace {
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> list;
    return list;
}
std::size_t g_live = 0;
}  // namespace

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is "none"
    return slots;
}

Handle HandleTable::Allocate(Object* target) {
    auto& s = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
        // Every slot may come to be free at once: the list grows with the slots, so that
        // freeing a handle never allocates.
        free.reserve(s.capacity());
    }
    s[index].target = target;
    ++g_live;
    return {index, s[index].generation};
}

void HandleTable::Free(Handle h) {
    auto& s = Slots();
    // A repeated free does nothing: the first one changed the generation. Object depends on this,
    // freeing in MarkDestroyed and again in its destructor.
    if (h.index == 0 || h.index >= s.size() || s[h.index].generation != h.generation) return;
    s[h.index].target = nullptr;
    // On wrap-around 0 is skipped, so generation 0 matches no slot.
    if (++s[h.index].generation == 0) s[h.index].generation = 1;
    FreeList().push_back(h.index);
    --g_live;
}

std::size_t HandleTable::LiveCount() {
    return g_live;
}

}  // namespace engine
