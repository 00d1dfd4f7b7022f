/*
 * Checks how UI rectangles are worked out, against boxes with known corners. The first test
 * resolves single rectangles against one fixed parent box. The others build a canvas on the
 * fixture's 800 x 600 screen and read the canvas and its children back. Stored rectangles follow a
 * change only once a layout pass has run, so each set of edits is followed by a pass before they
 * are read.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasLayout.h"

using namespace UiTest;

namespace {

// The checks are non-fatal, so one call reports all the edges that are off. A failure points at
// these lines, not at the caller, which is why the case loop adds a trace with the case's name.
void ExpectRect(const Rect& r, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(r.Min.x, min.x);
    EXPECT_FLOAT_EQ(r.Min.y, min.y);
    EXPECT_FLOAT_EQ(r.Max.x, max.x);
    EXPECT_FLOAT_EQ(r.Max.y, max.y);
}

}  // namespace

TEST(RectTransformResolve, AnchorsOffsetsAndPivot) {
    const Rect parent{Vector2(100, 50), Vector2(500, 250)};  // 400 x 200
    struct Case {
        const char* Name;
        void (*Set)(RectTransform&);
        Vector2 Min, Max;
    };
    // Expected edges are parent min + anchor * parent size + offset. OffsetMax is added too, so an
    // inset from the right is negative: 500 - 10 = 490.
    const Case cases[] = {
        {"fill", [](RectTransform& r) { r.FillParent(); }, {100, 50}, {500, 250}},
        {"fill with insets",
         [](RectTransform& r) {
             r.FillParent();
             r.OffsetMin = Vector2(10, 20);
             r.OffsetMax = Vector2(-10, -20);
         },
         {110, 70}, {490, 230}},
        {"centre pivot", [](RectTransform& r) { r.Place(Vector2(0.5f), Vector2(40, 20)); }, {280, 140}, {320, 160}},
        {"top-left pivot",
         [](RectTransform& r) {
             // The pivot is set before Place, and the expected box hangs from it: corner (100, 50)
             // plus (5, 5) gives (105, 55), and the size is added from there.
             r.Pivot = Vector2(0.0f);
             r.Place(Vector2(0.0f), Vector2(40, 20), Vector2(5, 5));
         },
         {105, 55}, {145, 75}},
        {"bottom-right pivot at bottom-right anchor",
         [](RectTransform& r) {
             r.Pivot = Vector2(1.0f);
             r.Place(Vector2(1.0f), Vector2(40, 20));
         },
         {460, 230}, {500, 250}},
        {"stretch across the top strip",
         [](RectTransform& r) {
             r.AnchorMin = Vector2(0, 0);
             // A quarter of the parent's height: 50 + 0.25 * 200 = 100 for the lower edge.
             r.AnchorMax = Vector2(1, 0.25f);
         },
         {100, 50}, {500, 100}},
        // The object's scale (a pop, a pulse) grows the box about its pivot.
        {"half scale about the centre",
         [](RectTransform& r) {
             r.Place(Vector2(0.5f), Vector2(40, 20));
             // The centre (300, 150) stays put while 40 x 20 shrinks to 20 x 10, so x runs from
             // 290 to 310.
             r.GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
         },
         {290, 145}, {310, 155}},
        {"double scale about a top-left pivot",
         [](RectTransform& r) {
             r.Pivot = Vector2(0.0f);
             r.Place(Vector2(0.0f), Vector2(40, 20), Vector2(5, 5));
             r.GetTransform().SetLocalScale(Vector3(2, 2, 1));
         },
         {105, 55}, {185, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new runtime for each case, so no anchors, pivot or scale carry over.
        Runtime rt;
        auto& r = rt.CreateObject("o").AddComponent<RectTransform>();
        c.Set(r);
        ExpectRect(r.Resolve(parent), c.Min, c.Max);
    }
}

using CanvasLayoutTest = UiFixture;

TEST_F(CanvasLayoutTest, ResolvesDownFromTheScaledScreenAndAgreesWithRectOf) {
    GameObject& canvasObj = MakeCanvas(rt);
    auto& canvas = *canvasObj.GetComponent<Canvas>();
    canvas.ScaleFactor = 2;  // 800 x 600 screen -> 400 x 300 canvas
    GameObject& window = Box(canvasObj, "Window", Vector2(100, 50), Vector2(200, 100));
    // A plain object in between passes the window's rectangle on.
    GameObject& group = canvasObj.GetRuntime().CreateObject("Group", &window.GetScene(), &window.GetTransform());
    GameObject& button = Box(group, "Button", Vector2(10, 10), Vector2(50, 20));
    auto& fill = canvasObj.GetRuntime().CreateObject("Fill", &group.GetScene(), &group.GetTransform()).AddComponent<RectTransform>();
    fill.FillParent();

    CanvasLayout::Resolve(canvas);
    ExpectRect(canvasObj.GetComponent<RectTransform>()->LayoutRect(), {0, 0}, {400, 300});
    ExpectRect(window.GetComponent<RectTransform>()->LayoutRect(), {100, 50}, {300, 150});
    ExpectRect(button.GetComponent<RectTransform>()->LayoutRect(), {110, 60}, {160, 80});
    // Screen pixels are canvas units times the scale factor: 110 * 2 = 220.
    ExpectRect(button.GetComponent<RectTransform>()->ScreenRect(), {220, 120}, {320, 160});
    ExpectRect(fill.LayoutRect(), {100, 50}, {300, 150});
    EXPECT_EQ(CanvasLayout::RectOf(button), button.GetComponent<RectTransform>()->LayoutRect());

    // Changes show on the next pass.
    window.GetComponent<RectTransform>()->OffsetMin.x = 0;
    // The line above moves only the left edge, so the window widens to 0..300. The wider screen
    // gives a canvas of 1000 / 2 = 500 units.
    rt.GetScreen().SetSize(1000, 600);
    CanvasLayout::ResolveAll(rt);
    ExpectRect(canvasObj.GetComponent<RectTransform>()->LayoutRect(), {0, 0}, {500, 300});
    ExpectRect(fill.LayoutRect(), {0, 50}, {300, 150});
}

TEST_F(CanvasLayoutTest, UnknownScreenSizeAndBadScaleFallBack) {
    auto& canvas = *MakeCanvas(rt).GetComponent<Canvas>();
    rt.GetScreen().SetSize(0, 0);
    canvas.ScaleFactor = 0;
    EXPECT_EQ(canvas.Scale(), 1.0f);
    // With the scale fallen back to 1, the default screen size is the canvas size undivided.
    ExpectRect(canvas.CanvasRect(), {0, 0}, {float(Screen::DefaultWidth), float(Screen::DefaultHeight)});
    canvas.ScaleFactor = -3;
    EXPECT_EQ(canvas.Scale(), 1.0f);
}
