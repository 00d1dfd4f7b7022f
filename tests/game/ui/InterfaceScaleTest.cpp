#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/scale/InterfaceScaleSystem.h"

#include <gtest/gtest.h>

using UI::Scale::InterfaceScaleSystem;

TEST(InterfaceScale, AFirstStartPicksTheStepNearestTheDisplaysDpi) {
    const struct {
        float Dpi;
        int Percent;
    } cases[] = {{96, 100}, {0, 100}, {-5, 100}, {72, 80}, {40, 80}, {106, 110}, {120, 125}, {144, 150}, {300, 150}, {86, 90}};
    for (const auto& c : cases) EXPECT_EQ(InterfaceScaleSystem::PercentForDpi(c.Dpi), c.Percent) << c.Dpi;
    EXPECT_EQ(InterfaceScaleSystem::Next(100), 110);
    EXPECT_EQ(InterfaceScaleSystem::Next(150), 80);
    EXPECT_EQ(InterfaceScaleSystem::Clamped(1000), 150);
    EXPECT_EQ(InterfaceScaleSystem::Clamped(-3), 80);
}

// The scale grows the interface as far as the room it is laid out for allows, and never
// further: a canvas that scales with the screen keeps at least its minimum size.
TEST(InterfaceScale, ACanvasGrowsWithTheScaleDownToItsMinimumSize) {
    Engine::Runtime rt;
    auto& obj = rt.CreateObject("Canvas");
    auto& canvas = obj.AddComponent<Engine::UI::Canvas>();
    canvas.ReferenceResolution = Engine::Vector2(1280, 720);
    canvas.ScaleWithScreenSize = true;
    canvas.MatchWidthOrHeight = 1;
    canvas.MinimumSize = Engine::Vector2(960, 600);
    rt.GetScreen().SetSize(1280, 720);
    const struct {
        float Scale, Expected;
    } cases[] = {{1, 1}, {0.8f, 0.8f}, {1.1f, 1.1f}, {1.5f, 1.2f}, {0, 1}, {-2, 1}};
    for (const auto& c : cases) {
        rt.GetScreen().SetInterfaceScale(c.Scale);
        EXPECT_FLOAT_EQ(canvas.Scale(), c.Expected) << c.Scale;
    }
    rt.GetScreen().SetSize(800, 600);  // 960 wide at 100 %: no room to grow
    rt.GetScreen().SetInterfaceScale(1.5f);
    EXPECT_FLOAT_EQ(canvas.Scale(), 600.0f / 720.0f);
}
