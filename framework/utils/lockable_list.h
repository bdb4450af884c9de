// LockableList: wraps a list so that adds and removes made while it is locked (while someone
// iterates it) are deferred, in request order, until it is unlocked. Locks nest: the deferred
// changes apply when the outermost lock is released, so a nested notification never changes a
// list an outer one is still walking.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace corvant::plinth::utils {

template <class T>
class LockableList {
  public:
    enum class OpType : int32_t { Add = 0, Remove = 1 };
    struct DelayedOp {
        OpType op;
        T el;
    };

    // The wrapped list is not copied; it must outlive the wrapper.
    explicit LockableList(std::vector<T>& list) : rawList_(&list) {}

    void Lock() { ++lockDepth_; }
    void Unlock() {
        if (lockDepth_ == 0 || --lockDepth_ > 0) return;
        // Ops apply in request order; the list is unlocked, so they change it directly.
        for (DelayedOp& d : delayedOps_) {
            if (d.op == OpType::Add)
                rawList_->push_back(std::move(d.el));
            else
                RemoveNow(d.el);
        }
        delayedOps_.clear();
    }
    bool locked() const { return lockDepth_ > 0; }

    void Add(T el) {
        if (locked())
            delayedOps_.push_back({OpType::Add, std::move(el)});
        else
            rawList_->push_back(std::move(el));
    }
    // Removes the first occurrence (nothing when absent).
    void Remove(const T& el) {
        if (locked())
            delayedOps_.push_back({OpType::Remove, el});
        else
            RemoveNow(el);
    }

    std::span<const T> GetEnumerable() const { return {rawList_->data(), rawList_->size()}; }
    std::vector<T>& GetRawList() { return *rawList_; }
    const std::vector<DelayedOp>& delayedOps() const { return delayedOps_; }

    // Locks for the scope and unlocks on the way out, also when an exception passes.
    class Scope {
      public:
        explicit Scope(LockableList& list) : list_(list) { list_.Lock(); }
        ~Scope() { list_.Unlock(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        LockableList& list_;
    };

  private:
    void RemoveNow(const T& el) {
        auto it = std::find(rawList_->begin(), rawList_->end(), el);
        if (it != rawList_->end()) rawList_->erase(it);
    }

    std::vector<T>* rawList_;
    std::vector<DelayedOp> delayedOps_;
    int lockDepth_ = 0;
};

}  // namespace corvant::plinth::utils
