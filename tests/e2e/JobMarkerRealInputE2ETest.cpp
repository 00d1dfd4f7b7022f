// A job marker as a player meets it at the foot of the screen: the level dragged until the
// job lies under the tab bar, its marker drawn just above the bar and pressed there with a real
// X click, which starts the job.
#include "e2e/IncomeSave.h"
#include "e2e/WindowGame.h"
#include "engine/core/Json.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

using Testing::WindowGame;

struct Box {
    double X = 0, Y = 0, W = 0, H = 0;
    double CentreY() const { return Y + H / 2; }
};

std::optional<Box> BoxOf(WindowGame& game, const std::string& path) {
    auto a = game.Send("ui");
    if (!a || !a->contains("widgets")) return std::nullopt;
    for (auto& w : (*a)["widgets"])
        if (w.value("path", "") == path && w.value("shown", false)) {
            auto& r = w["rect"];
            return Box{r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(), r["h"].get<double>()};
        }
    return std::nullopt;
}

// The first shown marker itself (not its parts).
std::string FirstMarker(WindowGame& game) {
    for (const std::string& path : game.ShownUnder("JobMarkers/JobMarker"))
        if (std::count(path.begin(), path.end(), '/') == 1) return path;
    return "";
}

}  // namespace

TEST(JobMarkerRealInputE2E, AMarkerPushedAboveTheTabBarStartsItsJobWhereItIsDrawn) {
    if (std::string why; !Testing::CanRun(why)) GTEST_SKIP() << why;
    Testing::TempDir tmp;
    // The first two chapters done: the third one's cedars wait for a tap.
    const auto data = tmp / "data";
    std::filesystem::create_directories(data);
    Engine::Json done = Engine::Json::array();
    for (int c = 1; c <= 2; ++c)
        for (int s = 1; s <= (c == 1 ? 4 : 5); ++s) done.push_back("c" + std::to_string(c) + "-s" + std::to_string(s));
    Engine::Json items = Engine::Json::array(
        {{{"Key", "LevelProgressService"},
          {"Value", Engine::Json{{"CompletedLevelIds", {"c1", "c2"}}, {"CompletedSubLevelIds", done}}.dump()}},
         {{"Key", "Company"}, {"Value", Engine::Json{{"Level", 8}, {"Xp", 0}}.dump()}},
         {{"Key", "terms_privacy_accepted"}, {"Value", "True"}}});
    Testing::WriteFile(data / "timbercrew.save", Engine::Json{{"Items", items}}.dump());
    // Its first sub-level with only the cedars standing: the worker's next job waits for a tap.
    Engine::Json trees = Engine::Json::array();
    std::ifstream layoutFile(std::string(TIMBERCREW_SOURCE_DIR) + "/content/layouts/c3-s1.json");
    Engine::Json layout = Engine::Json::parse(layoutFile, nullptr, false);
    ASSERT_TRUE(layout.is_object());
    for (auto& t : layout["trees"]) trees.push_back({{"Id", t["id"]}, {"Health", t["kind"] == "cedar" ? 90.0 : 0.0}});
    Engine::Json storages = Engine::Json::array();
    for (auto& st : layout["storages"]) storages.push_back({{"Id", st["id"]}, {"LogsStored", 0}, {"LogsProcessing", 0}});
    Testing::WriteFile(data / "c3-s1.json", Engine::Json{{"Id", "c3-s1"}, {"Trees", trees}, {"ChoppedTrees", Engine::Json::array()},
                                                         {"TruncatedTrees", Engine::Json::array()}, {"Storages", storages}}
                                                .dump());
    WindowGame game;
    auto problem = WindowGame::StartGame(game, data, "1280x720", tmp / "shot.png");
    ASSERT_FALSE(problem) << *problem;
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return s["subLevel"].is_object(); }, 30));
    ASSERT_EQ(game.State()["subLevel"].value("id", ""), "c3-s1");
    // The worker walks to a cedar and waits there for a tap.
    ASSERT_TRUE(game.WaitFor([](const Engine::Json& s) { return !s["subLevel"]["jobsWaiting"].empty(); }, 60));
    std::string marker = FirstMarker(game);
    ASSERT_FALSE(marker.empty());
    auto tab = BoxOf(game, "Canvas/TabBar");
    ASSERT_TRUE(tab);

    // Drag the level until the marker's own spot (above its job) lies on the tab bar, still on
    // the screen: the marker is drawn beside the bar instead. Ground points follow the pointer,
    // the raised spot moves further, so the drags go in halves.
    const Engine::Json job = game.State()["subLevel"]["jobsWaiting"][0];
    const std::string spot = "project " + std::to_string(job["position"][0].get<double>()) + " " +
                             std::to_string(8 + job.value("height", 0.0)) + " " +
                             std::to_string(job["position"][1].get<double>());
    bool onBar = false;
    for (int drag = 0; drag < 8 && !onBar; ++drag) {
        auto p = game.Send(spot);
        ASSERT_TRUE(p && p->contains("y"));
        const double y = (*p)["y"].get<double>();
        if (y > tab->Y + 10 && y < tab->Y + 70) {
            onBar = true;
            break;
        }
        int dy = int((tab->Y + 40 - y) * 0.5);
        const int from = dy > 0 ? 130 : 500;
        ASSERT_TRUE(game.XDo("mousemove --window WINDOW 640 " + std::to_string(from) + " mousedown 1 sleep 0.2 " +
                             "mousemove --window WINDOW 640 " + std::to_string(from + dy / 2) + " sleep 0.1 " +
                             "mousemove --window WINDOW 640 " + std::to_string(from + dy) + " sleep 0.3 mouseup 1 sleep 0.8"));
    }
    ASSERT_TRUE(onBar) << "the drags did not bring the job's marker spot onto the tab bar";
    auto m = BoxOf(game, marker);
    ASSERT_TRUE(m) << marker;
    Engine::Json s = game.State();
    ASSERT_FALSE(s["subLevel"]["jobsWaiting"].empty()) << "the job started without a tap";
    // Beside the bar, whole on the screen, and pressed where it is drawn.
    EXPECT_LE(m->Y + m->H, tab->Y + 0.5) << marker << " at y " << m->Y << " lies under the tab bar at " << tab->Y;
    const size_t waiting = s["subLevel"]["jobsWaiting"].size();
    ASSERT_TRUE(game.Click(marker));
    EXPECT_TRUE(game.WaitFor([&](const Engine::Json& st) { return st["subLevel"]["jobsWaiting"].size() < waiting; }, 10))
        << "the tap on the marker started no job";
    EXPECT_TRUE(game.State()["windows"].empty()) << "the tap opened a window instead";
    game.Quit();
}
