/*
 * Checks how the visuals list finds looks by id, imports names from text and draws random looks
 * and names. The Looks fixture builds a small list in which one id occurs twice, so both lookup
 * order and the choice of list for a draw can be seen. The random tests seed the runtime's
 * generator, draw a batch and compare it with a second batch from the same seed.
 */
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "game/data/LumberjackVisualsList.h"

#include <gtest/gtest.h>

#include <set>

using Data::LumberjackVisualData;
using Data::LumberjackVisualsList;
using Engine::LogLevel;
using Gameplay::Model::LumberjackRarity;

namespace {
// Common looks 1 (male) and 2 (female), one look per other rarity, and a special look that
// reuses id 2.
struct Looks {
    // The list is given the addresses of these members, so a Looks object must not be copied or
    // moved while its list is in use.
    LumberjackVisualData Common1, Common2, Uncommon, Rare, Epic, Special;
    LumberjackVisualsList List;

    Looks() {
        auto set = [](LumberjackVisualData& l, int id, bool male) {
            l.Id = id;
            l.Male = male;
        };
        set(Common1, 1, true);
        set(Common2, 2, false);
        set(Uncommon, 11, true);
        set(Rare, 21, true);
        set(Epic, 31, false);
        set(Special, 2, true);
        List.SetNames({"Arlo", "Finn", "Otis"}, {"Ada", "Fern"});
        List.SetVisuals({&Common1, &Common2}, {&Uncommon}, {&Rare}, {&Epic}, {&Special});
        List.Enable();
    }
};
}  // namespace

TEST(LumberjackVisualsList, GetFindsEveryListAndLaterListsWin) {
    Looks looks;
    EXPECT_EQ(&looks.List.Get(1), &looks.Common1);
    EXPECT_EQ(&looks.List.Get(21), &looks.Rare);
    // Id 2 is in the common list and in the special list; the special one comes later and wins.
    EXPECT_EQ(&looks.List.Get(2), &looks.Special);
}

TEST(LumberjackVisualsList, UnknownIdLogsAndFallsBackToTheFirstCommonLook) {
    Looks looks;
    Engine::ScopedLogCapture log;
    EXPECT_EQ(&looks.List.Get(-99), &looks.Common1);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Unable to find visuals -99"));
}

TEST(LumberjackVisualsList, ImportCutsAtLineFeedsKeepingEmptyPieces) {
    LumberjackVisualsList list;
    list.SetNameImportField("Ann\nBea\n");
    list.ImportFemaleNames();
    // The line feed at the end of the text leaves an empty third piece, which is kept as a name.
    EXPECT_EQ(list.FemaleNames(), (std::vector<std::string>{"Ann", "Bea", ""}));
    EXPECT_EQ(list.NameImportField(), "");

    list.SetNameImportField(" Cid\r\n\nDan");
    list.ImportMaleNames();
    // Only the line feed cuts: the leading space and the carriage return stay in the name.
    EXPECT_EQ(list.MaleNames(), (std::vector<std::string>{" Cid\r", "", "Dan"}));
    EXPECT_EQ(list.FemaleNames().size(), 3u);
}

TEST(LumberjackVisualsList, RandomLooksAndNamesRepeatForASeedAndStayInTheirLists) {
    Engine::Runtime rt;
    Looks looks;
    // The look is drawn before the name, because the look decides which name list is used. Both
    // come from one generator, so this order is part of what a seed repeats.
    auto draw = [&] {
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < 40; ++i) {
            const LumberjackVisualData& look = looks.List.GetRandomVisual(rt.GetRandom(), LumberjackRarity::Common);
            out.emplace_back(look.Id, looks.List.GetRandomName(rt.GetRandom(), look));
        }
        return out;
    };
    rt.GetRandom().Seed(7);
    auto first = draw();
    rt.GetRandom().Seed(7);
    EXPECT_EQ(draw(), first);

    std::set<std::string> male, female;
    for (auto& [id, name] : first) {
        ASSERT_TRUE(id == 1 || id == 2) << id;  // the special look with id 2 is never drawn
        (id == 1 ? male : female).insert(name);
    }
    // The special look is male but shares id 2, so drawing it would put a male name among the
    // female ones and break the comparison below. The exact sets also need each name to turn up
    // within the 40 draws.
    EXPECT_EQ(male, (std::set<std::string>{"Arlo", "Finn", "Otis"}));
    EXPECT_EQ(female, (std::set<std::string>{"Ada", "Fern"}));

    EXPECT_EQ(looks.List.GetRandomVisual(rt.GetRandom(), LumberjackRarity::Epic).Id, 31);
}

TEST(LumberjackVisualsList, LegendaryHasNoDrawnLooksSoItLogsAndUsesCommon) {
    Engine::Runtime rt;
    Looks looks;
    Engine::ScopedLogCapture log;
    int id = looks.List.GetRandomVisual(rt.GetRandom(), LumberjackRarity::Legendary).Id;
    EXPECT_TRUE(id == 1 || id == 2);
    EXPECT_TRUE(log.Sink.Contains(LogLevel::Error, "Unknown rarity \"5\""));
}
