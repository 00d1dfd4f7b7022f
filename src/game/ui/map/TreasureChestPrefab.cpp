/*
 * Builds the map's treasure chest from a set of references and hands its widgets to a
 * TreasureChestView. The objects are made under an inactive root and collected in a Setup; the
 * view is added once that is full, and only then is the root activated, so the view starts with
 * its parts in place.
 */
#include "game/ui/map/TreasureChestPrefab.h"

#include "game/content/GameContent.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Sound.h"
#include "game/data/MapLevelsList.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/map/TreasureChestView.h"
#include "game/ui/utils/WidgetBuilders.h"
#include "game/variables/StringVariable.h"
#include "game/ui/styles/InterfaceIcons.h"

namespace UI::Map {

using Engine::GameObject;
using Engine::Vector2;
using B = UI::Utils::WidgetBuilders;

// Copies pointers without taking ownership. The chest opens to the gem sound.
TreasureChestReferences TreasureChestReferences::From(const Content::GameContent& content) {
    TreasureChestReferences r;
    r.LevelList = content.Map;
    r.LastLevelRewarded = content.Variables.LastLevelRewarded;
    r.LevelProgressService = content.LevelProgress;
    r.OpenSound = content.Sounds.Gem;
    return r;
}

TreasureChestView& BuildTreasureChest(GameObject& parent, const TreasureChestReferences& refs, float anchorX,
                                      float anchorY, float x, float y) {
    GameObject& root = B::Child(parent, "TreasureChest", Vector2(anchorX, anchorY), Vector2(200, 120), Vector2(x, y));
    root.SetActive(false);  // the parts first, then the life cycle
    TreasureChestView::Setup s;
    s.ChestButton = &root.GetRuntime()
                         .CreateObject("ChestButton", nullptr, &root.GetTransform())
                         .AddComponent<Engine::UI::Button>();
    GameObject& button = s.ChestButton->GetGameObject();
    // The button covers 2 to 74 units from the root's upper edge. The info text below starts at 91
    // of the 120, so the two do not overlap.
    button.AddComponent<Engine::UI::RectTransform>().Place(Vector2(0.5f, 0), Vector2(96, 72), Vector2(0, 38));
    GameObject& closed = B::Filled(button, "ClosedChest");
    B::Image(closed, ::UI::Styles::InterfaceIcons::ChestClosed, Engine::Color{1, 1, 1, 1}, true);
    GameObject& open = B::Filled(button, "OpenChest");
    B::Image(open, ::UI::Styles::InterfaceIcons::ChestOpen, Engine::Color{1, 1, 1, 1}, true);
    // Both pictures fill the same button and are left active here; the view's SetView, first
    // reached from its Start, shows one of them at most.
    s.ClosedChest = &closed;
    s.OpenChest = &open;
    s.ChestInfoText = &B::Text(root, "ChestInfoText", "", Vector2(0.5f, 1), Vector2(200, 30), Vector2(0, -14));
    s.LevelList = refs.LevelList;
    s.LastLevelRewarded = refs.LastLevelRewarded;
    s.LevelProgressService = refs.LevelProgressService;
    s.OpenSound = refs.OpenSound;
    auto& view = root.AddComponent<TreasureChestView>(s);
    // Unlike BuildMapWindow, this returns an object that is already active.
    root.SetActive(true);
    return view;
}

}  // namespace UI::Map
