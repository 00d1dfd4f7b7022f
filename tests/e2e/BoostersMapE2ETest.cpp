/*
 * Plays the game headless with scripted commands and checks its JSON answers for booster offers,
 * booster effects and the map window. Where a test needs a certain company level or map progress,
 * WriteSave first builds a save from ids the game itself reports, and the game is then started
 * again on that folder. Answers keep the order of the commands, so Answers[3] belongs to the
 * fourth command in the list, and adding or moving a command shifts the indices after it. The two
 * terms-of-use answers are already left out of that count.
 */
#include "e2e/ConsoleRun.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using Testing::ConsoleRun;

namespace {
// A save holding only the company level and the map progress: the first `done` sub-levels of
// the map completed, with the levels they fill.
void WriteSave(const std::filesystem::path& data, int companyLevel, int done) {
    // The ids come from a run of the game, so the save follows the shipped map. A failed ASSERT
    // ends only this helper, not the calling test.
    auto probe = ConsoleRun::Play(data, {"state"});
    ASSERT_EQ(probe.ExitCode, 0) << probe.Stderr;
    Engine::Json record = {{"CompletedLevelIds", Engine::Json::array()}, {"CompletedSubLevelIds", Engine::Json::array()}};
    // n counts across chapter borders. With chapters of 4 and 5 and done = 4, n runs from 0 to 3
    // in the first chapter, which stays whole; the second starts at n = 4, so nothing of it is
    // recorded and its level id is left out.
    int n = 0;
    for (auto& l : probe.Answers[0]["state"]["map"]["levels"]) {
        bool whole = true;
        for (auto& s : l["subLevels"])
            if (n++ < done)
                record["CompletedSubLevelIds"].push_back(s["id"]);
            else
                whole = false;
        if (whole) record["CompletedLevelIds"].push_back(l["id"]);
    }
    Engine::Json company = {{"Level", companyLevel}, {"Xp", 0}};
    // Each Value is a string that itself holds JSON, hence the inner dump() calls.
    Engine::Json save = {{"Items",
                          {{{"Key", "LevelProgressService"}, {"Value", record.dump()}},
                           {{"Key", "Company"}, {"Value", company.dump()}}}}};
    // The probe ran in this same folder, so its files are cleared once the ids are read. The new
    // save has no accepted terms, so the next Play presses Accept again.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Testing::WriteFile(data / "timbercrew.save", save.dump());
}
}  // namespace

TEST(BoostersE2E, AtCompanyLevelThreeTheFirstOfferComesAfterTenSeconds) {
    Testing::TempDir tmp;
    auto data = tmp / "data";
    WriteSave(data, 3, 0);
    // The two states fall at 9.8 s and 10.2 s of scripted time, on either side of the ten seconds.
    // All three buttons are clicked because the script is fixed before the offered type is known.
    auto run = ConsoleRun::Play(data, {"advance 9.8", "state", "advance 0.4", "state", "ui",
                                       "click Canvas/BoosterOffers/OfferNinja", "click Canvas/BoosterOffers/OfferRabbit",
                                       "click Canvas/BoosterOffers/OfferSpeedUp", "advance 0.2", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    const auto& before = run.Answers[1]["state"];
    const auto& after = run.Answers[3]["state"];
    EXPECT_EQ(before["company"]["level"], 3);
    EXPECT_TRUE(before["boosters"]["offer"].is_null());
    ASSERT_TRUE(after["boosters"]["offer"].is_object()) << after["boosters"].dump();
    // At 10.2 s an offer made at 10 s is 0.2 s old, so 29.8 left fits a life of 30 s.
    EXPECT_NEAR(after["boosters"]["offer"]["expiresIn"].get<double>(), 29.8, 0.3);
    // Its button is shown in the interface.
    std::string type = after["boosters"]["offer"]["type"];
    bool shown = false;
    for (auto& w : run.Answers[4]["widgets"])
        if (w["path"] == "Canvas/BoosterOffers/Offer" + type) shown = w["shown"].get<bool>();
    EXPECT_TRUE(shown);
    // Only the offered booster's button can be pressed, and it opens that booster's window.
    int pressed = 0;
    for (int i = 5; i < 8; ++i) pressed += run.Answers[i].value("ok", false) ? 1 : 0;
    EXPECT_EQ(pressed, 1);
    const auto& windows = run.Answers[9]["state"]["windows"];
    ASSERT_EQ(windows.size(), 1u) << windows.dump();
    EXPECT_EQ(windows[0]["kind"], type + "Window");
    EXPECT_TRUE(run.Answers[9]["state"]["boosters"]["offer"].is_object());  // still offered until answered
}

TEST(BoostersE2E, TheSpeedUpPlaysThreeTimesTheGameAsThePlainGameWould) {
    Testing::TempDir tmp;
    // Within the speed-up's 8 s run: 7 s of play are 21 s of game.
    auto plain = ConsoleRun::Play(tmp / "plain", {"advance 0.5", "advance 21", "state"});
    auto fast = ConsoleRun::Play(tmp / "fast", {"advance 0.5", "booster-window SpeedUp", "advance 0.2",
                                                "click Canvas/SpeedUpWindow/Panel/YesButton", "advance 7", "state"});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Stderr;
    ASSERT_EQ(fast.ExitCode, 0) << fast.Stderr;
    const auto& a = *plain.LastState();
    const auto& b = *fast.LastState();
    EXPECT_EQ(b["timeScale"], 3.0);
    EXPECT_EQ(b["boosters"]["SpeedUp"]["effect"]["timeScale"], 3.0);
    EXPECT_NEAR(b["realTime"].get<double>(), 7.9, 0.05);  // with the 0.2 s in which the terms are accepted
    EXPECT_NEAR(b["gameTime"].get<double>(), a["gameTime"].get<double>(), 0.5);
    // Trees, workers, storages and the truck all kept pace.
    EXPECT_EQ(b["subLevel"]["trees"]["alive"], a["subLevel"]["trees"]["alive"]);
    EXPECT_EQ(b["subLevel"]["logs"].size(), a["subLevel"]["logs"].size());
    EXPECT_EQ(b["subLevel"]["truck"]["state"], a["subLevel"]["truck"]["state"]);
    EXPECT_EQ(b["company"]["xp"], a["company"]["xp"]);
}

TEST(BoostersE2E, TheNinjaWorksUntilItsTimeIsUpAndTheRabbitPaysItsDraw) {
    Testing::TempDir tmp;
    auto run = ConsoleRun::Play(tmp / "data", {"advance 0.5", "booster-window Ninja", "advance 0.2",
                                               "click Canvas/NinjaWindow/Panel/YesButton", "advance 3.5", "state",
                                               "clock +120", "advance 0.1", "state", "booster-window Rabbit",
                                               "advance 0.2", "click Canvas/RabbitWindow/Panel/YesButton", "advance 0.1",
                                               "state", "advance 50", "state"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    // Checked before the states are read, since a refused click would otherwise show only as a
    // missing effect further down.
    for (auto& a : run.Answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
    const auto& working = run.Answers[5]["state"];
    const auto& effect = working["boosters"]["Ninja"]["effect"];
    ASSERT_TRUE(effect.is_object());
    EXPECT_EQ(effect["workerId"], -999);
    // Bob alone needs some 20 s a pine: a tree down in the ninja's short run is the ninja's.
    EXPECT_LE(working["subLevel"]["trees"]["alive"].get<int>(), working["subLevel"]["trees"]["total"].get<int>() - 1);
    for (auto& w : working["workers"]["active"]) EXPECT_NE(w["id"], -999);  // never in the crew
    // Only 0.1 s of play lies between this state and the last one, so it is the clock command that
    // ends the ninja's run.
    EXPECT_TRUE(run.Answers[8]["state"]["boosters"]["Ninja"]["effect"].is_null());

    // Taken while the draw is known but not yet paid, as the base for the difference below: with a
    // draw of 2, a balance of 5 must become 7.
    const auto& started = run.Answers[13]["state"];
    const auto& rabbit = started["boosters"]["Rabbit"]["effect"];
    ASSERT_TRUE(rabbit.is_object());
    double gems = rabbit["gems"];
    EXPECT_GE(gems, 1);
    EXPECT_LE(gems, 3);
    EXPECT_GE(rabbit["coins"].get<double>(), 50);
    EXPECT_LE(rabbit["coins"].get<double>(), 100);
    const auto& done = run.Answers[15]["state"];
    EXPECT_NEAR(done["gems"].get<double>() - started["gems"].get<double>(), gems, 1e-6);
    EXPECT_FALSE(done["boosters"]["Rabbit"]["enabled"].get<bool>());
}

TEST(MapE2E, TheMapOpensOnTheCurrentChapterAndLockedChaptersSayWhatUnlocksThem) {
    struct Case {
        int done;  // sub-levels completed from the map's start
        int page;
        const char* subLevelLine;
    };
    // The shipped map opens with chapters of 4, 5 and 5 sub-levels; a finished map shows its first page.
    int total = 0;
    {
        Testing::TempDir probeDir;
        auto probe = ConsoleRun::Play(probeDir / "data", {"state"});
        ASSERT_EQ(probe.ExitCode, 0) << probe.Stderr;
        for (auto& l : probe.Answers[0]["state"]["map"]["levels"]) total += int(l["subLevels"].size());
    }
    // The case with 14 done expects a fourth chapter; on a map of exactly 14 it would be the
    // finished map and contradict the last case.
    ASSERT_GT(total, 14);
    // Pages count from 0. 11 done is 4 + 5 + 2, so two full chapters lead to page 2 and the next
    // sub-level is 3-3; 14 is 4 + 5 + 5 and leads to 4-1 on page 3.
    for (Case c : {Case{1, 0, "1-2 Fern Gully"}, Case{4, 1, "2-1 Silver Bark Path"}, Case{11, 2, "3-3"},
                   Case{14, 3, "4-1"}, Case{total, 0, "Completed"}}) {
        Testing::TempDir tmp;
        auto data = tmp / "data";
        WriteSave(data, 1, c.done);
        auto run = ConsoleRun::Play(data, {"advance 0.5", "map-window open", "advance 0.5", "state",
                                           "click Canvas/TabContent/MapWindow/NextButton", "advance 0.5", "state"});
        ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
        const auto& window = run.Answers[3]["state"]["map"]["window"];
        ASSERT_TRUE(window.is_object());
        EXPECT_TRUE(window["open"].get<bool>());
        EXPECT_EQ(window["page"], c.page) << c.done;
        EXPECT_NE(window["subLevelName"].get<std::string>().find(c.subLevelLine), std::string::npos)
            << window["subLevelName"];
        // Just the case with one sub-level done gets here; the finished map also opens on page 0
        // but has no locked chapter to show.
        if (c.page == 0 && c.done < 4) {
            const auto& next = run.Answers[6]["state"]["map"]["window"];
            EXPECT_EQ(next["page"], 1);
            EXPECT_EQ(next["subLevelName"], "Complete chapter 1 to unlock");
            for (auto& m : next["markers"]) EXPECT_FALSE(m["shown"].get<bool>());
        }
    }
}
