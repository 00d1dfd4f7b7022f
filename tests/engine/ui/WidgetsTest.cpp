/*
 * Checks the values that widgets keep and the way a list view recycles its cells. The slider and
 * image tests need no canvas: they set values and read them back after clamping. The list tests
 * set the item count, cell height and scroll offset, then call Refresh or step a frame, which
 * builds or reuses cells and binds them to rows. Counters in the prefab and in Bind show how much
 * was built and bound, and the last test counts memory allocations over steady frames.
 */
#include "UiTestSupport.h"

#include "engine/reactive/AllocationCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

using namespace UiTest;

TEST(SliderValue, ClampsRoundsAndNotifiesOnChangeOnly) {
    Runtime rt;
    auto& s = rt.CreateObject("s").AddComponent<Slider>();
    std::vector<float> seen;
    s.ValueChanged().Subscribe([&](const float& v) { seen.push_back(v); }).AddTo(s.Disposables());
    s.Min = 2;
    s.Max = 10;
    EXPECT_EQ(s.Value(), 2);  // the initial 0 reads clamped

    struct Case {
        float In, Out;
        bool Whole;
    };
    const Case cases[] = {{5.5f, 5.5f, false}, {99, 10, false}, {-4, 2, false}, {5.5f, 6, true}, {5.4f, 5, true}};
    for (const Case& c : cases) {
        // Rounding is set before the value, so it applies to this case's input: 5.5 becomes 6 and
        // 5.4 becomes 5.
        s.WholeNumbers = c.Whole;
        s.SetValue(c.In);
        EXPECT_EQ(s.Value(), c.Out) << c.In;
    }
    // Each case changes the value, so each gives one notice, carrying the clamped or rounded value
    // and not the raw input.
    EXPECT_EQ(seen, (std::vector<float>{5.5f, 10, 2, 6, 5}));

    s.SetValue(5);  // unchanged: no notice
    // Not a number is dropped without a notice. Nor does the silent set below add one, so the
    // count stays at 5.
    s.SetValue(std::numeric_limits<float>::quiet_NaN());
    s.SetValueWithoutNotify(8);
    EXPECT_EQ(s.Value(), 8);
    EXPECT_EQ(seen.size(), 5u);

    s.Max = 4;  // a narrower range clamps what is read
    EXPECT_EQ(s.Value(), 4);
    std::swap(s.Min, s.Max);  // a reversed range still clamps, and normalises from Min
    // Min is now 4 and Max 2. The value 3 lies between them and normalises to (3 - 4) / (2 - 4) =
    // 0.5.
    s.SetValue(3);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
    // An empty range would mean dividing by zero, so the normalised value is defined as 0.
    s.Max = s.Min;
    EXPECT_EQ(s.NormalizedValue(), 0);
}

TEST(ImageFill, StaysWithinZeroAndOne) {
    Runtime rt;
    auto& image = rt.CreateObject("i").AddComponent<Image>();
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.FillAmount(), 0.25f);
    image.SetFillAmount(3);
    EXPECT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.FillAmount(), 0);
    // Not a number fails every ordering comparison, so an ordinary clamp can let it through. It
    // has to end up as 0.
    image.SetFillAmount(std::nanf(""));
    EXPECT_EQ(image.FillAmount(), 0);
}

namespace {

// A list 300 px tall with 100 px rows: four rows touch it when scrolled between rows.
class ListViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas(rt);
        listObj = &Box(canvas, "List", Vector2(0, 100), Vector2(400, 300));
        list = &listObj->AddComponent<ListView>();
        list->ItemCount = 20;
        list->CellHeight = 100;
        // The label is a child of the cell, so the cell itself has no Text and the tests look for
        // it below. SetUp runs no frame: the first cells are built when a test steps or refreshes.
        list->CellPrefab = Prefab{"Cell", [this](GameObject& cell) {
                                      ++built;
                                      auto& label = cell.GetRuntime().CreateObject("Label", &cell.GetScene(), &cell.GetTransform());
                                      label.AddComponent<Text>();
                                  }};
        list->Bind = [this](GameObject& cell, int index) {
            ++binds;
            cell.GetComponentInChildren<Text>()->Value = "row " + std::to_string(index);
        };
    }
    std::string Shown(int index) {
        GameObject* cell = list->CellFor(index);
        // A spare cell may still hold the text of an old row. A hidden cell therefore reads "-",
        // just like a row with no cell.
        return cell && cell->IsActiveInHierarchy() ? cell->GetComponentInChildren<Text>()->Value : "-";
    }
    GameObject* listObj;
    ListView* list;
    int built = 0, binds = 0;
};

}  // namespace

TEST_F(ListViewTest, KeepsCellsForTheWindowOnlyAndRecyclesThem) {
    rt.Step(1.0 / 60);
    EXPECT_EQ(list->FirstVisible(), 0);
    EXPECT_EQ(list->VisibleCount(), 4);  // row 3 waits just below the edge
    EXPECT_EQ(built, 4);
    EXPECT_EQ(Shown(3), "row 3");
    EXPECT_EQ(Shown(4), "-");

    // The view covers 150..450, which touches rows 1 to 4. The cell that row 0 gave up serves row
    // 4.
    list->ScrollOffset = 150;  // rows 1..4 partly or wholly in view
    rt.Step(1.0 / 60);
    EXPECT_EQ(list->FirstVisible(), 1);
    EXPECT_EQ(Shown(4), "row 4");
    EXPECT_EQ(Shown(0), "-");
    list->ScrollOffset = 50;
    list->Refresh();
    EXPECT_EQ(list->FirstVisible(), 0);
    // Row 1 sits 100 - 50 px into the list; its cell spans the list's width.
    GameObject* row1 = list->CellFor(1);
    Rect r = CanvasLayout::RectOf(*row1);
    EXPECT_FLOAT_EQ(r.Min.y, 100 + 50);
    EXPECT_FLOAT_EQ(r.Max.y, 100 + 150);
    EXPECT_FLOAT_EQ(r.Size().x, 400);

    // Scrolling through the whole list reuses the same cells.
    for (float off = 0; off <= 2000; off += 37) {
        list->ScrollOffset = off;
        list->Refresh();
    }
    EXPECT_EQ(built, 4);
    // 20 rows of 100 make 2000, so the largest offset is 1700. Rows 17 to 19 fill the view there,
    // and the window of four reaches back to row 16.
    EXPECT_EQ(list->ScrollOffset, 2000 - 300);  // clamped to the content
    EXPECT_EQ(Shown(19), "row 19");
    EXPECT_EQ(Shown(16), "row 16");  // the window keeps its size at the end
    EXPECT_EQ(Shown(15), "-");

    // Fewer rows than the window: spare cells hide, a reload rebinds what shows.
    list->ItemCount = 2;
    list->Refresh();
    EXPECT_EQ(list->ScrollOffset, 0);
    EXPECT_EQ(list->VisibleCount(), 2);
    EXPECT_EQ(Shown(0), "row 0");
    int active = 0;
    // Counts the cells under the list that are switched on themselves. The unused ones remain as
    // children but must be inactive.
    for (Transform* child : listObj->GetTransform().Children()) active += child->GetGameObject().IsActiveSelf();
    EXPECT_EQ(active, 2);
    int before = binds;
    list->ReloadData();
    list->Refresh();
    EXPECT_EQ(binds, before + 2);

    list->ItemCount = 0;
    list->Refresh();
    EXPECT_EQ(list->VisibleCount(), 0);
    EXPECT_EQ(Shown(0), "-");
}

TEST_F(ListViewTest, DescribeListsCellsByRow) {
    list->ScrollOffset = 250;  // rows 2..5; after recycling the cells are not in sibling order
    list->Refresh();
    list->ScrollOffset = 0;
    list->Refresh();
    list->ScrollOffset = 250;
    list->Refresh();
    std::vector<std::string> texts;
    // The path suffixes must follow the row order, so Cell#2 is row 3 whichever pooled cell
    // happens to show it.
    for (auto& w : DescribeInterface(rt))
        if (w.Kind == "text") texts.push_back(w.Path + "=" + w.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Canvas/List/Cell/Label=row 2", "Canvas/List/Cell#2/Label=row 3",
                                               "Canvas/List/Cell#3/Label=row 4", "Canvas/List/Cell#4/Label=row 5"}));
}

TEST_F(ListViewTest, SteadyFramesLayoutAndHitTestsAllocateNothing) {
    GameObject& canvas = listObj->GetTransform().Parent()->GetGameObject();
    // Placed clear of the list, which ends at x 400 and y 400, so the taps below reach the button.
    auto& button = Box(canvas, "Button", Vector2(500, 500), Vector2(100, 50)).AddComponent<Button>();
    int clicks = 0;
    button.OnClick().Subscribe([&](const Rx::Unit&) { ++clicks; }).AddTo(button.Disposables());
    // Warm-up frames: the cells and any buffers that grow on first use are made before counting
    // starts.
    for (int i = 0; i < 10; ++i) rt.Step(1.0 / 60);

    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 120; ++i) {
        // Offsets run from 0 to 1475 and then start again, below the limit of 1700, so rows are
        // rebound again and again. Bind makes a new string each time, and texts like "row 18" are
        // short enough for the common standard libraries to store without the heap.
        list->ScrollOffset = float(i % 60) * 25;  // across row edges, with the cells already built
        rt.Step(1.0 / 60);
        CanvasLayout::ResolveAll(rt);
        EventSystem::RaycastAt(rt, Vector2(100, 200));
        EventSystem::TapAt(rt, Vector2(550, 525));
    }
    EXPECT_EQ(guard.Count(), 0u);
    // One click per tap shows that the frames did real work and that the zero above is not the
    // result of idle calls.
    EXPECT_EQ(clicks, 120);
    EXPECT_EQ(built, 4);
}
