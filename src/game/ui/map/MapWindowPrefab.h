#pragma once
#include "engine/scene/Prefab.h"

namespace Content {
struct GameContent;
}
namespace Data {
class MapLevelsList;
}
namespace Engine {
class AssetRegistry;
class GameObject;
class Runtime;
}  // namespace Engine
namespace Gameplay::Model {
class LevelModel;
}
namespace Services {
class Currency;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

class MapWindow;

// What the map window is wired to.
struct MapWindowReferences {
    const Data::MapLevelsList* Map = nullptr;
    const Services::LevelProgress::LevelProgressService* LevelProgress = nullptr;
    const Services::Currency* Coins = nullptr;
    const Gameplay::Model::LevelModel* LevelModel = nullptr;

    static MapWindowReferences From(const Content::GameContent& content);
};

// The map window's template. Its root "MapWindow" fills the canvas between the top bar and
// the tab bar and holds "Header/LevelNameText", "Header/SubLevelNameText", "Header/Flag",
// "PrevButton", "NextButton", "TreasureChestSlot" and "Viewport/Content/Level_<id>" pages, each
// with "MapImage", "Lock" and one "SubLevel_<id>" marker per sub-level ("Button", "Lock",
// "Tree", "Glow", "BottomText", "Tooltip/LevelNameText", "Tooltip/IncomeText").
Engine::Prefab MapWindowPrefab(const MapWindowReferences& refs);

// A map window built under `parent` outside the object pool (a tab window lives for the whole
// run, and the pool is emptied at every sub-level change).
MapWindow& BuildMapWindow(Engine::GameObject& parent, const MapWindowReferences& refs);

// Shows or hides the map window through the map tab (without a tab bar, as a lone window
// under the window manager's canvas); null when the interface is not loaded. The console's
// development path to the map.
MapWindow* ShowMapWindow(Engine::Runtime& runtime, bool show);

}  // namespace UI::Map
