/*
 * Fills a scene with a crowd of workers and trees, paints their displays once and checks how the
 * labels were spread, at three screen sizes. A test builds the scene, steps the runtime, calls
 * Paint and then reads the outcome from the painter's own placer. Labels left visible must not
 * overlap, and the nearest worker's label must stay shown at its own place. The ImGui context is
 * global state, so SetUp makes it before fonts or frames are touched, and TearDown closes an open
 * frame before destroying it.
 */
#include "app/desktop/InterfacePainter.h"
#include "app/desktop/LabelPlacer.h"
#include "app/desktop/LevelHudPainter.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/model/Lumberjack.h"
#include "game/gameplay/view/DisplayPriority.h"
#include "game/gameplay/view/lumberjacks/LumberjackHudUi.h"
#include "game/gameplay/view/trees/TreeViewHud.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

using namespace Engine;
using App::Desktop::InterfacePainter;
using App::Desktop::LabelPlacer;
using App::Desktop::LevelHudPainter;

namespace {

bool Overlap(const LabelPlacer::Label& a, const LabelPlacer::Label& b) {
    // Half a unit of slack: anti-aliased fringes of neighbours may touch.
    ImVec2 a0 = a.PlacedMin(), a1 = a.PlacedMax(), b0 = b.PlacedMin(), b1 = b.PlacedMax();
    return a0.x + 0.5f < b1.x && b0.x + 0.5f < a1.x && a0.y + 0.5f < b1.y && b0.y + 0.5f < a1.y;
}

// A crowd of a hundred workers among trees, seen by a camera at the
// origin looking along +z, on the screen sizes a player uses.
class BusyLevelLabels : public testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        auto [w, h] = GetParam();
        rt.GetScreen().SetSize(w, h);
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(float(w), float(h));
        io.DeltaTime = 1.0f / 60;
        InterfacePainter::LoadFonts();
        unsigned char* pixels = nullptr;
        int tw = 0, th = 0;
        // Asking for the pixels builds the font atlas. No renderer does that here, and NewFrame
        // needs a built atlas.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &tw, &th);
        camera = &rt.CreateObject("Camera").AddComponent<Camera>();
        camera->Tag = std::string(Camera::MainCameraTag);
    }
    void TearDown() override {
        if (_inFrame) ImGui::EndFrame();
        ImGui::DestroyContext(_context);
        rt.GetScreen().Reset();
    }
    void Paint() {
        if (_inFrame) ImGui::EndFrame();
        ImGui::NewFrame();
        _inFrame = true;
        painter.Paint(rt, *ImGui::GetBackgroundDrawList(), ImGui::GetFont(), nullptr, ImVec2(1, 1));
    }
    // The display hangs 2.3 above its body, so a worker at height -1.5 carries its label at 0.8.
    // Levels repeat after 30: worker 29 has level 30 and worker 30 has level 1.
    void Worker(int i, Vector3 at) {
        GameObject& body = rt.CreateObject("Worker" + std::to_string(i));
        body.GetTransform().SetPosition(at);
        GameObject& display = rt.CreateObject("Hud", nullptr, &body.GetTransform());
        display.GetTransform().SetLocalPosition(Vector3(0, 2.3f, 0));
        Gameplay::Model::LumberjackData d;
        d.Name = "Worker " + std::to_string(i);
        d.Level = 1 + i % 30;
        display.AddComponent<Gameplay::View::Lumberjacks::LumberjackHudUi>(nullptr, nullptr)
            .Init(std::make_shared<Gameplay::Model::Lumberjack>(d), nullptr);
    }

    Runtime rt;
    Camera* camera = nullptr;
    LevelHudPainter painter;

private:
    ImGuiContext* _context = nullptr;
    bool _inFrame = false;
};

TEST_P(BusyLevelLabels, NoTwoLabelsOverlapAndTheNearestShow) {
    for (int i = 0; i < 100; ++i) Worker(i, Vector3(float(i % 10) * 1.6f - 8, -1.5f, 9 + float(i / 10) * 1.7f));
    for (int i = 0; i < 30; ++i) {
        GameObject& o = rt.CreateObject("Tree" + std::to_string(i));
        o.GetTransform().SetPosition(Vector3(float(i % 6) * 2.5f - 7, 1, 10 + float(i / 6) * 3));
        auto& hud = o.AddComponent<Gameplay::View::Trees::TreeViewHud>();
        hud.Shown = true;
        hud.HealthSlider = 0.5f;
        hud.HealthText = "20/40";
        hud.NameText = "Oak";
    }
    rt.Step(1.0 / 60);
    Paint();

    const auto& labels = painter.OwnPlacer().Labels();
    // An ASSERT, because the code below indexes labels[nearest] from 0 and must not run on an
    // empty list.
    ASSERT_GT(labels.size(), 100u);
    int shown = 0;
    for (size_t a = 0; a < labels.size(); ++a) {
        if (labels[a].Hidden) continue;
        ++shown;
        for (size_t b = a + 1; b < labels.size(); ++b) {
            if (labels[b].Hidden) continue;
            EXPECT_FALSE(Overlap(labels[a], labels[b]))
                    << "labels " << a << " and " << b << " overlap at " << labels[a].PlacedMin().x << ","
                    << labels[a].PlacedMin().y << " and " << labels[b].PlacedMin().x << "," << labels[b].PlacedMin().y;
        }
    }
    // Without a minimum, hiding every label would satisfy the overlap check.
    EXPECT_GE(shown, 10);
    // The nearest worker's display is never the one that gives way.
    size_t nearest = 0;
    // Entry 0 may be of another kind; the first worker found replaces it, and after that only a
    // smaller depth does. A tree at 9 followed by workers at 12 and 10 moves nearest from 0 to 1
    // to 2.
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].Order == Gameplay::View::DisplayPriority::Worker &&
            (labels[nearest].Order != Gameplay::View::DisplayPriority::Worker || labels[i].Depth < labels[nearest].Depth))
            nearest = i;
    EXPECT_FALSE(labels[nearest].Hidden);
    EXPECT_EQ(labels[nearest].Lift, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BusyLevelLabels,
                         testing::Values(std::make_pair(800, 600), std::make_pair(1280, 720), std::make_pair(1920, 1080)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a size
                             // reads 800x600.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
