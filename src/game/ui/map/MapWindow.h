#pragma once
#include "game/ui/windows/Window.h"

#include <vector>

namespace Data {
class MapLevel;
class MapLevelsList;
}  // namespace Data
namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

class MapScrollRect;

// The map tab: one page per level on a horizontal strip, a header naming the level shown and
// the sub-level in progress, and a place for the treasure chest. It is made once and then
// shown and hidden; each showing turns to the first level not yet complete.
class MapWindow : public Windows::Window {
public:
    struct Setup {
        Engine::UI::Text* LevelNameText = nullptr;
        Engine::UI::Text* SubLevelNameText = nullptr;
        Engine::UI::Image* FlagImage = nullptr;
        Map::MapScrollRect* ScrollRect = nullptr;
        const Data::MapLevelsList* MapLevels = nullptr;
        const Services::LevelProgress::LevelProgressService* LevelProgressService = nullptr;
        // Where the treasure chest view goes.
        Engine::Transform* TreasureChestSlot = nullptr;
    };

    MapWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    void ScrollToCorrectPage();
    void LoadLevelAtIndex(int index);
    void LoadLevel(const Data::MapLevel* level);
    void LoadEmpty();

    const Data::MapLevel* LoadedLevel() const { return _loadedLevel; }
    MapScrollRect* ScrollRect() const { return _s.ScrollRect; }
    Engine::Transform* TreasureChestSlot() const { return _s.TreasureChestSlot; }
    const Engine::UI::Text* LevelNameText() const { return _s.LevelNameText; }
    const Engine::UI::Text* SubLevelNameText() const { return _s.SubLevelNameText; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    Setup _s;
    const Data::MapLevel* _loadedLevel = nullptr;
};

}  // namespace UI::Map
