/*
 * Checks the two calculations of AttributeData: the effect as a straight line over the level, and
 * the costs read from a price table that starts at level 0.
 */
#include "engine/core/Log.h"
#include "game/data/AttributeData.h"

#include <gtest/gtest.h>

using Data::AttributeData;

TEST(AttributeData, EffectIsALineFromTheBase) {
    AttributeData walk;
    walk.EffectBase = 3.5f;
    walk.EffectPerLevel = 0.05f;
    EXPECT_FLOAT_EQ(walk.GetEffect(0), 3.5f);
    // 3.5 + 10 * 0.05 = 4.0.
    EXPECT_FLOAT_EQ(walk.GetEffect(10), 4.0f);
    // Levels above the cost table (the booster worker's) still follow the line.
    EXPECT_FLOAT_EQ(walk.GetEffect(100), 8.5f);
}

TEST(AttributeData, CostsAndInvestedPointsFollowThePriceTable) {
    AttributeData a;
    a.SetAttributePointPrices({1, 2, 3});
    EXPECT_EQ(a.MaxLevel(), 3);
    EXPECT_EQ(a.GetAttributeCostForLevel(0), 1);
    EXPECT_EQ(a.GetAttributeCostForLevel(2), 3);
    EXPECT_EQ(a.GetInvestedAttributePoints(0), 0);
    // Level 2 has paid for the steps from 0 and 1: 1 + 2 = 3.
    EXPECT_EQ(a.GetInvestedAttributePoints(2), 3);
    EXPECT_EQ(a.GetInvestedAttributePoints(3), 6);

    Engine::ScopedLogCapture log;
    // Entry 3 is one past the end, so the cost is the largest int.
    EXPECT_EQ(a.GetAttributeCostForLevel(3), 2147483647);
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "\"3\""));
}
