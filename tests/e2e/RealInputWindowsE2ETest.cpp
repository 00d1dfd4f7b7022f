// The management windows as a player uses them: each main button pressed with a real X click
// where `ui` says it is drawn, its effect checked in `state` (and the save where it lasts).
#include "e2e/Player.h"
#include "e2e/IncomeSave.h"
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using Testing::WindowGame;

// Used as a condition for WaitFor, so it has to give an answer for a state that lacks the list,
// too: then no window counts as open.
bool HasWindow(const Engine::Json& s, const std::string& kind) {
    if (!s.contains("windows")) return false;
    for (auto& w : s["windows"])
        if (w.value("kind", "") == kind) return true;
    return false;
}
// A tab that is not listed counts as not selected, just like one that is listed and closed.
bool TabSelected(const Engine::Json& s, const std::string& id) {
    if (!s.contains("tabs")) return false;
    for (auto& t : s["tabs"])
        if (t.value("id", "") == id) return t.value("selected", false);
    return false;
}
// Gives 0 when the state has no company, which matches none of the levels the cases wait for.
int CompanyLevel(const Engine::Json& s) { return s.contains("company") ? s["company"].value("level", 0) : 0; }
// Counts the team and the reserve together, so a hired worker raises the number by one whichever
// list he joins, and moving a worker between the lists does not change it.
size_t CrewSize(const Engine::Json& s) {
    if (!s.contains("workers")) return 0;
    return s["workers"]["active"].size() + s["workers"]["inactive"].size();
}
bool MapOpen(const Engine::Json& s) {
    // The window entry need not be an object, and value() throws on anything else, so its type is
    // tested before `open` is read.
    return s.contains("map") && s["map"]["window"].is_object() && s["map"]["window"].value("open", false);
}
// The tab windows slide in; a press waits until they stand.
void LetItSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(800)); }

// Each case gets its own folder and game. The game is not started in SetUp, because some cases
// first put a save into `data`, by hand or through a headless game.
class RealInputWindowsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!Testing::CanRun(why)) GTEST_SKIP() << why;
    }
    void Start() {
        // Whatever is to be loaded must already be in `data` here.
        auto problem = WindowGame::StartGame(game, data, "1280x720", tmp / "shot.png");
        ASSERT_FALSE(problem) << *problem;
    }
    // The shown list cell under `list` whose name reads `name`, or empty.
    std::string CellNamed(const std::string& list, const std::string& name) {
        auto ui = game.Send("ui");
        // No answer from the console gives the same empty string as a cell that is not found, so
        // callers have one thing to test.
        return ui ? Testing::Player::CellNamed(*ui, list, name) : "";
    }
    // A real press on the shown widget at `path`, let go once `seconds` of game time have
    // passed: the game measures a hold in game time, which a slow frame rate stretches.
    bool Hold(const std::string& path, double seconds) {
        auto centre = game.CentreOf(path);
        if (!centre) return false;
        // Only presses the button down; the release is a separate call, so that game time can be
        // watched in between.
        if (!game.XDo("mousemove --window WINDOW " + std::to_string(centre->first) + " " +
                      std::to_string(centre->second) + " sleep 0.3 mousedown 1"))
            return false;
        // Read after the press, so the hold lasts at least `seconds` and in practice a little
        // longer. The lengths used need some distance from the limit they test.
        const double from = game.State().value("gameTime", 0.0);
        // The result is not looked at: the button must go up again even when the time was not
        // reached, or it would stay pressed for the steps that follow.
        game.WaitFor([&](const Engine::Json& s) { return s.value("gameTime", 0.0) >= from + seconds; }, 60);
        return game.XDo("mouseup 1 sleep 0.2");
    }
    // The first shown widget whose path ends with `suffix` under `prefix`, or empty.
    std::string ShownEndingWith(const std::string& prefix, const std::string& suffix) {
        // The size is compared first because the subtraction would wrap around for a path shorter
        // than the suffix.
        for (auto& path : game.ShownUnder(prefix))
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return path;
        return "";
    }

    // The folder is built first, since `data` is made from it, and destroyed last, after the game
    // that uses it.
    Testing::TempDir tmp;
    std::filesystem::path data = tmp / "data";
    WindowGame game;
};

}  // namespace

TEST_F(RealInputWindowsE2E, CompanyLevelUpThenTheWorkerTabOpensAndCloses) {
    Start();
    // A new company earns its first level within a couple of minutes of play.
    bool ready = false;
    // At most 12 rounds of 15 seconds, so three minutes of game time, ending as soon as the panel
    // offers the level-up.
    for (int i = 0; i < 12 && !ready; ++i) {
        game.Send("advance 15");
        ready = game.State()["companyPanel"].value("canLevelUp", false);
    }
    ASSERT_TRUE(ready) << "the company panel never offered a level-up";
    ASSERT_TRUE(game.Click("Canvas/TopBar/CompanyPanel/LevelUpButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "CompanyLevelUpWindow"); }))
        << "the click did not open the level-up window";

    // The window may show its button under either of two names. The suffix has to match to the end
    // of the path, so this search does not find the one ending in Center, and a second search is
    // needed.
    std::string next = ShownEndingWith("Canvas/CompanyLevelUpWindow/", "/ContinueButton");
    if (next.empty()) next = ShownEndingWith("Canvas/CompanyLevelUpWindow/", "/ContinueButtonCenter");
    ASSERT_FALSE(next.empty()) << "the level-up window shows no continue button";
    ASSERT_TRUE(game.Click(next));
    // Both must hold in the same state: the level alone could already have risen while the window
    // is still in the way of the next click.
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) {
        return CompanyLevel(s) == 2 && !HasWindow(s, "CompanyLevelUpWindow");
    })) << "the continue click did not close the window at company level 2";

    ASSERT_TRUE(game.Click("Canvas/TabBar/LumberjacksTab"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return TabSelected(s, "lumberjacks"); }))
        << "the click did not open the worker tab";
    LetItSettle();
    // The same button opens and closes the tab, so this second press is expected to clear the
    // selection.
    ASSERT_TRUE(game.Click("Canvas/TabBar/LumberjacksTab"));
    EXPECT_TRUE(game.WaitFor([](const Engine::Json& s) { return !TabSelected(s, "lumberjacks"); }))
        << "a click on the open tab did not close it";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(RealInputWindowsE2E, AWorkerIsHiredThroughTheWorkerWindows) {
    Start();
    // Two rounds of experience and level-up take the company from level 1 to 3. The loop checks
    // only that each command was answered; the level compared below shows that the level-ups took
    // effect.
    for (const char* line : {"advance 2", "give xp 100000", "levelup-company", "give xp 100000", "levelup-company",
                             "give coins 500", "advance 0.5"})
        ASSERT_TRUE(game.Send(line));
    Engine::Json before = game.State();
    ASSERT_EQ(CompanyLevel(before), 3);
    // Taken before the hire as a baseline, so the case does not depend on how many workers a new
    // game starts with.
    const size_t crew = CrewSize(before);

    ASSERT_TRUE(game.Click("Canvas/TabBar/LumberjacksTab"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return TabSelected(s, "lumberjacks"); }));
    LetItSettle();
    const std::string list = "Canvas/TabContent/LumberjackListWindow/Panel/";
    ASSERT_TRUE(game.Click(list + "HireTabButton"));
    LetItSettle();
    // Takes the first cell that shows a button, whoever the worker in it is.
    std::string buy = ShownEndingWith(list + "HireList/", "/BuyButton");
    ASSERT_FALSE(buy.empty()) << "the hire list shows no cell with a button";
    // This button does not hire yet: it opens the worker's window, and the crew grows only after
    // the click on the button there.
    ASSERT_TRUE(game.Click(buy));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return HasWindow(s, "LumberjackDetailWindow"); }))
        << "the cell's button did not open the worker's window";
    LetItSettle();
    ASSERT_TRUE(game.Click("Canvas/LumberjackDetailWindow/Panel/HireButton"));
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) { return CrewSize(s) == crew + 1; }))
        << "the hire click did not add a worker to the crew";
    Engine::Json after = game.State();
    EXPECT_LT(after["coins"].get<double>(), before["coins"].get<double>()) << "the hire cost nothing";


    // Back in the list, the team tab takes the click, not the vault panel drawn near it.
    if (!TabSelected(after, "lumberjacks")) {
        // Pressed only when the tab is closed, because a press on the open tab would close it.
        ASSERT_TRUE(game.Click("Canvas/TabBar/LumberjacksTab"));
    }
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return TabSelected(s, "lumberjacks"); }));
    LetItSettle();
    ASSERT_TRUE(game.Click(list + "ActiveTabButton"));
    // The state is not used here: which list is drawn is asked from the interface, and WaitFor
    // serves only to repeat the question.
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json&) { return !game.ShownUnder(list + "ActiveList").empty(); }))
        << "the team tab did not show the team";
    EXPECT_FALSE(HasWindow(game.State(), "VaultClaimWindow")) << "the click meant for the team tab opened the vault";

    // Read just before quitting, as the amount the save has to match.
    const double coins = game.State()["coins"].get<double>();
    ASSERT_EQ(game.Quit(), 0);
    EXPECT_DOUBLE_EQ(Testing::SavedCoins(data / "timbercrew.save"), coins);
}

TEST_F(RealInputWindowsE2E, TheOfferedBoosterStartsAndTheMapTurnsItsPage) {
    // Has to come before Start, so that the game finds the save when it loads. The company is at
    // level 3 from the beginning, with no level-ups to play through.
    Testing::WriteCompanySave(data, 3, 100);
    Start();
    // The first offer comes ten seconds into play at company level 3.
    ASSERT_TRUE(game.Send("advance 10.5"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["boosters"]["offer"].is_object(); }))
        << "no booster was offered";
    // The kind of booster is not fixed by the case. Its name builds the paths of the offer button
    // and the window, and is also the key of its entry under `boosters`.
    const std::string type = game.State()["boosters"]["offer"]["type"];
    ASSERT_TRUE(game.Click("Canvas/BoosterOffers/Offer" + type));
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) { return HasWindow(s, type + "Window"); }))
        << "the offer's button did not open the " << type << " window";
    LetItSettle();
    ASSERT_TRUE(game.Click("Canvas/" + type + "Window/Panel/YesButton"));
    // Waits for both effects of the one click: the booster runs and its window is closed, which
    // leaves the tab bar free for the next press.
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) {
        return s["boosters"][type].value("enabled", false) && !HasWindow(s, type + "Window");
    })) << "the yes button did not start the " << type << " booster";

    ASSERT_TRUE(game.Click("Canvas/TabBar/MapTab"));
    ASSERT_TRUE(game.WaitFor(MapOpen)) << "the map tab did not open the map";
    LetItSettle();
    // The page the map opens on is not assumed; the click has to raise whatever number is found
    // here by one.
    const int page = game.State()["map"]["window"]["page"].get<int>();
    // Searches the whole canvas by the end of the path, so the case does not fix where the map
    // window hangs in it.
    std::string next = ShownEndingWith("Canvas/", "MapWindow/NextButton");
    ASSERT_FALSE(next.empty()) << "the map shows no next-page button";
    ASSERT_TRUE(game.Click(next));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& s) { return s["map"]["window"].value("page", -1) == page + 1; }))
        << "the next-page click did not turn the page";
    EXPECT_EQ(game.Quit(), 0);
}

namespace {
// The pointer leads into `workers` and is valid only as long as that JSON lives, so callers keep
// the state in a variable or use the result at once. Null means that no worker has the name, or
// that there is no list at all.
const Engine::Json* Named(const Engine::Json& workers, const std::string& name) {
    if (!workers.is_array()) return nullptr;
    for (auto& w : workers)
        if (w.value("Name", "") == name) return &w;
    return nullptr;
}
// Gives -1 both when the worker is not in that list and when he lacks the field, so a comparison
// with a real level fails in either case.
int Field(const Engine::Json& s, const char* list, const std::string& name, const char* field) {
    const Engine::Json* w = Named(s["workers"][list], name);
    return w ? w->value(field, -1) : -1;
}
}  // namespace

TEST_F(RealInputWindowsE2E, AWorkerIsLevelledMovedAssignedAndFiredWithRealPresses) {
    // Set up headless: company level 6 (jobs can be assigned), a second worker, the coins, and
    // Bob with the experience for a level-up, which only work brings.
    std::string hire;
    {
        // The player keeps its game in the `data` folder under this path, the same one the window
        // game is started with, so the window continues from what is played here.
        Testing::Player prep(tmp.Path());
        // Each round gives enough experience for one level-up, so five rounds lead from level 1 to
        // 6.
        for (int i = 0; i < 5; ++i) {
            prep.Do("give xp 1000000");
            prep.Do("levelup-company");
        }
        prep.Do("give coins 1000000");
        prep.Do("hire 0");
        // The experience comes from Bob's work, so the length of play is not fixed: it goes on
        // until his level-up is offered and no window is open, or until the player's limit of game
        // time is passed.
        auto ready = prep.PlayUntil([](const Engine::Json& s) {
            const Engine::Json* bob = Named(s["workers"]["active"], "Bob");
            return bob && bob->contains("hud") && (*bob)["hud"].value("levelUp", false);
        });
        ASSERT_TRUE(ready) << "Bob never earned a level-up " << prep.Figures();
        const Engine::Json& s = *ready;
        // With Bob and one hired worker in the team, the name left over is the one to fire at the
        // end.
        for (auto& w : s["workers"]["active"])
            if (w["Name"] != "Bob") hire = w["Name"];
        ASSERT_FALSE(hire.empty());
        // The headless game must have ended before the window opens the same folder. The name in
        // `hire` is kept outside the block because the player is destroyed with it.
        ASSERT_EQ(prep.Finish(), 0);
    }
    Start();
    const std::string list = "Canvas/TabContent/LumberjackListWindow/Panel/";
    const std::string detail = "Canvas/LumberjackDetailWindow/Panel/";
    const auto detailOpen = [](const Engine::Json& s) { return HasWindow(s, "LumberjackDetailWindow"); };
    // `tab` is Active or Inactive and builds both the tab's button and its list, as in
    // ActiveTabButton and ActiveList/. The worker list must be showing already. An ASSERT in here
    // leaves only the lambda, not the test.
    const auto open = [&](const std::string& tab, const std::string& name) {
        ASSERT_TRUE(game.Click(list + tab + "TabButton"));
        LetItSettle();
        // Looked up anew each time, since a worker's cell can change place or list between calls.
        const std::string cell = CellNamed(list + tab + "List/", name);
        ASSERT_FALSE(cell.empty()) << name << " is not in the " << tab << " list";
        ASSERT_TRUE(game.Click(cell));
        ASSERT_TRUE(game.WaitFor(detailOpen)) << "a click on " << name << "'s cell did not open the window";
        LetItSettle();
    };

    ASSERT_TRUE(game.Click("Canvas/TabBar/LumberjacksTab"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return TabSelected(s, "lumberjacks"); }));
    LetItSettle();
    open("Active", "Bob");
    const double coins = game.State()["coins"].get<double>();
    ASSERT_TRUE(game.Click(detail + "LevelUpButton"));
    // The experience must drop to 0 along with the rise to level 2, so the level-up has used it
    // up.
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) {
        return Field(s, "active", "Bob", "Level") == 2 && Field(s, "active", "Bob", "Experience") == 0;
    })) << "the level-up click did not level Bob up";
    EXPECT_LT(game.State()["coins"].get<double>(), coins) << "the level-up cost nothing";

    ASSERT_TRUE(game.Click(detail + "AttributesTab/ChopPowerRow/LevelUpButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return Field(s, "active", "Bob", "ChopPowerLevel") == 1; }))
        << "the row's click spent no point";

    // Chopping off and on again, then carrying off.
    for (auto [button, bit, on] : {std::make_tuple("ChopJobButton", 1, false), std::make_tuple("ChopJobButton", 1, true),
                                   std::make_tuple("CarryJobButton", 4, false)}) {
        // Each press flips one job, so the order matters: chopping ends up on and carrying off,
        // which the save is checked for at the end.
        ASSERT_TRUE(game.Click(detail + "JobsObject/" + button));
        // The values are copied under new names because a C++17 lambda cannot capture structured
        // bindings directly.
        EXPECT_TRUE(game.WaitFor([bit = bit, on = on](const Engine::Json& s) {
            return ((Field(s, "active", "Bob", "AssignedJobs") & bit) != 0) == on;
        })) << button << " did not turn the job " << (on ? "on" : "off");
    }

    ASSERT_TRUE(game.Click(detail + "DeactivateButton"));
    // Deactivating also closes the window, so Bob has to be opened again, this time from the
    // reserve list.
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) { return Named(s["workers"]["inactive"], "Bob") && !detailOpen(s); }))
        << "the deactivate click did not move Bob to the reserve and close the window";
    LetItSettle();
    open("Inactive", "Bob");
    ASSERT_TRUE(game.Click(detail + "ActivateButton"));
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return Named(s["workers"]["active"], "Bob") != nullptr; }))
        << "the activate click did not bring Bob back to the team";
    // Activating leaves the window open, unlike deactivating, so it is closed by hand before the
    // list is used again.
    ASSERT_TRUE(game.Click(detail + "CloseButton"));
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) { return !detailOpen(s); }));
    LetItSettle();

    // Firing takes a hold of more than two seconds; a short one fires nobody.
    open("Active", hire);
    // The fire button sits on the info tab, which must be showing before the button has a place to
    // press.
    ASSERT_TRUE(game.Click(detail + "InfoTabButton"));
    LetItSettle();
    const std::string fire = detail + "InfoTab/FireSection/FireButton";
    ASSERT_TRUE(Hold(fire, 1.0));
    LetItSettle();
    // One state is kept for both checks, so they speak of the same moment: the worker is still in
    // the team and his window is still open.
    Engine::Json held = game.State();
    EXPECT_NE(Named(held["workers"]["active"], hire), nullptr) << "a hold of about 1 s fired " << hire;
    EXPECT_TRUE(detailOpen(held));
    ASSERT_TRUE(Hold(fire, 2.5));
    // The worker must leave the team and his window must close, both as a result of the hold
    // alone.
    ASSERT_TRUE(game.WaitFor([&](const Engine::Json& s) { return !Named(s["workers"]["active"], hire) && !detailOpen(s); }))
        << "a hold of 2.5 s did not fire " << hire;

    ASSERT_EQ(game.Quit(), 0);
    // Read after the game has ended, to show that the changes lasted and were not just in the
    // running state.
    Engine::Json saved = Testing::SavedRecord(data / "timbercrew.save", "lumberjacks_data");
    ASSERT_TRUE(saved.is_object()) << "no workers in the save";
    const Engine::Json* bob = Named(saved["ActiveLumberjacks"], "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ((*bob)["Level"], 2);
    EXPECT_EQ((*bob)["ChopPowerLevel"], 1);
    // The mask 5 joins bit 1 for chopping and bit 4 for carrying. A result of 1 means the first is
    // set and the second is not; other job bits are ignored, so a saved value of 3 passes and 7
    // does not.
    EXPECT_EQ((*bob)["AssignedJobs"].get<int>() & 5, 1) << "saved: chopping on, carrying off";
    EXPECT_EQ(Named(saved["ActiveLumberjacks"], hire), nullptr);
    // Both lists are checked, since a fired worker must not turn up in the reserve either.
    EXPECT_EQ(Named(saved["InactiveLumberjacks"], hire), nullptr);
}
