#include "UiTestSupport.h"

using namespace UiTest;

namespace {

TEST(CanvasScaleTest, ScalesWithTheScreenByWidthHeightOrABlend) {
    Runtime rt;
    Canvas& canvas = rt.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.ReferenceResolution = Vector2(1280, 720);
    canvas.ScaleFactor = 3;

    struct Case {
        Vector2 Screen;
        bool WithScreen;
        float Match;
        float Scale;
    };
    const Case cases[] = {
        {{2560, 720}, false, 1, 3},      // off: the fixed factor
        {{2560, 720}, true, 0, 2},       // by width
        {{2560, 720}, true, 1, 1},       // by height
        {{2560, 360}, true, 0.5f, 1},    // log2 blend of 2 and 0.5
        {{2560, 1440}, true, 0.25f, 2},  // both ratios 2: any blend
        {{640, 720}, true, 7, 1},        // a match past 1 counts as 1
        {{640, 720}, true, -1, 0.5f},    // and one below 0 as 0
    };
    for (const Case& c : cases) {
        rt.GetScreen().SetSize(int(c.Screen.x), int(c.Screen.y));
        canvas.ScaleWithScreenSize = c.WithScreen;
        canvas.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(canvas.Scale(), c.Scale, 1e-5f) << c.Screen.x << "x" << c.Screen.y << " match " << c.Match;
        EXPECT_NEAR(canvas.CanvasRect().Max.x, c.Screen.x / c.Scale, 1e-2f);
    }

    canvas.ScaleWithScreenSize = true;
    canvas.ReferenceResolution = Vector2(0, 720);  // unusable reference
    EXPECT_EQ(canvas.Scale(), 1.0f);
    rt.GetScreen().Reset();
}

}  // namespace
