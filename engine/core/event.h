// Event<Args...>: the multicast callback list behind every game event.
// - Subscribers run in subscription order, synchronously.
// - Adding or removing while the event is being raised (also from a nested raise) is deferred
//   until the outermost raise ends; a removed subscriber still hears the rest of that raise.
// - A subscriber owned by a scene object or component is held weakly: once its owner is
//   destroyed it is skipped and dropped, so a forgotten unsubscribe never calls freed memory.
// - A subscriber that throws stops the raise; the event is left consistent and the error
//   propagates to the caller.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/object.h"

namespace engine {

struct EventToken {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

// The subscriber lists' memory comes through `Alloc` (rebound to the lists' entries); Event is
// the usual one, from the heap.
template <class Alloc, class... Args>
class BasicEvent {
  public:
    using Callback = Function<void(Args...)>;

    BasicEvent() = default;
    BasicEvent(const BasicEvent&) = delete;
    BasicEvent& operator=(const BasicEvent&) = delete;

    EventToken Add(Callback fn) { return Push(std::move(fn), nullptr, {}, nullptr); }

    // Held weakly by `owner`: dropped once the owner is destroyed.
    EventToken Add(const Object* owner, Callback fn) {
        return Push(std::move(fn), owner, {}, nullptr);
    }

    template <class C>
    EventToken Add(C* obj, void (C::*method)(Args...)) {
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, C>) owner = obj;
        return Push([obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); }, owner,
                    KeyOf(method), obj);
    }

    bool Remove(EventToken token) {
        if (!token) return false;
        if (depth_ > 0) {
            Entry e;
            e.token = token.id;
            e.removal = true;
            pending_.push_back(std::move(e));
            return true;
        }
        return EraseFirst([&](const Entry& e) { return e.token == token.id; });
    }

    template <class C>
    bool Remove(C* obj, void (C::*method)(Args...)) {
        MemberKey key = KeyOf(method);
        if (depth_ > 0) {
            Entry e;
            e.removal = true;
            e.object = obj;
            e.key = key;
            pending_.push_back(std::move(e));
            return true;
        }
        return EraseFirst([&](const Entry& e) { return e.object == obj && e.key == key; });
    }

    void Invoke(Args... args) {
        ++depth_;
        struct Guard {
            BasicEvent* self;
            ~Guard() {
                if (--self->depth_ == 0) self->ApplyPending();
            }
        } guard{this};
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            if (e.dead) continue;
            if (e.weak && !HandleTable::Resolve(e.owner)) {
                e.dead = true;
                deadCount_++;
                continue;
            }
            e.fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

    // Live subscribers (those whose owner is gone are not counted).
    std::size_t Count() const {
        std::size_t c = 0;
        for (const Entry& e : entries_)
            if (!e.dead && (!e.weak || HandleTable::Resolve(e.owner))) ++c;
        return c;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        if (depth_ > 0) {
            for (Entry& e : entries_) e.dead = true;
            deadCount_ = entries_.size();
            pending_.clear();
            return;
        }
        entries_.clear();
        pending_.clear();
        deadCount_ = 0;
    }

  private:
    using MemberKey = std::array<unsigned char, 16>;
    struct Entry {
        uint32_t token = 0;
        Callback fn;
        Handle owner;
        bool weak = false;
        bool dead = false;
        bool removal = false;  // pending op: remove instead of add
        const void* object = nullptr;
        MemberKey key{};
    };

    template <class M>
    static MemberKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MemberKey));
        MemberKey k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    EventToken Push(Callback fn, const Object* owner, MemberKey key, const void* object) {
        Entry e;
        e.token = ++nextToken_;
        if (e.token == 0) e.token = ++nextToken_;
        e.fn = std::move(fn);
        e.weak = owner != nullptr;
        if (owner) e.owner = owner->handle();
        e.key = key;
        e.object = object;
        EventToken t{e.token};
        if (depth_ > 0) {
            pending_.push_back(std::move(e));
        } else {
            Compact();
            entries_.push_back(std::move(e));
        }
        return t;
    }

    template <class Pred>
    bool EraseFirst(Pred pred) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->dead && pred(*it)) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Compact() {
        if (deadCount_ == 0) return;
        std::size_t w = 0;
        for (std::size_t r = 0; r < entries_.size(); ++r)
            if (!entries_[r].dead) {
                if (w != r) entries_[w] = std::move(entries_[r]);
                ++w;
            }
        entries_.resize(w);
        deadCount_ = 0;
    }

    void ApplyPending() {
        Compact();
        for (Entry& op : pending_) {
            if (!op.removal) {
                entries_.push_back(std::move(op));
            } else if (op.token) {
                EraseFirst([&](const Entry& e) { return e.token == op.token; });
            } else {
                EraseFirst(
                    [&](const Entry& e) { return e.object == op.object && e.key == op.key; });
            }
        }
        pending_.clear();
    }

    using Entries =
        std::vector<Entry, typename std::allocator_traits<Alloc>::template rebind_alloc<Entry>>;
    Entries entries_;
    Entries pending_;
    std::size_t deadCount_ = 0;
    uint32_t nextToken_ = 0;
    int depth_ = 0;
};

template <class... Args>
using Event = BasicEvent<std::allocator<void>, Args...>;

}  // namespace engine
