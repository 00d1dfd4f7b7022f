/*
 * Checks how a canvas is told to scale for a given screen: the adaptor switches MatchWidthOrHeight
 * to 1, by height, for screens up to 1.6 times as tall as wide, and leaves the canvas's own value
 * on taller ones. The second test reaches the same rule through the HUD's set-up and checks the
 * scale that results.
 */
#include "engine/Runtime.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/MatchWidthOrHeightUIAdaptor.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenScalingTest, ScreensUpTo16TallScaleByHeight) {
    struct Case {
        int Width, Height;
        float Match;
    };
    // The canvas's own setting is 0.3 (by width, mostly).
    for (const Case& c : {Case{1080, 1728, 1}, Case{1280, 720, 1}, Case{1080, 1729, 0.3f}, Case{1080, 2160, 0.3f}}) {
        Engine::Runtime rt;
        // The size comes before the adaptor, which has to act as it is added: no frame runs before
        // the check.
        rt.GetScreen().SetSize(c.Width, c.Height);
        Engine::GameObject& obj = rt.CreateObject("Canvas");
        auto& canvas = obj.AddComponent<Engine::UI::Canvas>();
        canvas.MatchWidthOrHeight = 0.3f;
        obj.AddComponent<UI::MatchWidthOrHeightUIAdaptor>();
        EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight, c.Match) << c.Width << "x" << c.Height;
    }
}

TEST(ScreenScalingTest, TheHudCanvasScalesAPortraitTabletByHeight) {
    Engine::Runtime rt;
    rt.GetScreen().SetSize(1080, 1728);
    Engine::GameObject& obj = rt.CreateObject("Canvas");
    UI::HudPrefabs::SetUpScreenScaling(obj, Engine::Vector2(1080, 1920));
    const auto& canvas = *obj.GetComponent<Engine::UI::Canvas>();
    EXPECT_TRUE(canvas.ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(canvas.Scale(), 1728.0f / 1920.0f);
}

}  // namespace
