/*
 * Pins the per-level tables, rarity limits and point formula of ExperienceData. The tables count
 * from level 1, and a level past their end gives a fallback value and a logged error. The tests
 * capture the log, both to find those errors and to show that valid levels report none.
 */
#include "engine/core/Log.h"
#include "game/data/ExperienceData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using Data::ExperienceData;
using Engine::LogLevel;
using Gameplay::Model::LumberjackRarity;

namespace {
// With three entries, level 3 reads the last one and level 4 is already past the end.
ExperienceData ThreeLevels() {
    ExperienceData xp;
    xp.SetExperiencePerLevel({10, 20, 40});
    xp.SetPricesOfLevelUp({5, 15, 30});
    return xp;
}
}  // namespace

TEST(ExperienceData, LevelLReadsEntryLMinusOne) {
    ExperienceData xp = ThreeLevels();
    Engine::ScopedLogCapture log;
    EXPECT_EQ(xp.GetXpForNextLevel(1), 10);
    EXPECT_EQ(xp.GetXpForNextLevel(3), 40);
    EXPECT_DOUBLE_EQ(xp.GetPriceForNextLevel(1), 5);
    EXPECT_DOUBLE_EQ(xp.GetPriceForNextLevel(3), 30);
    EXPECT_TRUE(log.Sink.Entries().empty());
}

TEST(ExperienceData, PastTheTableXpIsUnreachableAndPriceIsTheLastEntry) {
    ExperienceData xp = ThreeLevels();
    Engine::ScopedLogCapture log;
    EXPECT_EQ(xp.GetXpForNextLevel(4), 2147483647);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Trying to resolve undefined level \"4\" xp needed"));
    EXPECT_DOUBLE_EQ(xp.GetPriceForNextLevel(4), 30);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Trying to resolve undefined level \"4\" money needed"));
    EXPECT_DOUBLE_EQ(xp.GetPriceForNextLevel(600), 30);
    // Outside the table below, too: no read before the first entry.
    EXPECT_EQ(xp.GetXpForNextLevel(0), 2147483647);
}

TEST(ExperienceData, MaxLevelPerRarityAndCommonForAnUnknownOne) {
    ExperienceData xp;
    // Only Rare is changed, so the other four results are the defaults.
    xp.MaxLevelRare = 222;
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Common), 40);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Uncommon), 100);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Rare), 222);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Epic), 400);
    EXPECT_EQ(xp.GetMaxLevel(LumberjackRarity::Legendary), 600);

    Engine::ScopedLogCapture log;
    EXPECT_EQ(xp.GetMaxLevel(static_cast<LumberjackRarity>(9)), 40);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Unknown rarity \"9\""));
}

TEST(ExperienceData, AttributePointsRiseEveryFiveLevels) {
    ExperienceData xp;
    using Case = std::pair<int, int>;  // level reached, points gained
    // The expected points fit (level + 4) / 5 + 2 in integer division: level 5 gives 9 / 5 + 2 =
    // 3, and level 6 gives 10 / 5 + 2 = 4.
    for (auto [level, points] : std::initializer_list<Case>{{1, 3}, {5, 3}, {6, 4}, {10, 4}, {11, 5}, {50, 12}})
        EXPECT_EQ(xp.GetAttributePointsGainedPerLevel(level), points) << level;
}
