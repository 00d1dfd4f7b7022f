/*
 * Runs the level display painter on a real runtime with no renderer and judges it by the vertices
 * it leaves in ImGui's background draw list. Tests place displays in the scene and call Frame,
 * then use In to collect the bounds of the vertices that carry one packed colour; a bar, fill or
 * ring is recognised by colour alone. The health fill's colour comes from its slider, so displays
 * that must be told apart get different slider values. The camera sits at the origin, so a point
 * at (0, 0, z) in front of it lands at 400, 300.
 */
#include "app/desktop/LevelHudPainter.h"
#include "app/desktop/InterfacePainter.h"
#include "app/desktop/SpriteShapes.h"
#include "engine/Runtime.h"
#include "engine/reactive/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WorldWidget.h"
#include "game/gameplay/view/VehicleHud.h"
#include "game/gameplay/view/dropspaces/LogPile.h"
#include "game/gameplay/view/dropspaces/LogStorageHud.h"
#include "game/gameplay/view/trees/ChoppedTreeViewHud.h"
#include "game/gameplay/view/trees/TreeViewHud.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using App::Desktop::InterfacePainter;
using App::Desktop::LevelHudPainter;
using App::Desktop::SpriteShapes;
using Gameplay::View::VehicleHud;
using Gameplay::View::DropSpaces::LogPile;
using Gameplay::View::DropSpaces::LogStorage;
using Gameplay::View::DropSpaces::LogStorageHud;
using Gameplay::View::Trees::ChoppedTreeViewHud;
using Gameplay::View::Trees::TreeViewHud;

namespace {

// Bounds of the vertices of one colour. They start inverted so that the first vertex sets all four
// sides. When nothing matched, Width is hugely negative, so a check for a width above 0 also fails
// on a missing shape. First is the index of the earliest match and tells the drawing order.
struct Extent {
    float MinX = FLT_MAX, MaxX = -FLT_MAX, MinY = FLT_MAX, MaxY = -FLT_MAX;
    int Count = 0, First = -1;
    float Width() const { return MaxX - MinX; }
    float CentreX() const { return (MinX + MaxX) * 0.5f; }
    float CentreY() const { return (MinY + MaxY) * 0.5f; }
};

// An ImGui context with the interface's fonts on an 800 x 600 screen and a main camera at the
// origin looking along +z.
class LevelHudPainterTest : public testing::Test {
protected:
    void SetUp() override {
        rt.GetScreen().SetSize(800, 600);
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60;
        InterfacePainter::LoadFonts();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Builds the font atlas, which NewFrame needs and no renderer provides here. The fonts
        // must be loaded before this.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
        camera = &rt.CreateObject("Camera").AddComponent<Camera>();
        camera->Tag = std::string(Camera::MainCameraTag);
    }
    void TearDown() override {
        if (_inFrame) ImGui::EndFrame();
        ImGui::DestroyContext(_context);
        rt.GetScreen().Reset();
    }

    // Separate from Frame so that a test can paint something other than the level displays into
    // the open frame.
    void NewFrame() {
        if (_inFrame) ImGui::EndFrame();
        ImGui::NewFrame();
        _inFrame = true;
    }
    // The level displays alone, painted into a fresh background list.
    const ImDrawList& Frame() {
        // The list returned belongs to ImGui and is refilled by the next call. Take each Extent
        // from it before calling Frame again; the Extent itself is a copy and stays good.
        NewFrame();
        painter.Paint(rt, *ImGui::GetBackgroundDrawList(), ImGui::GetFont(), nullptr, ImVec2(1, 1));
        return *ImGui::GetBackgroundDrawList();
    }

    // Works for any component with these four fields. The health text is fixed and does not follow
    // the slider, so tests that change HealthSlider leave the text as it was.
    template <typename Hud>
    Hud& HealthHud(const char* name, Vector3 at, float slider) {
        GameObject& o = rt.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& hud = o.AddComponent<Hud>();
        hud.Shown = true;
        hud.HealthSlider = slider;
        hud.HealthText = "40/160";
        hud.NameText = "Oak";
        return hud;
    }

    // The packed colour must match exactly, alpha included, so the transparent outer vertices of
    // an anti-aliased edge are not counted. Two shapes of the same colour merge into one Extent.
    static Extent In(const ImDrawList& list, const Color& color) {
        Extent e;
        ImU32 col = SpriteShapes::Pack(color);
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            if (list.VtxBuffer[i].col != col) continue;
            const ImVec2& p = list.VtxBuffer[i].pos;
            e.MinX = std::min(e.MinX, p.x);
            e.MaxX = std::max(e.MaxX, p.x);
            e.MinY = std::min(e.MinY, p.y);
            e.MaxY = std::max(e.MaxY, p.y);
            if (e.Count++ == 0) e.First = i;
        }
        return e;
    }
    // Pass the slider value the display was painted with, since the colour to look for is derived
    // from it.
    static float FillWidth(const ImDrawList& list, float slider) {
        return In(list, LevelHudPainter::HealthColor(slider)).Width();
    }

    Runtime rt;
    Camera* camera = nullptr;
    LevelHudPainter painter;

private:
    ImGuiContext* _context = nullptr;
    bool _inFrame = false;
};

TEST_F(LevelHudPainterTest, HealthBarFillFollowsTheSlider) {
    // Both kinds of health display, so neither is read as the other.
    auto check = [&](auto& hud) {
        SCOPED_TRACE(hud.GetGameObject().Name());
        ImGui::GetStyle().AntiAliasedFill = false;  // no fringe: vertices sit on the shape's edge
        hud.HealthSlider = 0.25f;
        const ImDrawList& list = Frame();
        // The display stands straight ahead of the camera, so its bar must be centred on the
        // middle of the 800 x 600 screen.
        Extent back = In(list, LevelHudPainter::BarBackColor);
        float quarter = FillWidth(list, 0.25f);
        ASSERT_GT(back.Count, 0);
        ASSERT_GT(quarter, 0);
        EXPECT_NEAR(back.CentreX(), 400, 2);
        EXPECT_NEAR(back.CentreY(), 300, 2);

        // The fill is proportional to the slider: if a quarter measured 20 units, three quarters
        // must measure 60, give or take 0.5, and still leave part of the background uncovered.
        hud.HealthSlider = 0.75f;
        float threeQuarters = FillWidth(Frame(), 0.75f);
        EXPECT_NEAR(threeQuarters, 3 * quarter, 0.5f);
        EXPECT_LT(threeQuarters, back.Width());

        // An empty bar must leave no fill vertices at all, not a sliver of zero width.
        hud.HealthSlider = 0;
        EXPECT_EQ(In(Frame(), LevelHudPainter::HealthColor(0)).Count, 0);
        // The next display checked stands at the same spot and would share the background colour,
        // so this one has to be out of the way first.
        hud.GetGameObject().SetActive(false);
    };
    check(HealthHud<TreeViewHud>("Tree", {0, 0, 10}, 0));
    check(HealthHud<ChoppedTreeViewHud>("Trunk", {0, 0, 10}, 0));
}

TEST_F(LevelHudPainterTest, HiddenOrUnseenDisplaysDrawNothing) {
    auto& tree = HealthHud<TreeViewHud>("Tree", {0, 0, 10}, 0.5f);
    ASSERT_GT(Frame().VtxBuffer.Size, 0);
    struct Case {
        const char* Name;
        std::function<void()> Apply, Undo;
    };
    // Each case has an undo that restores the starting state for the next. At the camera the depth
    // is 0, which a perspective division cannot handle. An x of 500 at depth 10 lies about 89
    // degrees off the view axis.
    const Case cases[] = {
        {"not shown", [&] { tree.Shown = false; }, [&] { tree.Shown = true; }},
        {"inactive", [&] { tree.GetGameObject().SetActive(false); }, [&] { tree.GetGameObject().SetActive(true); }},
        {"disabled", [&] { tree.SetEnabled(false); }, [&] { tree.SetEnabled(true); }},
        {"behind the camera", [&] { tree.GetTransform().SetPosition({0, 0, -10}); },
         [&] { tree.GetTransform().SetPosition({0, 0, 10}); }},
        {"at the camera", [&] { tree.GetTransform().SetPosition({0, 0, 0}); },
         [&] { tree.GetTransform().SetPosition({0, 0, 10}); }},
        {"far off screen", [&] { tree.GetTransform().SetPosition({500, 0, 10}); },
         [&] { tree.GetTransform().SetPosition({0, 0, 10}); }},
        {"no main camera", [&] { camera->Tag.clear(); }, [&] { camera->Tag = std::string(Camera::MainCameraTag); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Apply();
        // The whole list has to be empty, not just the bar: no text or background may remain.
        // Painting again after the undo proves that the next case starts from a visible display.
        EXPECT_EQ(Frame().VtxBuffer.Size, 0);
        c.Undo();
        EXPECT_GT(Frame().VtxBuffer.Size, 0);
    }
}

TEST_F(LevelHudPainterTest, NearerPanelsAreLargerAndDrawnLater) {
    HealthHud<TreeViewHud>("Near", {0, 0, 6}, 0.5f);
    HealthHud<TreeViewHud>("Far", {1, 0, 40}, 0.9f);
    const ImDrawList& list = Frame();
    Extent near = In(list, LevelHudPainter::HealthColor(0.5f)), far = In(list, LevelHudPainter::HealthColor(0.9f));
    ASSERT_GT(near.Count, 0);
    ASSERT_GT(far.Count, 0);
    // Within the list, later vertices cover earlier ones, so the nearer panel has to start at the
    // higher index.
    EXPECT_LT(far.First, near.First);
    // Dividing by the slider turns a fill into the width of the full bar. A near fill of 50 at 0.5
    // means 100, a far fill of 54 at 0.9 means 60, and 100 exceeds 60 * 1.5 = 90.
    EXPECT_GT(near.Width() / 0.5f, far.Width() / 0.9f * 1.5f);
}

TEST_F(LevelHudPainterTest, DisplaysMadeOrDestroyedLaterAreFollowed) {
    // Painting the empty scene first lets the painter settle on finding no displays, so the one
    // made next has to be noticed afterwards.
    Frame();
    auto& late = HealthHud<TreeViewHud>("Late", {0, 0, 10}, 0.5f);
    EXPECT_GT(FillWidth(Frame(), 0.5f), 0);
    // Destroyed and replaced in one frame: the object count stays the same.
    rt.Destroy(late.GetGameObject());
    // A different slider value gives the replacement its own colour, so a leftover of the
    // destroyed display would show up as vertices of the old one.
    HealthHud<TreeViewHud>("Replacement", {0, 0, 10}, 0.3f);
    const ImDrawList& list = Frame();
    EXPECT_EQ(In(list, LevelHudPainter::HealthColor(0.5f)).Count, 0);
    EXPECT_GT(FillWidth(list, 0.3f), 0);
}

TEST_F(LevelHudPainterTest, CountersShowTheirBarsOnlyWhileCounting) {
    GameObject& truck = rt.CreateObject("Truck");
    truck.GetTransform().SetPosition({-2, 0, 10});
    auto& load = rt.CreateObject("Hud", nullptr, &truck.GetTransform()).AddComponent<VehicleHud>();
    load.UpdateLogs(3, 4);

    GameObject& storageObj = rt.CreateObject("Storage");
    storageObj.GetTransform().SetPosition({3, 0, 10});
    auto& storage = storageObj.AddComponent<LogPile>(LogStorage::Setup{}, std::vector<LogPile::Stage>{});
    GameObject& label = rt.CreateObject("StorageHud", nullptr, &storageObj.GetTransform());
    label.AddComponent<LogStorageHud>(&storage);
    rt.Step(1.0 / 60);  // the storage label subscribes at Start
    // An empty text would mean the label never heard from its storage, and the checks below would
    // then say nothing about it.
    ASSERT_FALSE(label.GetComponent<LogStorageHud>()->AmountText().empty());

    // Idle: two pills, no bars.
    EXPECT_EQ(In(Frame(), LevelHudPainter::BarBackColor).Count, 0);

    load.SetProgressVisible(true);
    load.UpdateLoadingProgress(0.5f, 1.2f);
    storage.LogProcessingTime = 2;
    const ImDrawList& list = Frame();
    // Both bars have the same background colour, so bars spans the two: its left edge comes from
    // the truck at x -2 and its right edge from the storage at x 3.
    Extent bars = In(list, LevelHudPainter::BarBackColor), fill = In(list, LevelHudPainter::ProgressColor);
    // Needed before the last check: with no fill at all, MaxX would still be -FLT_MAX and pass as
    // less than 400.
    ASSERT_GT(fill.Count, 0);
    EXPECT_LT(bars.MinX, 400);  // the truck's, left of centre
    EXPECT_GT(bars.MaxX, 400);  // the storage's, right of it
    EXPECT_LT(fill.MaxX, 400);  // only the truck has progress to fill
}

TEST_F(LevelHudPainterTest, SteadyFrameAllocatesNothing) {
    HealthHud<TreeViewHud>("Tree", {0, 0, 10}, 0.4f);
    // A name with tags and an icon brings the rich text parser into the measured frame as well.
    HealthHud<ChoppedTreeViewHud>("Trunk", {2, 0, 12}, 0.7f).NameText = "<b>Pine</b><sprite name=coin>";
    auto& load = rt.CreateObject("TruckHud").AddComponent<VehicleHud>();
    load.GetTransform().SetPosition({-3, 0, 9});
    load.UpdateLogs(2, 4);
    load.SetProgressVisible(true);
    load.UpdateLoadingProgress(0.3f, 2.5f);
    GameObject& storageObj = rt.CreateObject("Storage");
    storageObj.GetTransform().SetPosition({4, 0, 14});
    auto& storage = storageObj.AddComponent<LogPile>(LogStorage::Setup{}, std::vector<LogPile::Stage>{});
    rt.CreateObject("StorageHud", nullptr, &storageObj.GetTransform()).AddComponent<LogStorageHud>(&storage);
    storage.LogProcessingTime = 5;
    rt.Step(1.0 / 60);

    // Through the interface painter, which calls the level displays first.
    auto frame = [&] {
        NewFrame();
        InterfacePainter::Paint(rt);
        return ImGui::GetBackgroundDrawList()->VtxBuffer.Size;
    };
    // The first frames let buffers grow to the size this scene needs. The second also has to draw
    // something, or a count of 0 allocations would prove nothing.
    frame();
    ASSERT_GT(frame(), 0);
    Testing::AllocationGuard guard;
    frame();
    EXPECT_EQ(guard.Count(), 0u);
}

TEST_F(LevelHudPainterTest, WidgetsOfNoGameKindArePaintedAndPlacedByPriority) {
    using UI::WorldWidget;
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the component.
    auto widget = [&](const char* name, WorldWidget::Style style, int priority, Vector3 at) -> WorldWidget& {
        GameObject& o = rt.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& w = o.AddComponent<WorldWidget>(style, priority);
        w.Face.Visible = true;
        return w;
    };
    // A meter in front of a counter that would cover it: the higher priority keeps its place
    // though it is farther.
    WorldWidget& meter = widget("Meter", WorldWidget::Style::Meter, 1, {0, 0, 10});
    meter.Face.Title = "Gauge";
    meter.Face.Text = "1/2";
    meter.Face.Value = 0.5f;
    WorldWidget& counter = widget("Counter", WorldWidget::Style::Counter, 4, {0, 0.05f, 11});
    counter.Face.Text = "3/4";
    // A ring on the ground round a point of its own, not its object's.
    WorldWidget& ring = widget("Ring", WorldWidget::Style::Ring, 9, {0, 0, 0});
    ring.Face.Radius = 1;
    // The ring's object stands at the camera, where a display draws nothing, so the ring can only
    // appear if it is placed by this point.
    ring.Face.At = Vector3(2, 0, 12);

    ImGui::GetStyle().AntiAliasedLines = false;
    const ImDrawList& list = Frame();
    EXPECT_GT(FillWidth(list, 0.5f), 0);
    const auto& labels = painter.OwnPlacer().Labels();
    ASSERT_EQ(labels.size(), 2u);  // the ring is no label
    // Labels are told apart by depth, since the meter stands at 10 and the counter at 11. Both
    // names must stay references into the list: the next line compares addresses to pick the other
    // entry, and a copy would match neither.
    const auto& meterLabel = labels[0].Depth < labels[1].Depth ? labels[0] : labels[1];
    const auto& counterLabel = &meterLabel == &labels[0] ? labels[1] : labels[0];
    EXPECT_EQ(counterLabel.Lift, 0);
    EXPECT_FALSE(counterLabel.Hidden);
    // Giving way may mean being hidden or being lifted; either is accepted.
    EXPECT_TRUE(meterLabel.Hidden || meterLabel.Lift > 0);

    Extent r = In(list, LevelHudPainter::RingColor);
    ASSERT_GT(r.Count, 0);
    Vector3 centre = camera->WorldToScreenPoint(Vector3(2, 0, 12));
    EXPECT_NEAR(r.CentreX(), centre.x, 2);
    // WorldToScreenPoint counts y upwards from the bottom and ImGui downwards from the top, hence
    // 600 minus y.
    EXPECT_NEAR(r.CentreY(), 600 - centre.y, 2);
    // This point lies one radius to the right of the centre at the same depth, so twice its
    // distance on screen is the ring's expected width.
    Vector3 edge = camera->WorldToScreenPoint(Vector3(3, 0, 12));
    EXPECT_NEAR(r.Width(), 2 * (edge.x - centre.x), 4);

    // Behind the camera a ring draws nothing rather than a torn shape.
    ring.Face.At = Vector3(0, 0, 0.5f);
    // The centre at depth 0.5 is still in front of the camera, but with radius 1 the ring reaches
    // back to depth -0.5. One part behind is enough to drop all of it.
    EXPECT_EQ(In(Frame(), LevelHudPainter::RingColor).Count, 0);
}

}  // namespace
