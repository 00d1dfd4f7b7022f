#pragma once

namespace Content {
struct GameContent;
}
namespace Audio {
class Sound;
}
namespace Data {
class MapLevelsList;
}
namespace Engine {
class AssetRegistry;
class GameObject;
}  // namespace Engine
namespace Korvel::Variables {
class StringVariable;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

class TreasureChestView;

struct TreasureChestReferences {
    const Data::MapLevelsList* LevelList = nullptr;
    Korvel::Variables::StringVariable* LastLevelRewarded = nullptr;
    Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
    Audio::Sound* OpenSound = nullptr;

    static TreasureChestReferences From(const Content::GameContent& content);
};

// "TreasureChest" under `parent`, its centre at `anchor` of the parent plus `position`:
// "ChestButton" holding "ClosedChest" and "OpenChest", and "ChestInfoText" below it.
TreasureChestView& BuildTreasureChest(Engine::GameObject& parent, const TreasureChestReferences& refs, float anchorX,
                                      float anchorY, float x, float y);

}  // namespace UI::Map
