#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Data {
class MapLevel;
}
namespace Engine::UI {
class Image;
}
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace UI::Map {

// One level's page: its picture, blacked out with a lock while the level is locked and in its
// own colours otherwise.
class MapLevelView : public Engine::Component {
public:
    static constexpr float LockedShade = 0.45f;
    MapLevelView(const Data::MapLevel* level, Engine::UI::Image* mapImage, Engine::GameObject* lockImage,
                 const Services::LevelProgress::LevelProgressService* levelProgressService)
        : _level(level), _mapImage(mapImage), _lockImage(lockImage), _levelProgressService(levelProgressService) {}

    void SetLocked(bool locked);
    const Data::MapLevel* Level() const { return _level; }

protected:
    void Start() override;

private:
    void Reload();

    const Data::MapLevel* _level;
    Engine::UI::Image* _mapImage;
    Engine::GameObject* _lockImage;
    const Services::LevelProgress::LevelProgressService* _levelProgressService;
    Engine::Color _pictureColor{1, 1, 1, 1};
};

}  // namespace UI::Map
