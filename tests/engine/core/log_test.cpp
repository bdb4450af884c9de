/*
 * Checks that a capturing sink sees what is written through the static log functions, keeps lines
 * up to the limit given to its constructor and goes on counting past it.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::LogLevel;

// A capture keeps its first lines only, and still counts every line by level.
TEST(CapturingSinkTest, KeepsTheFirstLinesAndCountsThemAll) {
    engine::CapturingSink log(2);
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    engine::Log::Info("fourth");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].text, "second");
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(log.Contains("third"));

    // The limit of two is already used up here, so the line logged next is kept only because
    // clearing also makes room again.
    log.Clear();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.dropped(), 0u);
    engine::Log::Error("after clearing");
    EXPECT_TRUE(log.Contains("after clearing"));
}

TEST(CapturingSinkTest, KeepingNoLinesOnlyCounts) {
    engine::CapturingSink log(0);
    engine::Log::Error("counted");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
