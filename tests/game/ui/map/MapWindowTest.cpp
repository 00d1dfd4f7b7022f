/*
 * Exercises the map window: which chapter it opens on, what the header and markers say for
 * completed, running and locked places, the tooltip, and turning pages. The fixture builds a small
 * map from data assets and writes progress into the progress service as a JSON record; the window
 * and its markers are then read through their texts and active flags. The page is chosen when the
 * window is shown, so progress has to be written before that, and a window already showing must be
 * hidden first to choose again.
 */
#include "engine/Runtime.h"
#include "game/content/GameContent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/map/MapLevelView.h"
#include "game/ui/map/MapScrollRect.h"
#include "game/ui/map/MapSubLevelView.h"
#include "game/ui/map/MapWindow.h"
#include "game/ui/map/MapWindowPrefab.h"
#include "game/ui/styles/StyleConstants.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using UI::Map::MapSubLevelView;
using UI::Map::MapWindow;

namespace {

// Three levels "Alpha", "Beta", "Gamma" of two sub-levels each ("1-1" ... "3-2"), and the map
// window over them under a canvas.
struct MapWindowTest : ::testing::Test {
    // Declared first because the references below are taken from its asset registry while the
    // fixture is being constructed.
    Engine::Runtime rt;
    Engine::AssetRegistry& assets = rt.Assets();
    Data::MapLevelsList& map = assets.Create<Data::MapLevelsList>("MapLevelsList");
    Services::LevelProgress::LevelProgressService& progress =
        assets.Create<Services::LevelProgress::LevelProgressService>("LevelProgressService");
    Services::Currency& coins = assets.Create<Services::Currency>("Coins");
    Gameplay::Model::LevelModel& levelModel = assets.Create<Gameplay::Model::LevelModel>("LevelModel");
    Engine::GameObject* canvas = nullptr;
    // Null until the first call of Open; Header and Page read through it and need that call before
    // them.
    MapWindow* window = nullptr;

    MapWindowTest() {
        const char* names[] = {"Alpha", "Beta", "Gamma"};
        // Runs on across the levels while Index starts again at 0 in each: "2-1" has Index 0 but
        // GlobalIndex 3.
        int global = 1;
        for (int l = 0; l < 3; ++l) {
            auto& level = assets.Create<Data::MapLevel>("L" + std::to_string(l + 1));
            level.Id = "L" + std::to_string(l + 1);
            level.Name = names[l];
            level.Index = l;
            // Linked before the push, while back() is still the level before this one. The last
            // level is left without a next.
            if (l > 0) map.Levels.back()->NextLevel = &level;
            map.Levels.push_back(&level);
            for (int s = 0; s < 2; ++s) {
                std::string id = std::to_string(l + 1) + "-" + std::to_string(s + 1);
                auto& sub = assets.Create<Data::MapSubLevel>(id);
                sub.Id = id;
                sub.Name = std::string(names[l]) + " " + std::to_string(s + 1);
                sub.Index = s;
                sub.GlobalIndex = global++;
                sub.ParentLevel = &level;
                sub.PassiveIncomePerSecond = 0.5f;
                // The chain of sub-levels stays inside its level: "1-1" leads to "1-2", but "1-2"
                // gets no link to "2-1".
                if (s > 0) level.SubLevels.back()->NextSubLevel = &sub;
                level.SubLevels.push_back(&sub);
            }
        }
        coins.InTextActiveToken = "<c>";
        progress.SetMapLevelsList(&map);
        assets.EnableAll();
        canvas = &rt.CreateObject("Canvas");
        canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
    }

    // Replaces the whole record; nothing from an earlier call is kept. Levels and sub-levels are
    // listed separately, so a test can finish every sub-level of a chapter while the chapter
    // itself stays unmarked.
    void Complete(const std::vector<std::string>& levels, const std::vector<std::string>& subs) {
        Engine::Json record = {{"CompletedLevelIds", levels}, {"CompletedSubLevelIds", subs}};
        progress.SetStringValue(record.dump());
    }
    // Builds the window on the first call and reuses it afterwards. Setting an active window
    // active again is no new showing, so a test that wants one hides the window before calling
    // this.
    MapWindow& Open() {
        if (!window)
            window = &UI::Map::BuildMapWindow(
                *canvas, UI::Map::MapWindowReferences::From(Content::GameContent::FromAssets(assets)));
        window->GetGameObject().SetActive(true);
        Frames(30);  // past the page move
        return *window;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0 / 60);
    }
    // Joins both header texts, so an empty header reads as the bare separator " | ".
    std::string Header() const { return window->LevelNameText()->Value + " | " + window->SubLevelNameText()->Value; }
    int Page() const { return window->ScrollRect()->CurrentPage(); }
    // Searches hidden markers as well, because those of locked chapters are switched off. An
    // unknown id throws and names itself, so callers can use the reference directly.
    MapSubLevelView& Marker(const std::string& id) {
        for (auto* m : rt.Scenes().FindObjectsOfType<MapSubLevelView>(true))
            if (m->SubLevel()->Id == id) return *m;
        throw std::runtime_error("no marker " + id);
    }
    // Looks at direct children only and returns null when none has the name. Deeper parts are
    // reached by nesting calls, with a component of the inner object passed on to the outer call.
    static Engine::GameObject* Part(Engine::Component& c, const std::string& name) {
        for (Engine::Transform* t : c.GetTransform().Children())
            if (t->GetGameObject().Name() == name) return &t->GetGameObject();
        return nullptr;
    }
    std::string BottomText(const std::string& id) { return Part(Marker(id), "BottomText")->GetComponent<Engine::UI::Text>()->Value; }
};

TEST_F(MapWindowTest, OpensOnTheFirstLevelWhoseLastSubLevelIsNotCompleted) {
    struct Case {
        std::vector<std::string> levels, subs;
        int page;
        const char* header;
    };
    const std::vector<Case> cases = {
        {{}, {}, 0, "1.Alpha | 1-1 Alpha 1"},
        {{}, {"1-1"}, 0, "1.Alpha | 1-2 Alpha 2"},
        {{"L1"}, {"1-1", "1-2"}, 1, "2.Beta | 2-1 Beta 1"},
        // Every sub-level done but the level not marked: the sub-levels decide the page, and
        // the level after stays locked.
        {{}, {"1-1", "1-2"}, 1, "2.Beta | Complete chapter 1 to unlock"},
        {{"L1", "L2"}, {"1-1", "1-2", "2-1", "2-2", "3-1"}, 2, "3.Gamma | 3-2 Gamma 2"},
    };
    // With only "1-1" done, the last sub-level of Alpha is still open, so the page stays 0 and the
    // header moves to "1-2". With "3-1" done as well as the first two chapters, the page is 2 and
    // the header names "3-2".
    for (const Case& c : cases) {
        Complete(c.levels, c.subs);
        // Hiding first turns Open into a fresh showing; in the first round there is no window yet
        // to hide.
        if (window) window->GetGameObject().SetActive(false);
        Open();
        EXPECT_EQ(Page(), c.page) << c.header;
        EXPECT_EQ(Header(), c.header);
    }
    // All done: the page does not move.
    Complete({"L1", "L2", "L3"}, {"1-1", "1-2", "2-1", "2-2", "3-1", "3-2"});
    window->GetGameObject().SetActive(false);
    Open();
    // The 2 is left over from the last case above: with no unfinished level to turn to, the window
    // stays where it was.
    EXPECT_EQ(Page(), 2);
}

TEST_F(MapWindowTest, AfterEveryLevelTheFirstShowingStillFillsTheHeader) {
    Complete({"L1", "L2", "L3"}, {"1-1", "1-2", "2-1", "2-2", "3-1", "3-2"});
    Open();
    // A new window has no earlier page to stay on, so with everything done it rests on the first,
    // and the header must still be filled although no page was turned.
    EXPECT_EQ(Page(), 0);
    EXPECT_EQ(Header(), "1.Alpha | Completed");
    EXPECT_EQ(window->SubLevelNameText()->TextColor, UI::Styles::StyleConstants::FullXpBarColor);
}

TEST_F(MapWindowTest, LockedChaptersNameTheChapterBeforeThemAndHideTheirMarkers) {
    Complete({}, {"1-1"});
    Open();
    window->LoadLevelAtIndex(2);
    // The index counts from 0, so 2 is Gamma, the third chapter, and the one to complete before it
    // is number 2.
    EXPECT_EQ(window->SubLevelNameText()->Value, "Complete chapter 2 to unlock");
    EXPECT_EQ(window->SubLevelNameText()->TextColor, (Engine::Color{1, 1, 1, 1}));
    for (const char* id : {"2-1", "2-2", "3-1", "3-2"}) EXPECT_FALSE(Marker(id).GetGameObject().IsActiveSelf()) << id;
    // In the open level: done, in progress, locked.
    EXPECT_EQ(BottomText("1-1"), "1-1 Completed");
    EXPECT_EQ(BottomText("1-2"), "In Progress 0%");
    EXPECT_TRUE(Part(Marker("1-2"), "Glow")->IsActiveSelf());
    EXPECT_FALSE(Part(Marker("1-1"), "Glow")->IsActiveSelf());
    Complete({}, {});
    // The record is now empty, so "1-1" is no longer done and "1-2" behind it is locked. The
    // marker is reloaded with its own sub-level to draw that state.
    Marker("1-2").ReloadSubLevel(Marker("1-2").SubLevel());
    EXPECT_EQ(BottomText("1-2"), "Chapter 1-2");
    EXPECT_TRUE(Part(Marker("1-2"), "Lock")->IsActiveSelf());
    EXPECT_FALSE(Part(Marker("1-2"), "Tree")->IsActiveSelf());
    // Past the last level the header is empty.
    window->LoadLevelAtIndex(3);
    // Index 3 is one past the last of the three levels.
    EXPECT_EQ(Header(), " | ");
    EXPECT_FALSE(Part(*Part(*window, "Header")->GetComponent<Engine::UI::RectTransform>(), "Flag")->IsActiveSelf());
}

TEST_F(MapWindowTest, TheInProgressMarkerFollowsTheRunningSubLevel) {
    Open();
    // Nothing is completed, so "1-1" is the running one; 0.456 is shown rounded, as 46%.
    levelModel.CurrentProgress.SetValue(0.456f);
    EXPECT_EQ(BottomText("1-1"), "In Progress 46%");
    // Finishing it moves the header and the markers on.
    progress.CompleteSubLevel(*map.Levels[0]->SubLevels[0]);
    EXPECT_EQ(BottomText("1-1"), "1-1 Completed");
    EXPECT_EQ(Header(), "1.Alpha | 1-2 Alpha 2");
    // Progress now belongs to "1-2". The finished marker must no longer follow it, or its text
    // would fall back from completed to a percentage.
    levelModel.CurrentProgress.SetValue(0.9f);
    EXPECT_EQ(BottomText("1-1"), "1-1 Completed");
    EXPECT_EQ(BottomText("1-2"), "In Progress 90%");
}

TEST_F(MapWindowTest, OnlyCompletedMarkersShowATooltipAndItHidesAfterFourSecondsOfGameTime) {
    Complete({}, {"1-1"});
    Open();
    auto& done = Marker("1-1");
    auto* button = Part(done, "Button")->GetComponent<Engine::UI::Button>();
    // A reference to the live child list, so the check after the click sees the new order without
    // fetching it again. The last child is drawn on top.
    auto& markers = done.GetGameObject().GetTransform().Parent()->Children();
    ASSERT_NE(markers.back(), &done.GetGameObject().GetTransform()) << "the first marker starts under the next one";
    button->Click();
    ASSERT_TRUE(done.TooltipShown());
    // The shown tooltip is drawn (and hit) above the labels of the markers beside it.
    EXPECT_EQ(markers.back(), &done.GetGameObject().GetTransform());
    auto* tooltip = Part(done, "Tooltip")->GetComponent<Engine::UI::RectTransform>();
    EXPECT_EQ(Part(*tooltip, "LevelNameText")->GetComponent<Engine::UI::Text>()->Value, "1-1 Alpha 1");
    // The fixture gives 0.5 per second, and 0.5 × 3600 = 1800 an hour, shortened to 1.8K with the
    // coin token behind it.
    EXPECT_EQ(Part(*tooltip, "IncomeText")->GetComponent<Engine::UI::Text>()->Value, "1.8K<c>/h");
    button->Click();
    EXPECT_FALSE(done.TooltipShown());
    // Opens the tooltip anew, which starts the four seconds measured below.
    button->Click();
    rt.GetTime().TimeScale = 2;  // game time: 4 s pass in 2 s
    // 110 frames are about 1.83 s, or 3.67 s of game time at double speed, so the tooltip is still
    // up. The 20 frames after them bring it to 4.33 s, past the limit.
    Frames(110);
    EXPECT_TRUE(done.TooltipShown());
    Frames(20);
    EXPECT_FALSE(done.TooltipShown());

    // "1-2" is in progress, not completed, so its button must bring up nothing.
    Part(Marker("1-2"), "Button")->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_FALSE(Marker("1-2").TooltipShown());
}

TEST_F(MapWindowTest, PageButtonsTurnThePagesAndThePageStreamReplaysTheLast) {
    Open();
    auto* next = Part(*window, "NextButton");
    auto* prev = Part(*window, "PrevButton");
    EXPECT_FALSE(prev->IsActiveSelf());
    EXPECT_TRUE(next->IsActiveSelf());
    // Two clicks with no frame between them: the page number counts at once and does not wait for
    // the strip to finish moving.
    next->GetComponent<Engine::UI::Button>()->Click();
    next->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_EQ(Page(), 2);
    EXPECT_FALSE(next->IsActiveSelf());
    EXPECT_EQ(Header(), "3.Gamma | Complete chapter 2 to unlock");
    // -1 is no page, so a 2 can only come from the subscription itself handing over the last page;
    // no page is turned after it.
    int replayed = -1;
    auto sub = window->ScrollRect()->OnPageSelected().Subscribe([&](const int& p) { replayed = p; });
    EXPECT_EQ(replayed, 2);
    sub.Dispose();
    // The strip ends a whole number of pages to the left once the move is over.
    Frames(30);
    auto* content = Part(*Part(*window, "Viewport")->GetComponent<Engine::UI::RectTransform>(), "Content");
    // The anchor is measured in page widths, so page 2 puts the strip's left edge at -2.
    EXPECT_FLOAT_EQ(content->GetComponent<Engine::UI::RectTransform>()->AnchorMin.x, -2);
    prev->GetComponent<Engine::UI::Button>()->Click();
    EXPECT_EQ(Page(), 1);
    // Showing the window again turns back to the current chapter.
    window->GetGameObject().SetActive(false);
    // Nothing is completed, so the current chapter is the first, and page 1 chosen by button is
    // not remembered.
    window->GetGameObject().SetActive(true);
    EXPECT_EQ(Page(), 0);
}

}  // namespace

TEST_F(MapWindowTest, ALockedChapterKeepsItsPictureDimmedUnderTheLockNotABlackPanel) {
    Complete({}, {"1-1"});
    Open();
    // Finds a chapter's page by level id, hidden pages included. Views that hold no level are
    // skipped, and an unknown id throws.
    auto page = [&](const char* id) -> UI::Map::MapLevelView& {
        for (auto* v : rt.Scenes().FindObjectsOfType<UI::Map::MapLevelView>(true))
            if (v->Level() && v->Level()->Id == id) return *v;
        throw std::runtime_error(std::string("no page ") + id);
    };
    auto colour = [&](const char* id) { return Part(page(id), "MapImage")->GetComponent<Engine::UI::Image>()->Color; };
    Engine::Color open = colour("L1"), locked = colour("L2");
    EXPECT_FALSE(Part(page("L1"), "Lock")->IsActiveSelf());
    EXPECT_TRUE(Part(page("L2"), "Lock")->IsActiveSelf());
    // The sum rules out a black picture, and full alpha shows that the dimming is done by colour,
    // not by transparency.
    EXPECT_GT(locked.R + locked.G + locked.B, 0.1f);
    EXPECT_EQ(locked.A, 1.0f);

    // Unlocking the same page gives its own undimmed colour to compare with, so each channel can
    // be checked as that colour times LockedShade.
    page("L2").SetLocked(false);
    Engine::Color unlocked = colour("L2");
    EXPECT_FALSE(Part(page("L2"), "Lock")->IsActiveSelf());
    EXPECT_NEAR(locked.G, unlocked.G * UI::Map::MapLevelView::LockedShade, 1e-5f);
    EXPECT_NEAR(locked.B, unlocked.B * UI::Map::MapLevelView::LockedShade, 1e-5f);
    EXPECT_NEAR(locked.R, unlocked.R * UI::Map::MapLevelView::LockedShade, 1e-5f);
    EXPECT_NE(open, Engine::Color{});
    page("L2").SetLocked(true);
    // The shade has to be applied to the undimmed colour each time. Applied to the current one,
    // repeated locking would multiply it in again.
    EXPECT_EQ(colour("L2"), locked);  // locking again does not darken twice
}
