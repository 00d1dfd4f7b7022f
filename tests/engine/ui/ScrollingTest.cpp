/*
 * Scrolls a virtual list with mixed row heights and a strip of pages, and checks where they end
 * up. The list is driven in three ways: by setting ScrollOffset and calling Refresh, by path
 * through ScrollPath, and by queued touches and wheel turns that a frame step handles. Each way
 * ends in the same offset, clamped to the content, from which the visible rows and their recycled
 * cells follow. The strip is dragged by direct calls and then stepped until it settles on a page.
 */
#include "engine/input/Input.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PagedStrip.h"
#include "engine/ui/Text.h"
#include "UiTestSupport.h"

#include <string>
#include <vector>

using namespace UiTest;

namespace {

constexpr double Step = 1.0 / 60;

// A 300 px tall list at y 100 whose rows alternate two kinds: short (100 px) and tall (250 px).
class MixedListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas(rt);
        list = &Box(canvas, "List", Vector2(0, 100), Vector2(400, 300)).AddComponent<ListView>();
        list->ItemCount = 10;
        // The template's name becomes the cell's name, which is how the tests tell which template
        // a row got.
        auto kind = [this](const char* name) {
            return Prefab{name, [this, name](GameObject& cell) {
                              built.push_back(name);
                              cell.AddComponent<Text>();
                          }};
        };
        list->CellTemplates = {kind("Short"), kind("Tall")};
        // The result is an index into CellTemplates: even rows are Short, odd rows Tall. HeightFor
        // has to split the rows in the same way.
        list->TemplateFor = [](int i) { return i % 2; };
        list->HeightFor = [](int i) { return i % 2 ? 250.0f : 100.0f; };
        list->Spacing = 10;
        list->Bind = [](GameObject& cell, int i) { cell.GetComponent<Text>()->Value = std::to_string(i); };
        // One frame builds and binds the first cells, so each test starts with a filled list.
        rt.Step(Step);
    }
    // The row must have a cell at this moment, as the result of CellFor is dereferenced. The
    // answer is in canvas units and so includes the list's own top at 100.
    float TopOf(int row) { return CanvasLayout::RectOf(*list->CellFor(row)).Min.y; }
    ListView* list = nullptr;
    std::vector<std::string> built;
};

TEST_F(MixedListTest, RowsTakeTheirOwnHeightAndTemplate) {
    // 5 × 100 + 5 × 250 + 9 gaps of 10.
    EXPECT_FLOAT_EQ(list->ContentHeight(), 1840);
    EXPECT_FLOAT_EQ(list->RowTop(3), 100 + 10 + 250 + 10 + 100 + 10);
    EXPECT_EQ(list->FirstVisible(), 0);
    // Row 0 covers 0..100, row 1 covers 110..360 and row 2 starts at 370, below the 300 px view.
    // The window holds one row more than is needed here.
    EXPECT_EQ(list->VisibleCount(), 3);  // rows 0 and 1 touch the view, row 2 waits below
    EXPECT_EQ(list->CellFor(1)->Name(), "Tall");
    EXPECT_FLOAT_EQ(CanvasLayout::RectOf(*list->CellFor(1)).Size().y, 250);

    // The view now covers 500..800. Row 2 has left it, row 3 covers 480..730 and row 4 covers
    // 740..840.
    list->ScrollOffset = 500;  // rows 2 (ends at 470), 3 from 480, 4 from 740
    list->Refresh();
    EXPECT_EQ(list->FirstVisible(), 3);
    // That is 80, above the list's top edge at 100: the first visible row may be partly scrolled
    // out.
    EXPECT_FLOAT_EQ(TopOf(3), 100 + 480 - 500);
    EXPECT_EQ(list->CellFor(3)->Name(), "Tall");
    EXPECT_EQ(list->CellFor(4)->Name(), "Short");

    // Scrolling through the whole list only ever reuses cells of the row's own kind.
    for (float off = 0; off <= 2000; off += 23) {
        list->ScrollOffset = off;
        list->Refresh();
        for (int r = list->FirstVisible(); r < list->FirstVisible() + list->VisibleCount(); ++r)
            ASSERT_EQ(list->CellFor(r)->Name(), r % 2 ? "Tall" : "Short") << off;
    }
    EXPECT_FLOAT_EQ(list->ScrollOffset, 1840 - 300);
    // By now the pool has served each mix of kinds met on the way down, so the way back up must
    // not build another cell.
    const size_t cells = list->CellCount();
    for (float off = 2000; off >= 0; off -= 31) {
        list->ScrollOffset = off;
        list->Refresh();
    }
    EXPECT_EQ(list->CellCount(), cells);
}

// The console's wheel: the list scrolls as under a pointer, and says why when it cannot.
TEST_F(MixedListTest, ScrollPathTurnsTheWheelOverTheListOrSaysWhyNot) {
    list->WheelStep = 100;
    // A negative turn scrolls down: five steps of 100 move the offset to 500. No frame is stepped
    // here, so ScrollPath has to move the cells itself.
    EXPECT_EQ(ScrollPath(rt, "Canvas/List", -5), "");
    EXPECT_FLOAT_EQ(list->ScrollOffset, 500);
    EXPECT_EQ(list->FirstVisible(), 3) << "the cells follow at once";
    EXPECT_EQ(ScrollPath(rt, "Canvas/List", 100), "");
    EXPECT_FLOAT_EQ(list->ScrollOffset, 0) << "clamped at the top";
    EXPECT_EQ(ScrollPath(rt, "Canvas/List/Short", 1), "'Canvas/List/Short' is a text, not a list: it cannot be scrolled");
    EXPECT_EQ(ScrollPath(rt, "Canvas/Nothing", 1), "no widget at 'Canvas/Nothing'");
    list->ScrollEnabled = false;
    EXPECT_EQ(ScrollPath(rt, "Canvas/List", -1), "'Canvas/List' does not scroll now");
    EXPECT_FLOAT_EQ(list->ScrollOffset, 0);
}

TEST_F(MixedListTest, AChangeOfKindRebuildsTheRowWithTheRightTemplate) {
    list->TemplateFor = [](int) { return 1; };
    // Height and template change together. Row 0 was Short, so its old cell cannot be bound again
    // and must give way to a Tall one.
    list->HeightFor = [](int) { return 250.0f; };
    list->ReloadData();
    list->Refresh();
    EXPECT_EQ(list->CellFor(0)->Name(), "Tall");
    EXPECT_FLOAT_EQ(list->ContentHeight(), 10 * 250 + 9 * 10);
}

TEST_F(MixedListTest, DragWheelAndGlide) {
    Input& input = rt.Input();
    // A finger that starts on the list drags it: up by 120 px shows rows further down.
    input.QueueTouch(1, TouchAction::Down, Vector2(200, 300));
    rt.Step(Step);
    for (int i = 1; i <= 4; ++i) {
        // Four moves of 30 px take the finger from y 300 to 180. The offset must be the full 120,
        // with nothing lost to the distance that tells a drag from a tap.
        input.QueueTouch(1, TouchAction::Move, Vector2(200, 300 - 30.0f * float(i)));
        rt.Step(Step);
    }
    EXPECT_TRUE(list->IsDragging());
    EXPECT_FLOAT_EQ(list->ScrollOffset, 120);
    // Lifted at the point of the last move, so the release adds no distance and the glide comes
    // from the earlier movement.
    input.QueueTouch(1, TouchAction::Up, Vector2(200, 180));
    rt.Step(Step);
    EXPECT_FALSE(list->IsDragging());
    const float released = list->ScrollOffset;
    EXPECT_GT(list->Velocity(), 0);
    for (int i = 0; i < 30; ++i) rt.Step(Step);
    EXPECT_GT(list->ScrollOffset, released);  // it glides on
    // Ten seconds of frames. The speed must reach exactly zero, not just a small value, or the
    // resting offset below would still drift.
    for (int i = 0; i < 600; ++i) rt.Step(Step);
    EXPECT_EQ(list->Velocity(), 0);  // and stops
    const float resting = list->ScrollOffset;

    // The wheel over the list scrolls it; elsewhere it does not.
    input.QueueMouseMove(Vector2(200, 200));
    input.QueueWheel(Vector2(0, -1));
    rt.Step(Step);
    // The glide may have ended near the bottom, so the expected offset is capped at 1840 - 300 =
    // 1540.
    EXPECT_FLOAT_EQ(list->ScrollOffset, std::min(resting + list->WheelStep, 1540.0f));
    const float wheeled = list->ScrollOffset;
    // The list spans x 0..400, so at 600 the wheel has no list beneath it.
    input.QueueMouseMove(Vector2(600, 200));
    input.QueueWheel(Vector2(0, 1));
    rt.Step(Step);
    EXPECT_FLOAT_EQ(list->ScrollOffset, wheeled);

    // Switched off, nothing the pointer does moves it.
    list->ScrollEnabled = false;
    // The pointer is back over the list, so only the switch can be what holds it still.
    input.QueueMouseMove(Vector2(200, 200));
    input.QueueWheel(Vector2(0, 3));
    input.QueueTouch(2, TouchAction::Down, Vector2(200, 300));
    rt.Step(Step);
    input.QueueTouch(2, TouchAction::Move, Vector2(200, 100));
    rt.Step(Step);
    EXPECT_FLOAT_EQ(list->ScrollOffset, wheeled);
}

TEST_F(UiFixture, APagedStripSettlesOnTheNearestPageOrTheNextOnAFlick) {
    GameObject& canvas = MakeCanvas(rt);
    GameObject& stripObj = Box(canvas, "Strip", Vector2(0, 0), Vector2(400, 300));
    auto& strip = stripObj.AddComponent<PagedStrip>();
    // The pages are made 10 x 10 on purpose small: the strip gives each one its place, so page 1
    // starts a full strip width, 400, to the right.
    for (int i = 0; i < 3; ++i) Box(stripObj, "Page", Vector2(0), Vector2(10));
    std::vector<int> pages;
    strip.PageChanged().Subscribe([&](const int& p) { pages.push_back(p); });
    rt.Step(Step);
    EXPECT_EQ(strip.PageCount(), 3);
    EXPECT_FLOAT_EQ(CanvasLayout::RectOf(stripObj.GetTransform().Children()[1]->GetGameObject()).Min.x, 400);

    // A slow drag a third of the way: back to page 0.
    strip.BeginDrag();
    // 130 px over a whole second is slow, and less than half of the 400 px page, so the strip
    // returns.
    strip.Drag(-130, 1.0f);
    strip.EndDrag();
    for (int i = 0; i < 120; ++i) rt.Step(Step);
    EXPECT_EQ(strip.CurrentPage(), 0);
    EXPECT_FLOAT_EQ(strip.Offset(), 0);
    // The same distance as a flick: page 1.
    strip.BeginDrag();
    // The same 130 px in 0.05 s is 2600 px per second. Speed alone now decides for the next page.
    strip.Drag(-130, 0.05f);
    strip.EndDrag();
    for (int i = 0; i < 120; ++i) rt.Step(Step);
    EXPECT_EQ(strip.CurrentPage(), 1);
    EXPECT_FLOAT_EQ(strip.Offset(), 400);
    // Page 9 is clamped to the last page, 2. With false the offset is at 800 at once, without a
    // frame in between.
    strip.SetPage(9, false);
    EXPECT_EQ(strip.CurrentPage(), 2);
    EXPECT_FLOAT_EQ(strip.Offset(), 800);
    // Settling back on page 0 was no change and gave no notice. The direct jump did give one.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

}  // namespace
