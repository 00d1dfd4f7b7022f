#include "engine/ui/RectTransform.h"
#include "game/gameplay/systems/boosters/BoosterKinds.h"
#include "game/ui/ShellFixture.h"
#include "game/ui/boosters/BoosterWindow.h"
#include "game/ui/windows/WindowRegistry.h"

#include <set>
#include <string>

namespace {

using UI::Windows::WindowDescriptor;
using UI::Windows::WindowPlace;
using UI::Windows::WindowRegistry;

struct WindowRegistryTest : Testing::ShellFixture {
    Content::GameContent content;
    WindowRegistryTest() {
        assets.EnableAll();
        content = Content::GameContent::FromAssets(assets);
    }
};

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A row builds the class named as its kind, or a generic one that many rows share.
bool BuildsItsClass(const std::string& className, const std::string& kind) {
    return EndsWith(className, "::" + kind) || EndsWith(className, "::BoosterQuestionWindow");
}

// A row's kind, place and frame are what the window it builds is: a builder that ignores its
// row's frame, or a row naming the wrong class, shows here.
TEST_F(WindowRegistryTest, EveryRowBuildsItsKindInItsPlaceAndFrame) {
    std::set<std::string> kinds;
    for (const WindowDescriptor& d : WindowRegistry::All()) {
        SCOPED_TRACE(d.Kind);
        EXPECT_TRUE(kinds.insert(d.Kind).second) << "two rows of one kind";
        EXPECT_EQ(WindowRegistry::Find(d.Kind), &d);
        const UI::Windows::WindowTemplate t = d.Build(content, d);
        EXPECT_EQ(t.Prefab.Name, d.Kind);
        EXPECT_TRUE(BuildsItsClass(t.KindName(), d.Kind)) << t.KindName();

        Engine::GameObject& root = rt.CreateObject(d.Kind, nullptr, &canvas->GetTransform());
        t.Prefab.Build(root);
        auto* window = root.GetComponent<UI::Windows::Window>();
        ASSERT_NE(window, nullptr);
        if (d.Place != WindowPlace::Tab) {
            EXPECT_EQ(window->GetParts().Modal, d.Place == WindowPlace::Modal);
        }
        if (d.Place == WindowPlace::Modal) {
            Engine::GameObject* frame = Find(root, "Frame");
            if (!frame) frame = Find(root, "Panel");
            ASSERT_NE(frame, nullptr);
            const Engine::UI::Rect r =
                frame->GetComponent<Engine::UI::RectTransform>()->Resolve(Engine::UI::Rect{{0, 0}, {1280, 720}});
            EXPECT_FLOAT_EQ(r.Size().x, d.Frame.Width);
            EXPECT_FLOAT_EQ(r.Size().y, d.Frame.Height);
            EXPECT_FLOAT_EQ((r.Min.y + r.Max.y) * 0.5f, 360 + d.Frame.Y);
        }
        rt.Destroy(root);
    }
    EXPECT_EQ(WindowRegistry::Find("NoSuchWindow"), nullptr);
}

// The windows list holds the modal and overlay rows in table order; each tab has its one row.
TEST_F(WindowRegistryTest, TheListTakesTheWindowRowsAndTheBarTheTabRows) {
    const UI::Windows::WindowsList& list = UI::Windows::CreateWindowsList(assets, content);
    size_t i = 0;
    for (const WindowDescriptor& d : WindowRegistry::All()) {
        if (d.Place == WindowPlace::Tab) continue;
        ASSERT_LT(i, list.Windows.size());
        EXPECT_TRUE(BuildsItsClass(list.Windows[i++].KindName(), d.Kind)) << d.Kind;
    }
    EXPECT_EQ(i, list.Windows.size());
    using UI::TabBar::TabId;
    for (TabId id : {TabId::Lumberjacks, TabId::Upgrades, TabId::Map, TabId::Shop}) {
        const WindowDescriptor& d = WindowRegistry::Tab(id);
        EXPECT_EQ(d.Place, WindowPlace::Tab);
        EXPECT_EQ(WindowRegistry::TabWindowPrefab(id, content).Name, d.Kind);
    }
}

// A booster names its window by the row's kind; a misspelt one would only show as a log line
// when the offer comes.
TEST_F(WindowRegistryTest, EveryBoosterKindNamesABoosterWindowRow) {
    const UI::Windows::WindowsList& list = UI::Windows::CreateWindowsList(assets, content);
    for (const auto& kind : Gameplay::Systems::Boosters::BoosterKinds()) {
        SCOPED_TRACE(kind.Window);
        const UI::Windows::WindowTemplate* t = list.Find<UI::Boosters::BoosterWindow>(kind.Window);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Prefab.Name, kind.Window);
    }
    EXPECT_EQ(list.Find<UI::Boosters::BoosterWindow>("SettingsWindow"), nullptr);
}

}  // namespace
