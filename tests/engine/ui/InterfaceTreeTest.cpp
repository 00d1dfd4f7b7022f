/*
 * Builds a small tree of widgets and checks how it is listed, and how clicks and holds by path act
 * on it. The listing and the click calls share one path syntax, so a path read from
 * DescribeInterface can be handed to ClickPath as it is. Both click and hold answer with text:
 * empty for success, otherwise the reason for the refusal. SetUp runs anew for each test, so a
 * test may hide, disable or rewire widgets freely.
 */
#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceTree.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <map>

using namespace UiTest;

namespace {

Text& Label(GameObject& parent, const std::string& name, const std::string& value) {
    auto& t = Box(parent, name, Vector2(0), Vector2(10)).AddComponent<Text>();
    t.Value = value;
    return t;
}

// A window with a caption button, two rows named alike, a hidden dialog, and a HUD canvas
// drawn below it that was made later.
class InterfaceTreeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas(rt, "Canvas", 10);
        // The local reference hides the member of the same name, hence this->. Tests use the
        // member to open further windows on this canvas.
        this->canvas = &canvas;
        GameObject& window = Box(canvas, "Window", Vector2(0), Vector2(400));
        window.AddComponent<Image>();
        GameObject& next = Box(window, "NextButton", Vector2(0), Vector2(100, 40));
        nextButton = &next.AddComponent<Button>();
        next.AddComponent<Image>();
        GameObject& content = Box(next, "Content", Vector2(0), Vector2(10));
        Label(content, "Caption", "Next");
        GameObject& rows = Box(window, "Rows", Vector2(0), Vector2(10));  // panel: only a RectTransform
        Label(rows, "Row", "first");
        Label(rows, "Row", "second");
        // The third Row is of another kind but still becomes Row#3: siblings are numbered by name
        // alone, in the order they are made here.
        Box(rows, "Row", Vector2(0), Vector2(10)).AddComponent<Gradient>();
        Box(window, "Empty", Vector2(0), Vector2(10));  // no widgets below: not listed
        GameObject& dialog = Box(canvas, "Dialog", Vector2(0), Vector2(10));
        // Only the dialog is switched off. Its button stays active itself and counts as hidden
        // through its parent.
        dialog.SetActive(false);
        Box(dialog, "Ok", Vector2(0), Vector2(10)).AddComponent<Button>();

        // Sort order 0 against 10 puts this canvas first in the listing although it is made last.
        GameObject& hud = MakeCanvas(rt, "Hud", 0);
        Box(hud, "Music", Vector2(0), Vector2(10)).AddComponent<Toggle>();
        Box(hud, "Volume", Vector2(0), Vector2(10)).AddComponent<Slider>().Interactable = false;
    }
    // Indexes the listing by path, which drops its order. Reading a missing path with [] adds an
    // empty entry instead of failing, so check with count whether a widget is listed.
    std::map<std::string, WidgetInfo> ByPath(bool includeHidden) {
        std::map<std::string, WidgetInfo> out;
        for (auto& w : DescribeInterface(rt, includeHidden)) out[w.Path] = w;
        return out;
    }
    Button* nextButton;
    GameObject* canvas;
};

}  // namespace

TEST_F(InterfaceTreeTest, ListsWidgetsInDrawOrderWithStablePaths) {
    std::vector<std::string> paths;
    for (auto& w : DescribeInterface(rt)) paths.push_back(w.Path + " " + w.Kind + " '" + w.Text + "'");
    // The button shows 'Next' although that text belongs to a Text two levels below it. The window
    // holds the same text deeper down and still lists none, and neither do the panels between.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "Hud panel ''",
                         "Hud/Music toggle ''",
                         "Hud/Volume slider ''",
                         "Canvas panel ''",
                         "Canvas/Window image ''",
                         "Canvas/Window/NextButton button 'Next'",
                         "Canvas/Window/NextButton/Content panel ''",
                         "Canvas/Window/NextButton/Content/Caption text 'Next'",
                         "Canvas/Window/Rows panel ''",
                         "Canvas/Window/Rows/Row text 'first'",
                         "Canvas/Window/Rows/Row#2 text 'second'",
                         "Canvas/Window/Rows/Row#3 gradient ''",
                     }));
    auto all = ByPath(false);
    EXPECT_TRUE(all["Canvas/Window/NextButton"].Interactable);
    EXPECT_TRUE(all["Hud/Music"].Interactable);
    EXPECT_FALSE(all["Hud/Volume"].Interactable);
    // An image takes no input, so it reports false just like the slider that was switched off.
    EXPECT_FALSE(all["Canvas/Window"].Interactable);
}

TEST_F(InterfaceTreeTest, HiddenWidgetsOnlyOnRequestAndFlaggedSo) {
    EXPECT_EQ(ByPath(false).count("Canvas/Dialog/Ok"), 0u);
    auto all = ByPath(true);
    ASSERT_EQ(all.count("Canvas/Dialog/Ok"), 1u);
    EXPECT_FALSE(all["Canvas/Dialog/Ok"].Shown);
    EXPECT_FALSE(all["Canvas/Dialog/Ok"].Interactable);
    EXPECT_FALSE(all["Canvas/Dialog"].Shown);
    EXPECT_EQ(all.count("Canvas/Window/Empty"), 0u);

    // A disabled widget component hides it; a disabled canvas hides its whole tree.
    nextButton->SetEnabled(false);
    // The object's Image is still enabled. The button is the widget listed for this path, so its
    // state decides.
    EXPECT_FALSE(ByPath(true)["Canvas/Window/NextButton"].Shown);
    // This counts on the search finding the canvas named Canvas, the first one made. Were it Hud,
    // the widgets still shown under Canvas would fail the loop below.
    rt.Scenes().FindObjectOfType<Canvas>()->SetEnabled(false);
    for (auto& [path, w] : ByPath(true)) EXPECT_FALSE(w.Shown && path.starts_with("Canvas")) << path;
}

TEST_F(InterfaceTreeTest, ClickPathClicksOrSaysWhyNot) {
    int clicks = 0, presses = 0;
    nextButton->OnClick().Subscribe([&](const Rx::Unit&) { ++clicks; }).AddTo(nextButton->Disposables());
    nextButton->OnPress().Subscribe([&](const Rx::Unit&) { ++presses; }).AddTo(nextButton->Disposables());
    EXPECT_EQ(ClickPath(rt, "Canvas/Window/NextButton"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(presses, 1);
    // The toggle has no subscriber, yet the click succeeds, because flipping its own value is
    // already an effect.
    EXPECT_EQ(ClickPath(rt, "Hud/Music"), "");
    EXPECT_TRUE(rt.Scenes().FindObjectOfType<Toggle>()->IsOn());

    nextButton->Interactable = false;
    struct Case {
        const char* Path;
        const char* Error;
    };
    // The order of the checks shows in the answers: Hud/Volume is both a slider and not
    // interactable, and the message names its kind. Empty exists as an object but is not listed,
    // so it reads as missing.
    const Case cases[] = {
        {"Canvas/Window/Missing", "no widget at 'Canvas/Window/Missing'"},
        {"Canvas/Window/Empty", "no widget at 'Canvas/Window/Empty'"},
        {"Canvas/Dialog/Ok", "'Canvas/Dialog/Ok' is hidden"},
        {"Canvas/Window/NextButton", "'Canvas/Window/NextButton' is not interactable"},
        {"Canvas/Window/Rows/Row#2", "'Canvas/Window/Rows/Row#2' is a text, not a button or toggle: it is not clickable"},
        {"Hud/Volume", "'Hud/Volume' is a slider, not a button or toggle: it is not clickable"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClickPath(rt, c.Path), c.Error) << c.Path;
    // Still the one click from before: a refused press must not reach the subscribers.
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTreeTest, CanvasesAreFoundInEveryOpenScene) {
    rt.Scenes().Register("Menu", [](Scene& s) {
        GameObject& c = s.CreateObject("Canvas");
        c.AddComponent<Canvas>().SortOrder = 20;
        s.CreateObject("Quit", &c.GetTransform()).AddComponent<Button>();
    });
    rt.Scenes().LoadScene("Menu");
    auto all = ByPath(false);
    EXPECT_EQ(all.count("Canvas#2/Quit"), 1u);  // a second canvas of the same name
    int quits = 0;
    // The other buttons of the fixture turn up in this search too, so pick by object name. The #2
    // is part of the path only, not of a name.
    for (Button* b : rt.Scenes().FindObjectsOfType<Button>(true))
        if (b->GetGameObject().Name() == "Quit") b->OnClick().Subscribe([&](const Rx::Unit&) { ++quits; }).AddTo(b->Disposables());
    EXPECT_EQ(ClickPath(rt, "Canvas#2/Quit"), "");
    EXPECT_EQ(quits, 1);
}

namespace {
// Wires its button when it starts, as the game's windows do.
class WiredInStart : public Component {
public:
    int Clicks = 0;

protected:
    void Start() override {
        // Until Start has run, the button has no subscriber and a press would go unheard.
        GetGameObject().GetComponent<Button>()->OnClick().Subscribe([this](const Rx::Unit&) { ++Clicks; }).AddTo(Disposables());
    }
};
}  // namespace

// A press between frames on a window opened since the last one reaches the window, and a
// press that nothing would hear says so instead of answering success.
TEST_F(InterfaceTreeTest, AClickReachesAWindowOpenedThisFrameAndOneThatActsNowhereSaysSo) {
    // Finish a frame first, so that the window below is opened between two frames and its Start
    // has not run yet.
    rt.Step(1.0 / 60);
    GameObject& window = Box(*canvas, "Opened", Vector2(0), Vector2(100, 40));
    window.AddComponent<Button>();
    auto& wired = window.AddComponent<WiredInStart>();
    // No Step comes before this click, so ClickPath itself has to see that Start runs before it
    // presses. Otherwise the count would stay 0.
    EXPECT_EQ(ClickPath(rt, "Canvas/Opened"), "");
    EXPECT_EQ(wired.Clicks, 1);

    Box(*canvas, "Bare", Vector2(0), Vector2(100, 40)).AddComponent<Button>();
    // With a frame behind it, this button has had its chance to be wired, so the answer is not
    // just a matter of timing.
    rt.Step(1.0 / 60);
    EXPECT_EQ(ClickPath(rt, "Canvas/Bare"), "'Canvas/Bare' is not wired to anything: pressing it would do nothing");
    EXPECT_EQ(HoldPath(rt, "Canvas/Bare", 1, nullptr), "'Canvas/Bare' is not wired to anything: pressing it would do nothing");
}
