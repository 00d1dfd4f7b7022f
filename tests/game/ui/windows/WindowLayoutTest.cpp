/*
 * Checks window layout by comparing rectangles instead of pictures. The fixture stretches the
 * canvas over the screen and sets up its scaling, and ExpectLaidOut then asks CanvasLayout where
 * the frame and the shown parts of a window ended up. The first test repeats this for four windows
 * at five screen sizes, after their opening pop has played. The second compares the look of the
 * close buttons and checks the panel behind a toast.
 */
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/ui/windows/WindowsFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::UI::Rect;

// The comparisons are strict, so rectangles that only share an edge do not overlap: for spans 0 to
// 10 and 10 to 20, 10 < 10 is false. Both axes must overlap for the result to be true.
bool Overlap(const Rect& a, const Rect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}
// Edges may touch here, so a part that fills its frame exactly still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.Min.x >= outer.Min.x && inner.Min.y >= outer.Min.y && inner.Max.x <= outer.Max.x &&
           inner.Max.y <= outer.Max.y;
}

struct WindowLayoutTest : Testing::WindowsFixture {
    WindowLayoutTest() {
        canvas->AddComponent<Engine::UI::RectTransform>().FillParent();
        UI::HudPrefabs::SetUpScreenScaling(*canvas);
    }
    // The tests change the screen size. Resetting it in the destructor also covers a test that a
    // fatal check ended early.
    ~WindowLayoutTest() override { rt.GetScreen().Reset(); }

    // Every shown part of the window (its title, texts and buttons) lies on its frame, below
    // the top bar, and apart from every other part.
    void ExpectLaidOut(UI::Windows::Window& window, const std::string& screen) {
        Engine::GameObject* frame = ChildNamed(window, "Frame");
        // A fatal check leaves only this method, so the caller still goes on to its other windows.
        ASSERT_NE(frame, nullptr) << screen;
        const Rect frameRect = Engine::UI::CanvasLayout::RectOf(*frame);
        const Rect canvasRect = canvas->GetComponent<Engine::UI::Canvas>()->CanvasRect();
        EXPECT_TRUE(Inside(frameRect, canvasRect)) << screen;
        // y grows downwards, so the frame lies below the bar when its smallest y is at least the
        // height of the bar.
        EXPECT_GE(frameRect.Min.y, UI::HudPrefabs::TopBarHeight) << screen;
        std::vector<std::pair<std::string, Rect>> parts;
        // Only direct children are measured. A label nested inside a button is not compared with
        // the button, which it would overlap by design.
        for (Engine::Transform* t : window.GetTransform().Children()) {
            Engine::GameObject& part = t->GetGameObject();
            const std::string& name = part.Name();
            // The backdrop and the frame lie behind the other parts and would overlap them all.
            // Hidden parts take no space on screen, so they are left out as well. A new decorative
            // child that covers other parts needs its name added here.
            if (!part.IsActiveSelf() || name == "Backdrop" || name == "Frame" || name == "Particles") continue;
            parts.emplace_back(name, Engine::UI::CanvasLayout::RectOf(part));
        }
        // With fewer than two parts the pair loop would compare nothing and the test would pass
        // without having checked for overlaps.
        ASSERT_GE(parts.size(), 2u) << screen;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].second, frameRect)) << parts[i].first << " hangs off the frame at " << screen;
            // Starting at i + 1 takes each pair once and never compares a part with itself; four
            // parts give six comparisons.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                    << parts[i].first << " overlaps " << parts[j].first << " at " << screen;
        }
    }
};

}  // namespace

TEST_F(WindowLayoutTest, EveryWindowSitsOnItsFrameWithoutOverlapFrom800x600To1920x1080) {
    MakeManager();
    struct Size {
        int W, H;
    };
    // The shapes matter as much as the sizes: they run from 1.25 wide for 1280x1024 through 4:3 to
    // 16:9, so a window that fits one of them may still fail at another.
    for (Size size : {Size{800, 600}, Size{1024, 768}, Size{1280, 720}, Size{1920, 1080}, Size{1280, 1024}}) {
        rt.GetScreen().SetSize(size.W, size.H);
        canvas->GetComponent<Engine::UI::Canvas>()->MatchWidthOrHeight = 1;  // as the adaptor sets it for these
        const std::string screen = std::to_string(size.W) + "x" + std::to_string(size.H);
        // The four windows are open together, but ExpectLaidOut looks only at the children of one
        // window, so they do not disturb each other's result.
        std::vector<UI::Windows::Window*> windows{manager->OpenWindow<UI::Windows::LevelCompletedWindow>(),
                                                  manager->OpenWindow<UI::Windows::GenericRewardWindow>(),
                                                  manager->OpenWindow<UI::Windows::AllLevelsCompletedWindow>(),
                                                  manager->OpenWindow<UI::Review::ReviewWindow>()};
        // The count is reckoned at 60 frames a second and cut to a whole number; the two extra
        // frames make up for the part cut off.
        Frames(int(UI::Windows::Window::PopSeconds * 60) + 2);  // once their opening pop has played
        for (UI::Windows::Window* w : windows) {
            ASSERT_NE(w, nullptr);
            ExpectLaidOut(*w, w->GetGameObject().Name() + " at " + screen);
        }
        // Closing them here means the next size opens its windows afresh instead of measuring ones
        // left open from the last.
        manager->CloseAllWindows();
    }
}

TEST_F(WindowLayoutTest, CloseButtonsShareOneLookAndAToastSitsOnAPanelThatLetsThePointerThrough) {
    MakeManager();
    // Only kinds that have a child named "CloseButton" belong in this list, since a missing one
    // fails the test.
    std::vector<UI::Windows::Window*> windows{manager->OpenWindow<UI::Windows::GenericRewardWindow>(),
                                              manager->OpenWindow<UI::Windows::AllLevelsCompletedWindow>(),
                                              manager->OpenWindow<UI::Review::ReviewWindow>()};
    for (UI::Windows::Window* w : windows) {
        ASSERT_NE(w, nullptr);
        Engine::GameObject* close = ChildNamed(*w, "CloseButton");
        ASSERT_NE(close, nullptr) << w->GetGameObject().Name();
        auto* image = close->GetComponent<Engine::UI::Image>();
        ASSERT_NE(image, nullptr) << w->GetGameObject().Name();
        EXPECT_EQ(image->Color, UI::Utils::WidgetBuilders::CloseButtonColor) << w->GetGameObject().Name();
        EXPECT_EQ(image->SpriteId, "panel") << w->GetGameObject().Name();
    }
    manager->CloseAllWindows();

    auto* toast = manager->OpenWindow<UI::Windows::ToastMessage>();
    ASSERT_NE(toast, nullptr);
    toast->Init("Not enough gems", 5);
    Engine::GameObject* backing = ChildNamed(*toast, "Backing");
    ASSERT_NE(backing, nullptr);
    auto* panel = backing->GetComponent<Engine::UI::Image>();
    ASSERT_NE(panel, nullptr);
    // The panel must be more than half opaque to set the message off from what lies behind it. It
    // must not be a raycast target either, or it would catch clicks meant for things beneath the
    // toast.
    EXPECT_GT(panel->Color.A, 0.5f);
    EXPECT_FALSE(panel->RaycastTarget);
    const Rect text = Engine::UI::CanvasLayout::RectOf(*ChildNamed(*toast, "MessageText"));
    EXPECT_TRUE(Inside(text, Engine::UI::CanvasLayout::RectOf(*backing)));
}
