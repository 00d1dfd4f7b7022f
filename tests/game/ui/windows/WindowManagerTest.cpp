/*
 * Follows windows through the manager: opened from a list of templates, listed while open, closed
 * by a button, Esc, a timer or CloseAllWindows, and then kept for reuse. MakeManager must run
 * before `manager` is used; it takes the fixture's own list unless a test passes one. Closing
 * shows in two places, the active flag of the object and the manager's open list, and most checks
 * look at one or both. Time advances in frames of 0.25 s, which the toast tests count in.
 */
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/AllLevelsCompletedWindow.h"
#include "game/ui/windows/GenericRewardWindow.h"
#include "game/ui/windows/LevelCompletedWindow.h"
#include "engine/input/Input.h"
#include "game/ui/windows/ToastMessage.h"
#include "game/ui/windows/WindowsFixture.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

using UI::Windows::ToastMessage;
using UI::Windows::WindowTemplate;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
struct WindowManagerTest : Testing::WindowsFixture {};

TEST_F(WindowManagerTest, KindWithoutDuplicatesReturnsTheOpenWindowWithoutOpeningItAgain) {
    MakeManager();
    auto* first = manager->OpenWindow<UI::Windows::GenericRewardWindow>();
    ASSERT_NE(first, nullptr);
    // The amounts differ, 10 here and 25 in the second Init, so the text checked below tells which
    // call came last.
    first->Init(10, 0, 0, "test", nullptr, false);
    auto* second = manager->OpenWindow<UI::Windows::GenericRewardWindow>();
    EXPECT_EQ(second, first);
    second->Init(25, 0, 0, "test", nullptr, false);  // the caller's Init refreshes it in place

    EXPECT_EQ(manager->OpenWindows().size(), 1u);
    // The second call only handed back the open window, so the opening sound must not be heard
    // again.
    EXPECT_EQ(Plays(openSound), 1);
    EXPECT_EQ(TextOf(*first, "NormalRewardText"), "<color=#FFD34D><c> +25</color>");
    EXPECT_EQ(first->GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_EQ(first->GetGameObject().Name(), "GenericRewardWindow");
}

TEST_F(WindowManagerTest, DuplicatesStackAboveAndCloseAllClosesTheNewestFirst) {
    auto& list = assets.Create<UI::Windows::WindowsList>("Duplicates");
    // The last argument allows this kind to be open more than once. Without it the second
    // OpenWindow below would return the first toast. The list has to be filled before the manager
    // opens anything from it.
    list.Windows.push_back(
        WindowTemplate::Of<ToastMessage>(UI::Windows::ToastMessagePrefab(UI::Windows::WindowReferences{}), true));
    MakeManager(&list);

    ToastMessage* older = manager->OpenWindow<ToastMessage>();
    ToastMessage* newer = manager->OpenWindow<ToastMessage>();
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    ASSERT_NE(older, newer);
    const auto& children = canvas->GetTransform().Children();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children.back(), &newer->GetTransform());  // drawn above

    // Both callbacks append to the same list, so its order is the order of closing.
    std::vector<std::string> closed;
    older->OnClose().Subscribe([&](const Engine::Rx::Unit&) { closed.push_back("older"); }).AddTo(older->Disposables());
    newer->OnClose().Subscribe([&](const Engine::Rx::Unit&) { closed.push_back("newer"); }).AddTo(newer->Disposables());
    manager->CloseAllWindows();

    EXPECT_EQ(closed, (std::vector<std::string>{"newer", "older"}));
    EXPECT_TRUE(manager->OpenWindows().empty());
    EXPECT_FALSE(older->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(newer->GetGameObject().IsActiveSelf());
    // Released, not destroyed: the next open reuses an instance.
    EXPECT_EQ(rt.Pool().FreeCount("ToastMessage"), 2u);
    // Either instance may come back, so the test does not tie itself to the order in which the
    // pool hands them out.
    ToastMessage* again = manager->OpenWindow<ToastMessage>();
    EXPECT_TRUE(again == older || again == newer);
}

TEST_F(WindowManagerTest, ClosingATabWindowKeepsItAndLeavesTheOpenListAlone) {
    MakeManager();
    ToastMessage* managed = manager->OpenWindow<ToastMessage>();
    ASSERT_NE(managed, nullptr);

    Engine::GameObject& tabObj = rt.CreateObject("MapWindow", nullptr, &canvas->GetTransform());
    UI::Windows::Window::Parts parts;
    parts.CloseSound = &closeSound;
    // Added by hand and not through OpenWindow, so the manager has no entry for this window and
    // closing it must not remove another one.
    auto& tab = tabObj.AddComponent<ToastMessage>(std::move(parts), nullptr);
    int marker = 0;  // stands for the tab bar; the window never touches it
    // What counts is that the pointer is not null. A window that belongs to a tab bar still plays
    // its sound and tells its subscribers on Close, but its object stays active and alive.
    tab.TabBarController = reinterpret_cast<UI::TabBar::TabBarController*>(&marker);
    int closes = 0;
    tab.OnClose().Subscribe([&](const Engine::Rx::Unit&) { ++closes; }).AddTo(tab.Disposables());

    tab.Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(tabObj.IsActiveSelf());
    EXPECT_TRUE(tab.IsAlive());
    EXPECT_EQ(Plays(closeSound), 1);
    ASSERT_EQ(manager->OpenWindows().size(), 1u);
    EXPECT_EQ(manager->OpenWindows().front(), managed);
}

TEST_F(WindowManagerTest, ToastClosesItsDurationAfterTheLatestInit) {
    MakeManager();
    ToastMessage* toast = manager->OpenWindow<ToastMessage>();
    ASSERT_NE(toast, nullptr);
    toast->Init("first", 5);
    Frames(12);  // 3 s
    // A second Init starts the time again, so the toast is now due at 3 + 5 = 8 s. It is still
    // open at 6 s, when the first duration alone would have ended it, and gone after nine more
    // frames, at 8.25 s.
    toast->Init("second", 5);
    Frames(12);  // 6 s after the first Init
    EXPECT_TRUE(toast->GetGameObject().IsActiveSelf());
    Frames(9);  // 5.25 s after the second
    EXPECT_FALSE(toast->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(manager->OpenWindows().empty());
}

TEST_F(WindowManagerTest, ToastTimeRunsOnTheScaledGameClock) {
    struct Case {
        double timeScale;
        int framesStillOpen;  // of 0.25 s unscaled
        bool closesAfterOneMore;
    };
    // At normal speed 19 frames are 4.75 s, just short of the 5 s asked for, and the two steps
    // after the check bring it to 5.25 s. At triple speed a frame counts 0.75 s, so 6 frames are
    // 4.5 s and 8 are 6 s. With the clock stopped the toast never runs out.
    for (Case c : {Case{1, 19, true}, Case{3, 6, true}, Case{0, 40, false}}) {
        SCOPED_TRACE(c.timeScale);
        // Each case gets a runtime of its own, so neither the time scale nor a toast left open
        // carries over to the next.
        Engine::Runtime local;
        auto& list = local.Assets().Create<UI::Windows::WindowsList>("List");
        list.Windows.push_back(
            WindowTemplate::Of<ToastMessage>(UI::Windows::ToastMessagePrefab(UI::Windows::WindowReferences{})));
        local.Scenes().Register("UI", [](Engine::Scene&) {});
        local.Scenes().LoadScene("UI");
        Engine::GameObject& root = local.CreateObject("Canvas");
        auto& m =
            local.CreateObject("WindowManager").AddComponent<UI::Windows::WindowManager>(&root.GetTransform(), &list);
        local.GetTime().TimeScale = c.timeScale;
        ToastMessage* toast = m.OpenWindow<ToastMessage>();
        ASSERT_NE(toast, nullptr);
        toast->Init("Not enough gems", 5);
        for (int i = 0; i < c.framesStillOpen; ++i) local.Step(Frame);
        EXPECT_TRUE(toast->GetGameObject().IsActiveSelf());
        local.Step(Frame);
        local.Step(Frame);
        EXPECT_EQ(!toast->GetGameObject().IsActiveSelf(), c.closesAfterOneMore);
    }
}

TEST_F(WindowManagerTest, MissingTemplateLogsTheKindAndOpensNothing) {
    auto& list = assets.Create<UI::Windows::WindowsList>("OnlyToasts");
    list.Windows.push_back(
        WindowTemplate::Of<ToastMessage>(UI::Windows::ToastMessagePrefab(UI::Windows::WindowReferences{})));
    MakeManager(&list);
    EXPECT_EQ(manager->OpenWindow<UI::Review::ReviewWindow>(), nullptr);
    // The message must give the kind with its namespaces, which is what a maintainer needs to find
    // the template that is not in the list.
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Missing window \"UI::Review::ReviewWindow\""));
    EXPECT_TRUE(manager->OpenWindows().empty());
    // Nothing may be left under the canvas, so the template has to be looked up before an object
    // is made for the window.
    EXPECT_TRUE(canvas->GetTransform().Children().empty());
    // A base kind finds the template of a derived one.
    EXPECT_NE(manager->OpenWindow<UI::Windows::Window>(), nullptr);
}

TEST_F(WindowManagerTest, SecondManagerRemovesItselfAndTheFirstStaysInCharge) {
    UI::Windows::WindowManager& first = MakeManager();
    Engine::GameObject& otherObj = rt.CreateObject("OtherManager");
    // This manager can be given a null list because it removes itself before it opens anything.
    otherObj.AddComponent<UI::Windows::WindowManager>(&canvas->GetTransform(), nullptr);
    // No frame is stepped in between, so the object must already count as destroyed when
    // AddComponent returns. The whole object goes, not just the component.
    EXPECT_TRUE(otherObj.IsDestroyed());
    EXPECT_EQ(UI::Windows::WindowManager::Instance(rt), &first);
    EXPECT_NE(first.OpenWindow<ToastMessage>(), nullptr);
}

TEST_F(WindowManagerTest, CloseButtonsCloseTheWindowFromItsFirstFrameOn) {
    MakeManager();
    auto* window = manager->OpenWindow<UI::Windows::AllLevelsCompletedWindow>();
    ASSERT_NE(window, nullptr);
    window->Init();
    // A single frame after opening must be enough for the button to answer, so a window may not
    // put off wiring its buttons.
    Frames(1);
    Engine::UI::Button* close = ButtonNamed(*window, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->Click());
    EXPECT_FALSE(window->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(manager->OpenWindows().empty());
    EXPECT_EQ(Plays(closeSound), 1);
}

TEST_F(WindowManagerTest, EscClosesOnlyTheWindowsThatNeedNoAnswerAndToastsAreNotModal) {
    MakeManager();
    // Press and release each get a frame, so the next call is seen as a new key press and not as a
    // key still held down.
    auto escape = [this] {
        rt.Input().QueueKey(Engine::Key::Escape, true);
        Frames(1);
        rt.Input().QueueKey(Engine::Key::Escape, false);
        Frames(1);
    };
    auto isOpen = [this](UI::Windows::Window* w) {
        // The result is kept in a local so that begin and end belong to the same container, even
        // if OpenWindows builds a new one on each call.
        auto open = manager->OpenWindows();
        return std::find(open.begin(), open.end(), w) != open.end();
    };
    auto* toast = manager->OpenWindow<UI::Windows::ToastMessage>();
    // The duration must outlast the test: five calls of escape step ten frames, 2.5 s in all, so
    // 100 s rules out a toast that closes by its own timer.
    toast->Init("Hello", 100);
    EXPECT_FALSE(manager->HasModalWindow());

    // Each must be answered, close button or not: Esc leaves it.
    for (auto* w : std::initializer_list<UI::Windows::Window*>{manager->OpenWindow<UI::Windows::LevelCompletedWindow>(),
                                                               manager->OpenWindow<UI::Windows::GenericRewardWindow>(),
                                                               manager->OpenWindow<UI::Windows::AllLevelsCompletedWindow>()}) {
        // The list is built before the loop starts, so all three windows are already open at the
        // first Esc, and HasModalWindow stays true until the last of them is closed.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(manager->HasModalWindow());
        escape();
        EXPECT_TRUE(isOpen(w)) << w->GetGameObject().Name();
        // Closed in code because Esc must not do it. The review window opened next is then the
        // only modal one left.
        w->Close();
    }
    // A window with a close button and nothing to answer closes; the toast below it stays.
    auto* review = manager->OpenWindow<UI::Review::ReviewWindow>();
    ASSERT_NE(review, nullptr);
    escape();
    EXPECT_FALSE(isOpen(review));
    EXPECT_TRUE(isOpen(toast));
    escape();  // only the toast is left: Esc passes it by
    EXPECT_TRUE(isOpen(toast));
    // The toast is still open here, so this shows that it does not count as modal even when it is
    // the only window.
    EXPECT_FALSE(manager->HasModalWindow());
}

}  // namespace
