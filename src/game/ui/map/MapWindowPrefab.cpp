/*
 * Builds the map window's object tree in code and wires its widgets into the components that drive
 * them. MapWindowReferences::From picks the data and services out of the game content,
 * MapWindowPrefab captures them in a template, and running that template makes a page per level
 * and, inside it, a marker per sub-level. Widgets are collected in a Setup struct as they are
 * made, so the view that needs them is added after them. ShowMapWindow goes through the tab bar
 * when there is one, and otherwise finds or builds a lone window under the window manager's
 * canvas.
 */
#include "game/ui/map/MapWindowPrefab.h"

#include "game/content/GameContent.h"
#include "game/ui/tabbar/TabBarController.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/services/Currency.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/map/ContentResize.h"
#include "game/ui/map/MapLevelView.h"
#include "game/ui/map/MapScrollRect.h"
#include "game/ui/map/MapSubLevelView.h"
#include "game/ui/map/MapWindow.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <string>

namespace UI::Map {
namespace {
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

// Room left for the tab bar under the window.
const Vector2 MarkerSize{100, 100};
// Cycled by level index, so neighbouring pages differ in colour. BuildPage divides by 3, the
// length of this array: change the two together.
const Engine::Color PageColors[] = {{0.16f, 0.28f, 0.17f, 1}, {0.26f, 0.29f, 0.16f, 1}, {0.15f, 0.24f, 0.27f, 1}};

using B = UI::Utils::WidgetBuilders;

// The text starts empty: the template fixes its place and size, not its words.
Engine::UI::Text& AddText(GameObject& parent, const char* name, const Vector2& anchor, const Vector2& size,
                          const Vector2& position = Vector2(0.0f)) {
    return B::Text(parent, name, "", anchor, size, position);
}

// The map's buttons are amber, their image laid before the button takes it.
Engine::UI::Button& AddButton(GameObject& parent, const char* name, const char* caption, const Vector2& anchor,
                              const Vector2& size, const Vector2& position) {
    GameObject& obj = B::Child(parent, name, anchor, size, position);
    B::Image(obj, "panel", Engine::Color{0.85f, 0.62f, 0.25f, 1}, true);
    auto& button = obj.AddComponent<Engine::UI::Button>();
    B::Filled(obj, "Label").AddComponent<Engine::UI::Text>().Value = caption;
    return button;
}

// A marker on a winding road across the page.
Vector2 MarkerAnchor(size_t index, size_t count) {
    // Equal gaps between markers and at both edges: three markers stand at 0.25, 0.5 and 0.75, a
    // single one at 0.5. The added 1 also keeps the divisor above zero.
    float x = (float(index) + 1) / (float(count) + 1);
    // Y grows downwards here, so even markers lie in the lower part of the page and odd ones in
    // the upper part, which makes the road zigzag from the first marker on.
    float y = index % 2 == 0 ? 0.70f : 0.26f;
    return {x, y};
}

// The view keeps the address of `sub` and the pointers from `refs`, so the map data and the
// services must outlive the marker.
void BuildMarker(GameObject& page, const Data::MapSubLevel& sub, size_t index, size_t count, const MapWindowReferences& refs) {
    GameObject& marker = B::Child(page, "SubLevel_" + sub.Id, MarkerAnchor(index, count), MarkerSize);
    MapSubLevelView::Setup s;
    s.SubLevel = &sub;
    // Made before the button so that it lies behind it: at 130 units against the marker's 100, it
    // shows as a rim 15 units wide.
    GameObject& glow = B::Child(marker, "Glow", Vector2(0.5f), MarkerSize * 1.3f);
    B::Image(glow, "ring", Engine::Color{1.0f, 0.86f, 0.35f, 0.9f}, false);
    s.GlowEffect = &glow;
    GameObject& buttonObj = B::Filled(marker, "Button");
    B::Image(buttonObj, "marker", Engine::Color{0.93f, 0.9f, 0.8f, 1}, true);
    s.TooltipButton = &buttonObj.AddComponent<Engine::UI::Button>();
    GameObject& tree = B::Child(marker, "Tree", Vector2(0.5f), MarkerSize * 0.6f);
    B::Image(tree, ::UI::Styles::InterfaceIcons::MapTree, Engine::Color{1, 1, 1, 1}, false);
    s.TreeImage = &tree;
    GameObject& lock = B::Child(marker, "Lock", Vector2(0.5f), MarkerSize * 0.55f);
    B::Image(lock, ::UI::Styles::InterfaceIcons::Lock, Engine::Color{1, 1, 1, 1}, false);
    s.LockImage = &lock;
    // Centred 26 units below the marker's lower edge, and wider than the marker to give the text
    // room.
    s.BottomText = &AddText(marker, "BottomText", Vector2(0.5f, 1), Vector2(240, 40), Vector2(0, 26));

    // Centred 60 units above the marker's upper edge. At 96 units high it ends 12 units short of
    // the marker and leaves it uncovered.
    GameObject& tooltip = B::Child(marker, "Tooltip", Vector2(0.5f, 0), Vector2(300, 96), Vector2(0, -60));
    B::Image(tooltip, "panel", Engine::Color{0.08f, 0.1f, 0.08f, 0.92f}, false);
    s.LevelNameText = &AddText(tooltip, "LevelNameText", Vector2(0.5f, 0.3f), Vector2(280, 36));
    s.IncomeText = &AddText(tooltip, "IncomeText", Vector2(0.5f, 0.72f), Vector2(280, 36));
    s.Tooltip = &tooltip;

    s.LevelProgressService = refs.LevelProgress;
    s.BasicCurrency = refs.Coins;
    s.LevelModel = refs.LevelModel;
    // The view takes its Setup by value, so a pointer filled in after this line would not reach
    // it.
    marker.AddComponent<MapSubLevelView>(s);
}

void BuildPage(GameObject& strip, const Data::MapLevel& level, const MapWindowReferences& refs) {
    GameObject& page = B::Filled(strip, "Level_" + level.Id);
    GameObject& picture = B::Bare(page, "MapImage");
    auto& pictureRect = picture.AddComponent<RectTransform>();
    pictureRect.FillParent();
    // Inset by the page buttons' width, so the buttons never cover a marker.
    pictureRect.OffsetMin = Vector2(110, 10);
    pictureRect.OffsetMax = Vector2(-110, -10);
    // The remainder keeps the colour index within the array however many levels there are: level
    // index 4 takes colour 1.
    auto& image = B::Image(picture, "map_" + level.Id, PageColors[size_t(level.Index) % 3], true);
    // A sibling of the picture and made after it, so it is drawn over the picture together with
    // the markers inside.
    GameObject& lock = B::Child(page, "Lock", Vector2(0.5f), Vector2(160));
    B::Image(lock, ::UI::Styles::InterfaceIcons::Lock, Engine::Color{1, 1, 1, 1}, false);
    for (size_t i = 0; i < level.SubLevels.size(); ++i)
        BuildMarker(picture, *level.SubLevels[i], i, level.SubLevels.size(), refs);
    page.AddComponent<MapLevelView>(&level, &image, &lock, refs.LevelProgress);
}
}  // namespace

// Copies pointers only: the content keeps its objects, and they must stay alive as long as a
// window built from these references.
MapWindowReferences MapWindowReferences::From(const Content::GameContent& content) {
    MapWindowReferences r;
    r.Map = content.Map;
    r.LevelProgress = content.LevelProgress;
    r.Coins = content.Coins;
    r.LevelModel = content.Level.Level;
    return r;
}

Engine::Prefab MapWindowPrefab(const MapWindowReferences& refs) {
    // `refs` is captured by copy, so the template may be kept and run after the caller's struct is
    // gone; what its pointers refer to must still be there.
    return {"MapWindow", [refs](GameObject& root) {
                // The tab bar's content area already lies between the top bar and the tab bar.
                root.AddComponent<RectTransform>().FillParent();
                B::Page(root, Engine::Color{0.07f, 0.1f, 0.08f, 1});

                // The strip first: what comes later is drawn over it.
                GameObject& viewport = B::Bare(root, "Viewport");
                auto& viewportRect = viewport.AddComponent<RectTransform>();
                viewportRect.FillParent();
                // Leaves the top 110 units to the header. The header's own height below is the
                // same number, and the two must change together.
                viewportRect.OffsetMin = Vector2(0, 110);
                GameObject& content = B::Filled(viewport, "Content");
                // Without map data the strip simply gets no pages; the rest of the window is still
                // built.
                if (refs.Map)
                    for (const Data::MapLevel* level : refs.Map->Levels) BuildPage(content, *level, refs);
                // Called once the pages are in place, as the strip's size has to follow from them.
                content.AddComponent<ContentResize>().Resize();

                MapWindow::Setup s;
                GameObject& header = B::Bare(root, "Header");
                auto& headerRect = header.AddComponent<RectTransform>();
                // Both anchors lie on the upper edge, so the header stretches with the window's
                // width while its height stays fixed by the offset.
                headerRect.AnchorMin = Vector2(0, 0);
                headerRect.AnchorMax = Vector2(1, 0);
                headerRect.OffsetMax = Vector2(0, 110);
                GameObject& flag = B::Child(header, "Flag", Vector2(0, 0.5f), Vector2(80, 80), Vector2(70, 0));
                s.FlagImage = &B::Image(flag, ::UI::Styles::InterfaceIcons::Flag, Engine::Color{1, 1, 1, 1}, false);
                s.LevelNameText = &AddText(header, "LevelNameText", Vector2(0.5f, 0.32f), Vector2(700, 44));
                s.SubLevelNameText = &AddText(header, "SubLevelNameText", Vector2(0.5f, 0.74f), Vector2(700, 40));

                // Each page button is 80 units wide with its centre 55 from the window's edge, so
                // it covers 15 to 95 units, within the 110 that BuildPage keeps free on either
                // side.
                auto& prev = AddButton(root, "PrevButton", "<", Vector2(0, 0.55f), Vector2(80, 120), Vector2(55, 0));
                auto& next = AddButton(root, "NextButton", ">", Vector2(1, 0.55f), Vector2(80, 120), Vector2(-55, 0));
                // The next button is passed before the previous one. Both have the same type, so
                // the compiler would not notice a swap.
                s.ScrollRect = &root.AddComponent<MapScrollRect>(content.GetComponent<RectTransform>(), &next, &prev);

                // Centred in the header's height and 200 units in from the right. Its 180 units
                // reach from 110 to 290, clear of the close button, which takes 18 to 82.
                GameObject& chest = B::Child(root, "TreasureChestSlot", Vector2(1, 0), Vector2(180, 90), Vector2(-200, 55));
                s.TreasureChestSlot = &chest.GetTransform();
                s.MapLevels = refs.Map;
                s.LevelProgressService = refs.LevelProgress;
                // The tab's other way out, as on every tab window.
                Windows::Window::Parts parts;
                parts.CloseButtons.push_back(
                    &B::StyleAsClose(AddButton(root, "CloseButton", "X", Vector2(1, 0), Vector2(64, 64), Vector2(-50, 50))));
                // Added last, when the Setup and the close buttons are complete: the window gets
                // its own copy of the one and takes over the other.
                root.AddComponent<MapWindow>(std::move(parts), s);
            }};
}

// The window comes back inactive, and the caller decides when to activate it. The result is
// dereferenced unchecked, which relies on the template adding a MapWindow to the root itself.
MapWindow& BuildMapWindow(GameObject& parent, const MapWindowReferences& refs) {
    GameObject& root = parent.GetRuntime().CreateObject("MapWindow", nullptr, &parent.GetTransform());
    root.SetActive(false);  // the parts first, then the life cycle
    MapWindowPrefab(refs).Build(root);
    return *root.GetComponent<MapWindow>();
}

MapWindow* ShowMapWindow(Engine::Runtime& runtime, bool show) {
    // The map is the map tab's window: showing it is what a press on the tab does.
    if (auto* tabs = runtime.Scenes().FindObjectOfType<TabBar::TabBarController>()) {
        TabBar::TabBarController::TabBarEntry* entry = tabs->Find(TabBar::TabId::Map);
        // A tab bar without a map entry gives null; no lone window is built beside it.
        if (!entry) return nullptr;
        const bool shown = tabs->SelectedEntry() == entry;
        // The same call serves for showing and hiding, and is made only when the selected tab
        // differs from what is wanted: asking to show a map already selected leaves it alone.
        if (shown != show) tabs->OpenWindow(*entry);
        return runtime.Scenes().FindObjectOfType<MapWindow>(true);
    }
    // A lone window found here is used again, so a second one is built only when none is found.
    auto* window = runtime.Scenes().FindObjectOfType<MapWindow>(true);
    if (!window) {
        auto* manager = Windows::WindowManager::Instance(runtime);
        if (!manager || !manager->ParentingCanvas()) return nullptr;
        const auto refs = MapWindowReferences::From(Content::GameContent::FromAssets(runtime.Assets()));
        window = &BuildMapWindow(manager->ParentingCanvas()->GetGameObject(), refs);
    }
    // A first call with `show` false still builds the window and returns it hidden.
    window->GetGameObject().SetActive(show);
    return window;
}

}  // namespace UI::Map
