#include "UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace UiTest;

namespace {

// Two overlapping buttons on a canvas (B drawn later, so above A where they overlap), an
// icon inside A, and a second canvas whose panel covers the right edge.
class HitTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = &MakeCanvas(rt, "Canvas", 0);
        a = &Box(*canvas, "A", Vector2(100, 100), Vector2(200, 100));  // x 100..300
        aButton = &a->AddComponent<Button>();
        a->AddComponent<Image>();
        icon = &Box(*a, "Icon", Vector2(10, 10), Vector2(20, 20));  // screen 110..130
        icon->AddComponent<Image>();
        b = &Box(*canvas, "B", Vector2(250, 100), Vector2(200, 100));  // x 250..450
        bButton = &b->AddComponent<Button>();
        aButton->OnClick().Subscribe([this](const Rx::Unit&) { ++aClicks; }).AddTo(a->Disposables());
        aButton->OnPress().Subscribe([this](const Rx::Unit&) { ++aPresses; }).AddTo(a->Disposables());
        bButton->OnClick().Subscribe([this](const Rx::Unit&) { ++bClicks; }).AddTo(b->Disposables());

        overlay = &MakeCanvas(rt, "Overlay", 5);
        panel = &Box(*overlay, "Panel", Vector2(700, 0), Vector2(100, 600));
        panelImage = &panel->AddComponent<Image>();
    }
    GameObject* Hit(float x, float y) { return EventSystem::RaycastAt(rt, Vector2(x, y)).Target; }

    GameObject *canvas, *a, *icon, *b, *overlay, *panel;
    Button *aButton, *bButton;
    Image* panelImage;
    int aClicks = 0, aPresses = 0, bClicks = 0;
};

}  // namespace

TEST_F(HitTest, TopmostFollowsDrawOrder) {
    EXPECT_EQ(Hit(150, 150), a);
    EXPECT_EQ(Hit(120, 120), icon);  // child above parent
    EXPECT_EQ(Hit(280, 150), b);     // later sibling above earlier
    EXPECT_EQ(Hit(750, 150), panel);
    EXPECT_EQ(Hit(50, 50), nullptr);

    // A higher sort order wins even for a canvas made earlier.
    GameObject& under = MakeCanvas(rt, "Under", -1);
    Box(under, "Cover", Vector2(0, 0), Vector2(800, 600)).AddComponent<Image>();
    EXPECT_EQ(Hit(150, 150), a);
    overlay->GetComponent<Canvas>()->SortOrder = -5;
    EXPECT_EQ(Hit(750, 150), &under.GetTransform().Children()[0]->GetGameObject());
}

TEST_F(HitTest, HiddenAndNonTargetsLetThePointerThrough) {
    b->SetActive(false);
    EXPECT_EQ(Hit(280, 150), a);
    bButton->GetGameObject().SetActive(true);
    bButton->SetEnabled(false);  // no control and no image left on B
    EXPECT_EQ(Hit(280, 150), a);

    panelImage->RaycastTarget = false;
    EXPECT_EQ(Hit(750, 150), nullptr);
    panelImage->RaycastTarget = true;
    overlay->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hit(750, 150), nullptr);

    // A hidden parent hides its children, and a text is no target.
    canvas->SetActive(false);
    EXPECT_EQ(Hit(120, 120), nullptr);
    canvas->SetActive(true);
    Box(*canvas, "Label", Vector2(0, 400), Vector2(100, 100)).AddComponent<Text>();
    EXPECT_EQ(Hit(50, 450), nullptr);
}

TEST_F(HitTest, ListCellsTakeThePointerOnlyInsideTheList) {
    GameObject& below = Box(*canvas, "Below", Vector2(0, 400), Vector2(200, 100));
    below.AddComponent<Image>();
    // Drawn after `below`, with a cell reaching past the list's bottom over it.
    GameObject& list = Box(*canvas, "List", Vector2(0, 300), Vector2(200, 100));  // y 300..400
    list.AddComponent<ListView>();
    Box(list, "Cell", Vector2(0, 50), Vector2(200, 100)).AddComponent<Image>();
    EXPECT_EQ(Hit(50, 380), &list.GetTransform().Children()[0]->GetGameObject());
    EXPECT_EQ(Hit(50, 420), &below);
}

TEST_F(HitTest, HitsScaleWithTheCanvas) {
    canvas->GetComponent<Canvas>()->ScaleFactor = 2;  // A now covers screen x 200..600, y 200..400
    EXPECT_EQ(Hit(150, 150), nullptr);
    EXPECT_EQ(Hit(250, 250), icon);
    EXPECT_EQ(Hit(450, 250), a);
}

TEST_F(HitTest, TapPressesAndClicksTheControlUnderThePoint) {
    PointerHit hit = EventSystem::TapAt(rt, Vector2(120, 120));  // the icon routes to its button
    EXPECT_EQ(hit.Target, icon);
    EXPECT_EQ(hit.Control, a);
    EXPECT_TRUE(hit.Activated);
    EXPECT_EQ(aPresses, 1);
    EXPECT_EQ(aClicks, 1);

    EXPECT_TRUE(EventSystem::TapAt(rt, Vector2(280, 150)).Activated);
    EXPECT_EQ(bClicks, 1);
    EXPECT_EQ(aClicks, 1);

    // A greyed button keeps the tap from what lies below it.
    bButton->Interactable = false;
    hit = EventSystem::TapAt(rt, Vector2(280, 150));
    EXPECT_TRUE(hit.OverInterface());
    EXPECT_FALSE(hit.Activated);
    EXPECT_EQ(aClicks + bClicks, 2);

    // Decoration takes the tap without a control; empty space is left to the world.
    hit = EventSystem::TapAt(rt, Vector2(750, 10));
    EXPECT_EQ(hit.Target, panel);
    EXPECT_EQ(hit.Control, nullptr);
    EXPECT_FALSE(EventSystem::TapAt(rt, Vector2(50, 50)).OverInterface());
}

TEST_F(HitTest, TapFlipsTogglesAndMovesSliders) {
    auto& toggle = Box(*canvas, "Toggle", Vector2(0, 300), Vector2(50, 50)).AddComponent<Toggle>();
    int changes = 0;
    toggle.ValueChanged().Subscribe([&](const bool&) { ++changes; }).AddTo(toggle.Disposables());
    EXPECT_TRUE(EventSystem::TapAt(rt, Vector2(25, 325)).Activated);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, 1);

    auto& slider = Box(*canvas, "Slider", Vector2(100, 400), Vector2(200, 20)).AddComponent<Slider>();
    slider.Max = 10;
    EXPECT_TRUE(EventSystem::TapAt(rt, Vector2(150, 410)).Activated);
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    slider.Interactable = false;
    EXPECT_FALSE(EventSystem::TapAt(rt, Vector2(250, 410)).Activated);
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
}

TEST_F(HitTest, EventSystemObjectAnswersForItsRuntime) {
    auto& es = rt.CreateObject("EventSystem").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(rt), &es);
    EXPECT_TRUE(es.IsPointerOverInterface(Vector2(150, 150)));
    EXPECT_FALSE(es.IsPointerOverInterface(Vector2(50, 50)));
    EXPECT_TRUE(es.Tap(Vector2(150, 150)).Activated);
    EXPECT_EQ(aClicks, 1);

    // Canvases of another runtime are not this one's.
    Runtime other;
    EXPECT_FALSE(EventSystem::RaycastAt(other, Vector2(150, 150)).OverInterface());
}
