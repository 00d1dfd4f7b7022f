/*
 * Checks the lookups that turn a rarity or a job type into its sprite, colour or name, and what
 * they answer for a value they do not know. The rarity tests fill a style set with a different
 * value in each field, so an answer taken from the wrong field shows up. A log capture around the
 * calls proves that known rarities stay silent and unknown values report an error. The last test
 * pins the shared colour constants.
 */
#include "engine/core/Log.h"
#include "game/gameplay/model/LumberjackRarity.h"
#include "game/gameplay/systems/jobs/JobType.h"
#include "game/ui/styles/JobIconsList.h"
#include "game/ui/styles/RarityStyles.h"
#include "game/ui/styles/StyleConstants.h"

#include <gtest/gtest.h>

using Gameplay::Model::LumberjackRarity;
using Gameplay::Systems::Jobs::JobType;
using UI::Styles::JobIconsList;
using UI::Styles::RarityStyles;
using UI::Styles::StyleConstants;

namespace {

// Main colours vary only in red and second colours only in green. Mixing up either two rarities or
// the two colour sets therefore gives a wrong number.
RarityStyles Distinct() {
    RarityStyles s;
    s.CommonCellSprite = "c1";
    s.UncommonCellSprite = "c2";
    s.RareCellSprite = "c3";
    s.EpicCellSprite = "c4";
    s.LegendaryCellSprite = "c5";
    Engine::Color* main[] = {&s.CommonColor, &s.UncommonColor, &s.RareColor, &s.EpicColor, &s.LegendaryColor};
    Engine::Color* second[] = {&s.CommonColor2, &s.UncommonColor2, &s.RareColor2, &s.EpicColor2, &s.LegendaryColor2};
    for (int i = 0; i < 5; ++i) {
        *main[i] = Engine::Color{0.1f * float(i + 1), 0, 0, 1};
        *second[i] = Engine::Color{0, 0.1f * float(i + 1), 0, 1};
    }
    return s;
}

}  // namespace

TEST(RarityStyles, EachRarityAnswersItsOwnFields) {
    RarityStyles s = Distinct();
    const char* names[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    Engine::ScopedLogCapture log;
    // Rarities are numbered from 1 and the arrays from 0. Rarity 3 answers "c3", a red of 0.3 and
    // names[2], "Rare".
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        auto rarity = LumberjackRarity(r);
        EXPECT_EQ(s.GetCellSprite(rarity), "c" + std::to_string(r));
        EXPECT_FLOAT_EQ(s.GetColor(rarity).R, 0.1f * float(r));
        EXPECT_FLOAT_EQ(s.GetColorSecondary(rarity).G, 0.1f * float(r));
        EXPECT_EQ(RarityStyles::GetDisplayName(rarity), names[r - 1]);
    }
    EXPECT_TRUE(log.Sink.Entries().empty());
}

TEST(RarityStyles, UnknownRarityLogsAndFallsBackToWhiteAndNoSprite) {
    RarityStyles s = Distinct();
    // 0 and 6 lie just outside the valid range on either side, and -1 covers negative values.
    for (int r : {0, 6, -1}) {
        SCOPED_TRACE(r);
        // A fresh capture in each pass keeps the count exact: four lookups, one error each.
        Engine::ScopedLogCapture log;
        auto rarity = LumberjackRarity(r);
        EXPECT_EQ(s.GetColor(rarity), Engine::Color{});
        EXPECT_EQ(s.GetColorSecondary(rarity), (Engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(s.GetCellSprite(rarity), "");
        EXPECT_EQ(RarityStyles::GetDisplayName(rarity), std::to_string(r));
        std::string expected = "Unknown rarity \"" + std::to_string(r) + "\"";
        ASSERT_EQ(log.Sink.Entries().size(), 4u);
        for (const auto& e : log.Sink.Entries()) {
            EXPECT_EQ(e.Level, Engine::LogLevel::Error);
            EXPECT_EQ(e.Message, expected);
        }
    }
}

TEST(JobIconsList, AnswersTheIconOfEachTypeAndLogsAMissingOne) {
    JobIconsList icons;
    icons.SetIcon(JobType::Chop, "icon_chop");
    icons.SetIcon(JobType::Carry, "icon_carry");
    EXPECT_EQ(icons.GetIcon(JobType::Chop), "icon_chop");
    EXPECT_EQ(icons.GetIcon(JobType::Carry), "icon_carry");

    Engine::ScopedLogCapture log;
    // This type was never given an icon. The answer is an empty name plus an error that gives the
    // type as a number.
    EXPECT_EQ(icons.GetIcon(JobType::Truncate), "");
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Missing icon for job type \"2\""));
}

TEST(StyleConstants, MatchTheirHexColours) {
    EXPECT_EQ(StyleConstants::InactiveTextColor.ToHex8(), "FFFFFFFF");
    EXPECT_EQ(StyleConstants::PriceActiveTextColor.ToHex8(), "F8E389FF");
    EXPECT_EQ(StyleConstants::XpBarColor.ToHex8(), "6AA7DBFF");
    EXPECT_EQ(StyleConstants::FullXpBarColor.ToHex8(), "71BC50FF");
    EXPECT_EQ(StyleConstants::PositiveColor, StyleConstants::FullXpBarColor);
}
