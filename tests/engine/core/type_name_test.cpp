// A component type's registered name is its class name without namespaces or enclosing classes.

#include <gtest/gtest.h>

#include "engine/core/type_name.h"

struct GlobalMover {};
namespace outer::inner {
struct GridMover {
    struct Part {};
};
}  // namespace outer::inner
namespace {
struct Hidden {};
}  // namespace

TEST(TypeNameTest, DropsNamespacesAndEnclosingClasses) {
    static_assert(engine::UnqualifiedTypeName<GlobalMover>() == "GlobalMover");
    static_assert(engine::UnqualifiedTypeName<outer::inner::GridMover>() == "GridMover");
    static_assert(engine::UnqualifiedTypeName<outer::inner::GridMover::Part>() == "Part");
    EXPECT_EQ(engine::UnqualifiedTypeName<Hidden>(), "Hidden");
}
