/*
 * Checks that a locked list queues its changes and plays them back on the wrapped vector once the
 * last lock is released, including when an exception ends the lock.
 */
#include "framework/utils/lockable_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using corvant::plinth::utils::LockableList;

TEST(LockableListTest, ChangesWhileLockedApplyInOrderWhenTheOutermostLockEnds) {
    std::vector<int> raw{1, 2, 3};
    LockableList<int> list(raw);
    list.Remove(9);  // absent: nothing
    list.Lock();
    list.Lock();  // nested
    list.Add(4);
    list.Remove(1);
    list.Add(1);
    list.Remove(2);
    // The list works on raw by reference, so an unchanged raw proves that the four calls were only
    // queued.
    EXPECT_EQ(raw, (std::vector<int>{1, 2, 3}));
    list.Unlock();
    EXPECT_EQ(raw, (std::vector<int>{1, 2, 3}));  // an outer lock still holds
    list.Unlock();
    // Replayed in order: add 4 gives 1 2 3 4, remove 1 gives 2 3 4, add 1 gives 2 3 4 1, remove 2
    // gives 3 4 1.
    EXPECT_EQ(raw, (std::vector<int>{3, 4, 1}));
    EXPECT_TRUE(list.delayedOps().empty());
    list.Unlock();  // unbalanced: harmless
    list.Add(5);
    EXPECT_EQ(list.GetEnumerable().size(), 4u);
    EXPECT_EQ(&list.GetRawList(), &raw);
}

TEST(LockableListTest, ScopeUnlocksWhenAnExceptionPasses) {
    std::vector<int> raw;
    LockableList<int> list(raw);
    try {
        LockableList<int>::Scope scope(list);
        list.Add(7);
        throw std::runtime_error("callback failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(list.locked());
    EXPECT_EQ(raw, (std::vector<int>{7}));
}

}  // namespace
