/*
 * Boots a real game in a temporary folder for one pairing of screen size and interface scale,
 * drives it with console commands and compares the rectangles of its widgets. SetUp starts the
 * game, sets size and scale, accepts the terms and reads the main canvas's scale. A test then
 * changes the game with Run, takes a snapshot into `widgets` with Look, and reads that snapshot
 * through Find and BoxOf. The snapshot does not follow the game, so a command that moves widgets
 * needs a new Look before boxes are read. Boxes are pixels divided by Scale.
 */
#include "app/AutomationConsole.h"
#include "engine/Runtime.h"
#include "app/GameHost.h"
#include "app/HeadlessRunner.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/variables/IntVariable.h"
#include "engine/ui/InterfaceTree.h"
#include "game/content/GameContent.h"
#include "game/services/season/SeasonModel.h"
#include "game/gameplay/systems/jobs/Job.h"
#include "game/gameplay/systems/jobs/JobsList.h"
#include "game/ui/jobs/JobsDisplayItem.h"
#include "support/DevGame.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The whole interface of a real game laid out on the screen sizes a player uses, checked
// where widgets of different parts meet: the rectangles the console's `ui` reports.
namespace {

using Engine::UI::WidgetInfo;

// Y grows downward, so on a canvas 600 units high a window between the bars must lie from 96 down
// to 600 - 116 = 484.
constexpr float TopBarBottom = 96;  // canvas units
constexpr float TabBarHeight = 116;

// Left, top, right and bottom edges in canvas units, kept as corners rather than as a size so that
// two boxes compare edge by edge.
struct Box {
    float X0, Y0, X1, Y1;
};

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x
// 10 and one starting at x 10 fail `b.X0 < a.X1`. The zero box that BoxOf gives for a missing
// widget therefore clears anything at or right of x 0, and the failure has to come from BoxOf
// itself.
bool Overlap(const Box& a, const Box& b) { return a.X0 < b.X1 && b.X0 < a.X1 && a.Y0 < b.Y1 && b.Y0 < a.Y1; }

// The casts drop the fraction, so a box that misses a limit by less than a unit can print as if it
// met it: 95.4 reads as 95.
std::string Show(const Box& b) {
    return "(" + std::to_string(int(b.X0)) + "," + std::to_string(int(b.Y0)) + ")-(" + std::to_string(int(b.X1)) + "," +
           std::to_string(int(b.Y1)) + ")";
}

// A screen size and an interface scale in percent.
struct LayoutCase {
    int W, H, Percent;
};

// Members are destroyed in reverse order: the console goes before the host it was built on, and
// the host before the temporary folder it was started in.
struct InterfaceLayoutTest : ::testing::TestWithParam<LayoutCase> {
    Testing::TempDir tmp;
    App::GameHost host;
    std::unique_ptr<App::AutomationConsole> console;
    int W = GetParam().W, H = GetParam().H;
    float Scale = 1;  // screen pixels per canvas unit
    std::vector<WidgetInfo> widgets;

    // A failed Start leaves SetUp at once with `console` still null; the test body is then
    // skipped, but TearDown still runs.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Start(Testing::DevGameOptions(tmp.Path(), 3), error)) << error;
        host.Runtime().GetScreen().SetSize(W, H);
        host.GameContent().Variables.InterfaceScale->SetCurrentValue(GetParam().Percent);
        console = std::make_unique<App::AutomationConsole>(host);
        // The game needs some time to come up before the terms can be clicked, and it stands still
        // until they are accepted.
        Run("advance 2");
        Run(std::string("click ") + App::HeadlessRunner::AcceptTermsPath);
        Run("advance 1");
        // Read last, after the new size and scale have had time to reach the canvas. If no root
        // canvas is called "Canvas", Scale stays 1 and boxes come out in pixels.
        for (const auto& canvas : Engine::UI::Canvas::EnabledCanvases(host.Runtime()))
            if (canvas && canvas->IsRoot() && canvas->GetGameObject().Name() == "Canvas") Scale = canvas->Scale();
    }
    void TearDown() override {
        if (console) host.Quit();
    }

    // The ASSERT leaves this helper and not the test that called it: a refused command is recorded
    // as a failure, and the caller carries on with its next line.
    void Run(const std::string& line) {
        std::string answer = console->Execute(line);
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << line << ": " << answer;
    }
    // Replaces the whole vector, so a pointer that Find returned earlier must not be used after
    // this call.
    void Look(bool all = false) { widgets = Engine::UI::DescribeInterface(host.Runtime(), all); }
    // Gives the first widget with exactly this path, as a pointer into the last snapshot, or null
    // when the snapshot has none.
    const WidgetInfo* Find(const std::string& path) const {
        for (const WidgetInfo& w : widgets)
            if (w.Path == path) return &w;
        return nullptr;
    }
    // In canvas units, so one set of numbers holds at every size.
    Box BoxOf(const std::string& path) const {
        const WidgetInfo* w = Find(path);
        // A missing widget fails the test here, and the zero box lets the remaining checks run
        // without following a null pointer.
        EXPECT_NE(w, nullptr) << path << " at " << Screen();
        if (!w) return {0, 0, 0, 0};
        // With Scale 2, a widget at pixel x 100 that is 300 pixels wide runs from 50 to 200 units.
        return {w->X / Scale, w->Y / Scale, (w->X + w->W) / Scale, (w->Y + w->H) / Scale};
    }
    float CanvasWidth() const { return float(W) / Scale; }
    float CanvasHeight() const { return float(H) / Scale; }
    std::string Screen() const {
        return std::to_string(W) + "x" + std::to_string(H) + " at " + std::to_string(GetParam().Percent) + " %";
    }

    // Between the top bar and the tab bar, and on the canvas from side to side.
    void ExpectBetweenTheBars(const std::string& path) {
        const Box b = BoxOf(path);
        // The half unit of slack on each side absorbs float rounding from the division by Scale.
        EXPECT_TRUE(b.Y0 >= TopBarBottom - 0.5f && b.Y1 <= CanvasHeight() - TabBarHeight + 0.5f && b.X0 >= -0.5f &&
                    b.X1 <= CanvasWidth() + 0.5f)
            << path << " at " << Show(b) << " on " << Screen();
    }
    // The button's label keeps `margin` from every edge of the button.
    void ExpectLabelInset(const std::string& button, float margin) {
        // The label is looked up as the button's child named "Label". With a margin of 8, a button
        // from 100 to 200 needs its label between 108 and 192, give or take the half unit.
        const Box b = BoxOf(button), l = BoxOf(button + "/Label");
        EXPECT_TRUE(l.X0 - b.X0 >= margin - 0.5f && b.X1 - l.X1 >= margin - 0.5f && l.Y0 - b.Y0 >= margin - 0.5f &&
                    b.Y1 - l.Y1 >= margin - 0.5f)
            << button << " " << Show(b) << ", its label " << Show(l) << " on " << Screen();
    }
};

TEST_P(InterfaceLayoutTest, TheHudsPartsNeitherCoverTheLevelUpArrowNorEachOther) {
    Look(true);
    // Nothing drawn after the arrow covers it (empty containers draw nothing).
    const std::string hint = "Canvas/TopBar/CompanyPanel/LevelUpHint";
    // The list is taken to be in drawing order, so the arrow's index splits what is drawn before
    // it from what may cover it. If the arrow is absent, `at` ends at the list's size and the
    // ASSERT below stops the test.
    size_t at = 0;
    while (at < widgets.size() && widgets[at].Path != hint) ++at;
    ASSERT_LT(at, widgets.size());
    const Box arrow = BoxOf(hint);
    for (size_t i = at + 1; i < widgets.size(); ++i) {
        const WidgetInfo& w = widgets[i];
        // `rfind(..., 0) == 0` is a prefix test that passes over the arrow's own parts, which lie
        // on it by design. The added slash keeps a sibling whose name merely begins with
        // "LevelUpHint" in the check.
        if (w.Kind == "panel" || w.Path.rfind(hint + "/", 0) == 0) continue;
        EXPECT_FALSE(Overlap(arrow, BoxOf(w.Path))) << w.Path << " is drawn over the level-up arrow on " << Screen();
    }
    // The booster offers: at the left, under the vault and the chest, clear of the hire hint
    // that can show with them, above the tab bar.
    for (const char* offer : {"Canvas/BoosterOffers/OfferNinja", "Canvas/BoosterOffers/OfferRabbit",
                              "Canvas/BoosterOffers/OfferSpeedUp"}) {
        ExpectBetweenTheBars(offer);
        const Box o = BoxOf(offer);
        // Comparing the offer's top with the vault's bottom asks for "under", which is stricter
        // than the overlap test that follows.
        EXPECT_GE(o.Y0, BoxOf("Canvas/VaultPanel").Y1) << offer << " on " << Screen();
        for (const char* other : {"Canvas/VaultPanel", "Canvas/TreasureChest", "Canvas/TabContent/HireHint/Bubble"})
            EXPECT_FALSE(Overlap(o, BoxOf(other))) << offer << " " << Show(o) << " covers " << other << " on " << Screen();
    }
    // A running booster's badge keeps its name and its timer apart, both inside the badge.
    for (const char* badge : {"Canvas/ActiveBoosters/ActiveNinja", "Canvas/ActiveBoosters/ActiveRabbit",
                              "Canvas/ActiveBoosters/ActiveSpeedUp"}) {
        const std::string b(badge);
        const Box all = BoxOf(b), name = BoxOf(b + "/Label"), timer = BoxOf(b + "/TimerText");
        // The gap is signed: a timer that starts left of the name's end gives a negative number
        // and fails as well. Together with the next check this fixes the order from left to right:
        // badge edge, name, timer, badge edge.
        EXPECT_GE(timer.X0 - name.X1, 6) << badge << ": " << Show(name) << " and " << Show(timer) << " on " << Screen();
        EXPECT_TRUE(name.X0 >= all.X0 && timer.X1 <= all.X1) << badge << " " << Show(all) << " on " << Screen();
    }
}

TEST_P(InterfaceLayoutTest, TheWorkerWindowsEndAboveTheTabBarAndTheDetailWindowDimsTheScreen) {
    // Experience is granted anew before each level-up, and the last step gives the opened list a
    // second to settle before it is measured.
    for (const char* line : {"give xp 100000", "levelup-company", "give xp 100000", "levelup-company", "give coins 500",
                             "click Canvas/TabBar/LumberjacksTab", "advance 1"})
        Run(line);
    Look(true);
    const std::string list = "Canvas/TabContent/LumberjackListWindow/Panel";
    ExpectBetweenTheBars(list);
    ExpectBetweenTheBars(list + "/ActiveList/List");
    // The hire list is measured after its own tab was clicked, with a fresh snapshot, because the
    // one above shows the window with its first tab open.
    Run("click " + list + "/HireTabButton");
    Run("advance 0.5");
    Look(true);
    ExpectBetweenTheBars(list + "/HireList/List");
    Run("click " + list + "/HireList/List/LumberjacksListCell/BuyButton");
    Run("advance 1");
    Look(true);
    ExpectBetweenTheBars("Canvas/LumberjackDetailWindow/Panel");
    for (const char* part : {"AttributesTab", "JobsObject", "CharacterPreviewImage", "HireButton"}) {
        // Unlike the checks against the bars, this one has no slack: a part may touch the panel's
        // edge but not pass it.
        const Box p = BoxOf(std::string("Canvas/LumberjackDetailWindow/Panel/") + part), panel = BoxOf("Canvas/LumberjackDetailWindow/Panel");
        EXPECT_TRUE(p.X0 >= panel.X0 && p.X1 <= panel.X1 && p.Y0 >= panel.Y0 && p.Y1 <= panel.Y1)
            << part << " " << Show(p) << " hangs off the panel " << Show(panel) << " on " << Screen();
    }
    // The backdrop may reach beyond the screen on any side; it fails when it leaves a strip
    // uncovered.
    const Box dim = BoxOf("Canvas/LumberjackDetailWindow/Backdrop");
    EXPECT_TRUE(dim.X0 <= 0 && dim.Y0 <= 0 && dim.X1 >= CanvasWidth() - 0.5f && dim.Y1 >= CanvasHeight() - 0.5f)
        << "the dim covers only " << Show(dim) << " on " << Screen();
}

TEST_P(InterfaceLayoutTest, TheVaultAndBoosterWindowsGiveTheirButtonsRoom) {
    // Four rounds, each with its own experience, take a company from level 1 to level 5.
    for (int level = 1; level < 5; ++level) {  // the vault opens at company level 5
        Run("give xp 100000");
        Run("levelup-company");
    }
    Run("click Canvas/VaultPanel/OpenVaultButton");
    Run("advance 1");
    Look();
    const std::string vault = "Canvas/VaultClaimWindow/Panel/";
    ExpectBetweenTheBars("Canvas/VaultClaimWindow/Panel");
    // Normal, bonus and close button stand in this order from top to bottom. Buttons that overlap
    // or swap places give a negative gap and fail too.
    EXPECT_GE(BoxOf(vault + "BonusButton").Y0 - BoxOf(vault + "NormalButton").Y1, 12) << Screen();
    EXPECT_GE(BoxOf(vault + "CloseButton").Y0 - BoxOf(vault + "BonusButton").Y1, 12) << Screen();
    ExpectLabelInset(vault + "CloseButton", 8);
    // The vault's window is closed before the next one opens, so the rabbit window is measured
    // without it.
    Run("click " + vault + "CloseButton");
    Run("advance 1");

    Run("booster-window Rabbit");
    Run("advance 1");
    Look();
    // Labels are written as large as their box allows, shrunk to fit its width: the longest
    // answer needs a box wide enough (about 20 units a letter) to be written like the other.
    const std::string rabbit = "Canvas/RabbitWindow/Panel/";
    ExpectBetweenTheBars("Canvas/RabbitWindow/Panel");
    for (const char* button : {"YesButton", "NoButton"}) ExpectLabelInset(rabbit + button, 8);
    // Equal box heights are what lets both answers be written at the same letter size.
    const Box yes = BoxOf(rabbit + "YesButton/Label"), no = BoxOf(rabbit + "NoButton/Label");
    EXPECT_NEAR(yes.Y1 - yes.Y0, no.Y1 - no.Y0, 0.01f) << Screen();
    // "Release the rabbit" has 18 characters with its spaces, so the label must be at least 18 *
    // 20 = 360 units wide.
    EXPECT_GE(yes.X1 - yes.X0, 20.0f * float(std::string("Release the rabbit").size())) << Show(yes) << " on " << Screen();
    EXPECT_FALSE(Overlap(BoxOf(rabbit + "YesButton"), BoxOf(rabbit + "PremiumCurrencyText"))) << Screen();
    EXPECT_FALSE(Overlap(BoxOf(rabbit + "YesButton"), BoxOf(rabbit + "NoButton"))) << Screen();
}

TEST_P(InterfaceLayoutTest, JobMarkersLieWholeOnTheScreenAndUnderNoPanel) {
    // Jobs waiting for a tap whose markers would sit on the interface's panels, at the
    // screen's corners and just past its edges.
    Look();
    // Spots are in screen pixels with y counted from the top: two opposite corners, a point 40
    // pixels below the bottom edge and one 30 pixels left of the screen.
    std::vector<Engine::Vector2> spots = {{0, 0}, {float(W), float(H)}, {float(W) * 0.5f, float(H) + 40},
                                          {-30, float(H) * 0.5f}};
    for (const char* panel : {"Canvas/TopBar", "Canvas/TabBar", "Canvas/SpeedUpButton", "Canvas/VaultPanel",
                              "Canvas/TreasureChest"}) {
        const Box b = BoxOf(panel);
        // The panel's centre goes back from canvas units to pixels: a box from 100 to 300 at Scale
        // 2 has its centre at 200 units, which is pixel 400.
        spots.emplace_back((b.X0 + b.X1) * 0.5f * Scale, (b.Y0 + b.Y1) * 0.5f * Scale);
    }
    const Engine::Camera* camera = Engine::Camera::Main(host.Runtime());
    ASSERT_NE(camera, nullptr);
    auto* waiting = host.GameContent().Level.WaitingJobs;
    ASSERT_NE(waiting, nullptr);
    std::vector<Gameplay::Systems::Jobs::JobPtr> jobs;
    for (const Engine::Vector2& at : spots) {
        // The camera counts y from the bottom, so it is flipped: on a screen 600 pixels high, 40
        // from the top becomes 560.
        const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(at.x, float(camera->PixelHeight()) - at.y, 0));
        float enter = 0;
        // A marker floats HeightAboveJob over its job, so the ray is cut with the level plane at
        // that height and not with the ground. A job placed at the ground hit would show its
        // marker away from the wanted spot.
        ASSERT_TRUE(Engine::Plane(Engine::Vector3(0, 1, 0), Engine::Vector3(0, UI::Jobs::JobsDisplayItem::HeightAboveJob, 0))
                        .Raycast(ray, enter));
        const Engine::Vector3 p = ray.GetPoint(enter);
        // A job's position is flat: the second coordinate of its Vector2 is the world's z, and the
        // height is dropped.
        jobs.push_back(std::make_shared<Gameplay::Systems::Jobs::Job>(Gameplay::Systems::Jobs::JobType::Chop,
                                                                      Engine::Vector2(p.x, p.z), 0.0f));
        waiting->AddJob(jobs.back());
    }
    // The earlier snapshot was taken before the jobs existed, so the game gets time to put up
    // their markers and is then read again.
    Run("advance 0.2");
    Look();
    std::vector<std::pair<std::string, Box>> panels, markers;
    for (const WidgetInfo& w : widgets) {
        if (!w.Shown) continue;
        // A marker's button stands for the whole marker. Its other parts are skipped here too, so
        // that they are not taken for panels that the markers must avoid.
        if (w.Path.find("JobMarker") != std::string::npos) {
            if (w.Kind == "button") markers.emplace_back(w.Path, BoxOf(w.Path));
            continue;
        }
        // The interface's own panels and buttons, two levels under the main canvas.
        if (w.Path.rfind("Canvas/", 0) != 0 || std::count(w.Path.begin(), w.Path.end(), '/') > 2) continue;
        if (w.Kind != "button" && w.Kind != "panel" && w.Kind != "image") continue;
        const Box b = BoxOf(w.Path);
        // On a canvas of 800 by 600 units, anything above 240000 square units is left out; a
        // backdrop over the whole screen would otherwise collide with every marker.
        if ((b.X1 - b.X0) * (b.Y1 - b.Y0) > CanvasWidth() * CanvasHeight() * 0.5f) continue;  // screen-wide backdrops
        panels.emplace_back(w.Path, b);
    }
    // Four fixed spots and five panels make nine. Without this check, a screen with no markers
    // would pass the loop below untested; more than nine is fine, since the level can have jobs of
    // its own.
    ASSERT_GE(markers.size(), spots.size()) << "job markers shown on " << Screen();
    for (const auto& [path, m] : markers) {
        EXPECT_TRUE(m.X0 >= -0.5f && m.Y0 >= -0.5f && m.X1 <= CanvasWidth() + 0.5f && m.Y1 <= CanvasHeight() + 0.5f)
            << path << " " << Show(m) << " hangs off the screen " << Screen();
        for (const auto& [panel, p] : panels) {
            // Shrinking the panel by half a unit per side forgives rounding where a marker is
            // pushed right up to its edge: against a panel starting at 100, a marker may end at
            // 100.5.
            Box inner{p.X0 + 0.5f, p.Y0 + 0.5f, p.X1 - 0.5f, p.Y1 - 0.5f};
            EXPECT_FALSE(Overlap(m, inner)) << path << " " << Show(m) << " is under " << panel << " " << Show(p) << " on "
                                            << Screen();
        }
    }
}

TEST_P(InterfaceLayoutTest, TheSettingsFitBetweenTheBarsWithTheirRowsApart) {
    Run("click Canvas/TopBar/SettingsButton");
    Run("advance 1");
    Look();
    const std::string frame = "Canvas/SettingsWindow/Frame";
    ExpectBetweenTheBars(frame);
    const Box f = BoxOf(frame);
    std::vector<std::pair<std::string, Box>> parts;
    for (const WidgetInfo& w : widgets) {
        // Keeps the frame's direct children: no slash may follow the frame's path and its
        // separator. The prefix test has to come first, because for a shorter path the iterator
        // would start past the end.
        if (w.Path.rfind(frame + "/", 0) != 0 || std::count(w.Path.begin() + long(frame.size()) + 1, w.Path.end(), '/') > 0)
            continue;
        const Box b = BoxOf(w.Path);
        EXPECT_TRUE(b.X0 >= f.X0 && b.X1 <= f.X1 && b.Y0 >= f.Y0 && b.Y1 <= f.Y1)
            << w.Path << " " << Show(b) << " hangs off the frame " << Show(f) << " on " << Screen();
        // A part joins the list after this loop, so it is compared with the ones before it, never
        // with itself, and each pair is tested once.
        for (const auto& [other, o] : parts)
            EXPECT_FALSE(Overlap(b, o)) << w.Path << " " << Show(b) << " covers " << other << " " << Show(o) << " on " << Screen();
        parts.emplace_back(w.Path, b);
    }
    // Guards against an empty pass: if the frame had lost its rows, the loop above would have
    // nothing to complain about.
    EXPECT_GE(parts.size(), 12u) << "the settings' rows on " << Screen();
}

TEST_P(InterfaceLayoutTest, TheLevelUpArrowAndTheSeasonLineCoverNoLabel) {
    // A season bonus to show and a level-up waiting, which shows the arrow and the glow.
    host.GameContent().Season->Season.SetValue(2);
    // Both season values are set directly on the model before time advances, and they are what the
    // text check at the end expects to read: season 2 with a factor of 1.25.
    host.GameContent().Season->IncomeMultiplier.SetValue(1.25);
    // The experience is given without a level-up command, so the level-up stays waiting and its
    // arrow stays up.
    Run("give xp 30");
    Run("advance 4");
    Look();
    const std::string panel = "Canvas/TopBar/CompanyPanel/";
    // Find can return null, so these ASSERTs must stop the test before the pointer is followed.
    ASSERT_NE(Find(panel + "LevelUpHint"), nullptr) << "no arrow on " << Screen();
    ASSERT_TRUE(Find(panel + "LevelUpHint")->Shown) << Screen();
    const Box arrow = BoxOf(panel + "LevelUpHint");
    for (const WidgetInfo& w : widgets) {
        // Hidden or empty texts draw nothing the arrow could cover.
        if (!w.Shown || w.Kind != "text" || w.Text.empty()) continue;
        // The arrow shows at company level 1 only, while the vault's overlay covers its figures.
        if (w.Path == "Canvas/VaultPanel/IncomeText" || w.Path == "Canvas/VaultPanel/VaultStoredText") continue;
        EXPECT_FALSE(Overlap(arrow, BoxOf(w.Path))) << "the arrow " << Show(arrow) << " covers " << w.Path << " \""
                                                        << w.Text << "\" on " << Screen();
    }
    ASSERT_NE(Find(panel + "SeasonText"), nullptr);
    EXPECT_EQ(Find(panel + "SeasonText")->Text, "Season 2 x1.25");
    const Box season = BoxOf(panel + "SeasonText");
    for (const char* other : {"LevelUpButton/Glow", "LevelBadge", "XpBar"})
        EXPECT_FALSE(Overlap(season, BoxOf(panel + other))) << "the season line " << Show(season) << " runs into " << other
                                                            << " on " << Screen();
}

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceLayoutTest,
                         ::testing::Values(LayoutCase{800, 600, 100}, LayoutCase{1280, 720, 100}, LayoutCase{1920, 1080, 100},
                                           LayoutCase{800, 600, 80}, LayoutCase{1280, 720, 80},
                                           LayoutCase{800, 600, 150}, LayoutCase{1280, 720, 150}, LayoutCase{1920, 1080, 150}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so this
                             // gives "800x600_100" where Screen() would write spaces and a percent
                             // sign. The names must also differ from case to case.
                             return std::to_string(info.param.W) + "x" + std::to_string(info.param.H) + "_" +
                                    std::to_string(info.param.Percent);
                         });

}  // namespace
