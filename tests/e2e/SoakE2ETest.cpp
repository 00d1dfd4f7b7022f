#include "e2e/ConsoleSession.h"
#include "e2e/StallWatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

using Testing::ConsoleSession;

namespace {

constexpr const char* NextButton = "Canvas/LevelCompletedWindow/NextButton";
constexpr int StepSeconds = 5;
constexpr double MostStuckSeconds = 30;
// A sub-level whose work (its progress, its jobs' progress) has not moved for this long has stalled.
constexpr double StallSeconds = 600;
// The largest crew the upgrades allow.
constexpr int FullCrew = 15;

// A discarded answer (the game went, or wrote a line that is no answer) is no success.
bool Ok(const Engine::Json& answer) { return answer.is_object() && answer.value("ok", false); }

// An empty variable counts as unset. Text that is not a number gives 0, not the fallback.
int EnvOr(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// What a walking worker can be doing; the others stand still on purpose (chopping, waiting
// for a start, idling between jobs).
bool Walking(const std::string& activity) {
    // `rfind` with position 0 can match only at the start, so this tests a prefix.
    return activity.rfind("Walk", 0) == 0 || activity == "CarryToStorage" || activity.rfind("Reach", 0) == 0;
}

struct SoakFigures {
    std::vector<std::string> Failures;
    std::vector<std::string> Completed;  // sub-levels in the order they were completed
    std::string LastSubLevel;
    double LastProgress = 0;
    size_t MostWorkers = 0;
    double LongestStuck = 0;
    int CompanyLevel = 0;
};

// The crew grown to its limit at once (development commands): the company levelled up far
// enough for every crew size upgrade, the upgrades bought, and hires taken from the hire list,
// moving the wall clock on whenever the list is empty so that it refills.
void FillTheCrew(ConsoleSession& game, SoakFigures& f, const std::function<void(const std::string&)>& fail) {
    for (int i = 0; i < 60; ++i) {
        game.Send("give xp 2000000000");
        if (!Ok(game.Send("levelup-company"))) break;
    }
    game.Send("give coins 1e15");
    for (int i = 0; i < 40 && Ok(game.Send("buy-upgrade CrewSize")); ++i) {
    }
    for (int i = 0; i < 200; ++i) {
        Engine::Json answer = game.Send("state");
        if (!answer.is_object() || !answer.contains("state")) {
            fail("the game stopped answering while the crew was hired");
            return;
        }
        const Engine::Json& workers = answer["state"]["workers"];
        const size_t crew = workers["active"].size(), limit = workers.value("crewLimit", 0);
        f.MostWorkers = std::max(f.MostWorkers, crew);
        if (crew >= limit) break;
        if (workers["hireable"].empty()) {
            // The list refills once its refresh time has passed on the wall clock.
            game.Send("clock +28801");
            game.Send("advance 2");
            continue;
        }
        game.Send("give coins 1e15");
        game.Send("hire 0");
    }
    Engine::Json answer = game.Send("state");
    if (!answer.is_object() || !answer.contains("state")) {
        fail("the game stopped answering after the crew was hired");
        return;
    }
    const Engine::Json& workers = answer["state"]["workers"];
    const int limit = workers.value("crewLimit", 0);
    if (limit < FullCrew || int(workers["active"].size()) < limit)
        fail("the crew did not fill: " + std::to_string(workers["active"].size()) + " of " + std::to_string(limit));
}

// A player who hires whenever the crew has room and the coins are there, buys every upgrade
// it can afford, levels the company up, taps waiting jobs and moves on after each sub-level.
// With `fullCrew` the crew is grown to its limit first.
SoakFigures Soak(unsigned seed, int gameSeconds, const std::filesystem::path& dir, bool fullCrew) {
    SoakFigures f;
    auto fail = [&](const std::string& what) {
        if (f.Failures.size() < 20) f.Failures.push_back(what);
    };
    ConsoleSession game(dir / "data", seed, dir / "stderr.txt");
    if (fullCrew) FillTheCrew(game, f, fail);
    std::map<int, std::pair<std::vector<double>, double>> stuck;  // worker: last position, seconds
    std::string subLevel;
    Testing::StallWatch watch;
    for (int t = 0; t < gameSeconds && f.Failures.empty(); t += StepSeconds) {
        if (!Ok(game.Send("advance " + std::to_string(StepSeconds)))) {
            fail("the game stopped answering at " + std::to_string(t) + " s");
            break;
        }
        Engine::Json answer = game.Send("state");
        if (!Ok(answer)) {
            fail("no state at " + std::to_string(t) + " s");
            break;
        }
        const Engine::Json& s = answer["state"];
        const double now = s.value("gameTime", 0.0);
        const Engine::Json& sub = s["subLevel"];
        bool completedWindow = false;
        for (auto& w : s["windows"]) completedWindow = completedWindow || w.value("kind", "") == "LevelCompletedWindow";

        if (sub.is_object() && sub.contains("id")) {
            const std::string id = sub["id"];
            const double p = sub.value("progress", 0.0);
            if (id != subLevel) {
                if (!subLevel.empty() && f.LastProgress < 1.0)
                    fail(subLevel + " was left at " + std::to_string(f.LastProgress));
                subLevel = id;
                stuck.clear();
            }
            watch.Enter(id, now);
            watch.SubLevelProgress(p, now);
            for (auto& w : s["workers"]["active"])
                if (w.contains("job") && w["job"].is_object())
                    watch.Job(w["job"].value("target", Engine::Json()).dump(), w["job"].value("progress", 0.0), now);
            if (p < 1.0 && watch.StillFor(now) > StallSeconds) {
                std::string crew;
                for (auto& w : s["workers"]["active"])
                    crew += " " + w.value("activity", std::string("?")) + (w.contains("job") ? w["job"].dump() : "");
                fail(id + " stalled at " + std::to_string(p) + " for " + std::to_string(watch.StillFor(now)) +
                     " s; jobs " + sub["jobs"].dump() + ", waiting " + sub["jobsWaiting"].dump() + ", storages " +
                     sub["storages"].dump() + ", trucks " + sub["trucks"].dump() + ", crew" + crew);
                // A saved copy of the stalled game to load and look into.
                if (const char* keep = std::getenv("TIMBERCREW_SOAK_KEEP"); keep && *keep && Ok(game.Send("save"))) {
                    const std::filesystem::path to = std::filesystem::path(keep) / ("seed-" + std::to_string(seed));
                    std::error_code ec;
                    std::filesystem::create_directories(to, ec);
                    std::filesystem::copy(dir, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
                }
            }
            f.LastSubLevel = id;
            f.LastProgress = p;
            for (auto& st : sub["storages"]) {
                const int stored = st["stored"], allocated = st["allocated"], pickups = st["pickupsAllocated"],
                          capacity = st["capacity"];
                if (stored < 0 || allocated < 0 || pickups < 0 || stored + allocated > capacity)
                    fail("counters out of range at " + std::to_string(now) + " s: " + st.dump());
            }
        }

        const Engine::Json& workers = s["workers"];
        f.MostWorkers = std::max(f.MostWorkers, workers["active"].size());
        f.CompanyLevel = s["company"].value("level", 0);
        for (auto& w : workers["active"]) {
            if (!w.contains("position")) continue;
            const int id = w["id"];
            std::vector<double> at = w["position"].get<std::vector<double>>();
            auto& [last, seconds] = stuck[id];
            const bool still = last.size() == 3 && std::hypot(at[0] - last[0], at[2] - last[2]) < 1.0;
            seconds = still && Walking(w.value("activity", "")) ? seconds + StepSeconds : 0;
            last = at;
            f.LongestStuck = std::max(f.LongestStuck, seconds);
            if (seconds > MostStuckSeconds)
                fail("worker " + std::to_string(id) + " stuck in " + w.value("activity", "") + " at " + w["position"].dump() +
                     " for " + std::to_string(seconds) + " s in " + subLevel);
        }

        if (completedWindow) {
            if (!subLevel.empty()) f.Completed.push_back(subLevel);
            game.Send(std::string("click ") + NextButton);
            continue;
        }
        if (s["company"].value("canLevelUp", false)) game.Send("levelup-company");
        const int crew = int(workers["active"].size()), limit = workers.value("crewLimit", 0);
        double coins = s.value("coins", 0.0);
        const auto& hireable = workers["hireable"];
        for (size_t i = 0; crew < limit && i < hireable.size(); ++i)
            if (hireable[i].value("Price", 1e300) <= coins) {
                game.Send("hire " + std::to_string(i));
                break;
            }
        // A bigger crew first, then whatever else the coins reach.
        std::vector<Engine::Json> upgrades(s["upgrades"].begin(), s["upgrades"].end());
        std::stable_partition(upgrades.begin(), upgrades.end(),
                              [](const Engine::Json& u) { return u.value("id", std::string()) == "CrewSize"; });
        for (auto& u : upgrades)
            if (u.value("level", 0) < u.value("maxLevel", 0) && u.value("price", 1e300) <= coins &&
                u.value("levelNeeded", 0) <= s["company"].value("level", 0)) {
                Engine::Json bought = game.Send("buy-upgrade " + u.value("id", std::string()));
                if (Ok(bought)) coins = bought.value("coins", coins);
            }
        // Big trees wait for a tap: press the markers as a player would.
        if (sub.is_object() && !sub["jobsWaiting"].empty()) {
            Engine::Json ui = game.Send("ui");
            if (!Ok(ui)) continue;
            for (auto& widget : ui["widgets"]) {
                const std::string path = widget.value("path", "");
                if (path.find("JobMarker") != std::string::npos && widget.value("kind", "") == "button" &&
                    widget.value("shown", false) && widget.value("interactable", false))
                    game.Send("click " + path);
            }
        }
    }
    if (f.LastSubLevel.empty()) fail("no sub-level was ever open");
    const int code = game.Finish();
    if (code != 0) fail("the game ended with code " + std::to_string(code));
    if (!f.Failures.empty()) {
        // The game's last words, for a run that went wrong.
        std::ifstream in(dir / "stderr.txt");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        f.Failures.push_back("the game's standard error ends: " + text.substr(text.size() > 3000 ? text.size() - 3000 : 0));
    }
    return f;
}

std::string Describe(unsigned seed, const SoakFigures& f) {
    std::string out = "seed " + std::to_string(seed) + ": completed";
    for (auto& c : f.Completed) out += " " + c;
    // The percentage is cut off, not rounded: 0.999 shows as 99%, so 100% means the sub-level was
    // really done.
    out += "; last " + f.LastSubLevel + " at " + std::to_string(int(f.LastProgress * 100)) + "%, crew up to " +
           std::to_string(f.MostWorkers) + ", company level " + std::to_string(f.CompanyLevel) + ", longest standstill while walking " + std::to_string(int(f.LongestStuck)) + " s";
    return out;
}

}  // namespace

// A crew of any size keeps working: every sub-level entered completes (or is still moving
// at the end), nobody stands stuck, and the storages' counters stay in range. The long run
// (scripts/soak) sets TIMBERCREW_SOAK_SEEDS, TIMBERCREW_SOAK_FIRST_SEED, TIMBERCREW_SOAK_SECONDS
// and TIMBERCREW_SOAK_FULL_CREW (1: the crew is filled to its limit of 15 first);
// TIMBERCREW_SOAK_KEEP names a folder that gets a saved copy of a stalled game.
TEST(SoakE2E, AHiringBotNeverStalls) {
    const int seeds = EnvOr("TIMBERCREW_SOAK_SEEDS", 2);
    const int first = EnvOr("TIMBERCREW_SOAK_FIRST_SEED", 1);
    const int seconds = EnvOr("TIMBERCREW_SOAK_SECONDS", 900);
    const bool fullCrew = EnvOr("TIMBERCREW_SOAK_FULL_CREW", 0) != 0;
    for (int i = 0; i < seeds; ++i) {
        const unsigned seed = unsigned(first + i);
        Testing::TempDir tmp;
        SoakFigures f = Soak(seed, seconds, tmp.Path(), fullCrew);
        std::printf("%s\n", Describe(seed, f).c_str());
        std::fflush(stdout);
        for (auto& failure : f.Failures) ADD_FAILURE() << "seed " << seed << ": " << failure;
        EXPECT_FALSE(f.Completed.empty()) << "seed " << seed << " completed no sub-level in " << seconds << " s";
    }
}
