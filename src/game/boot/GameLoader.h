#pragma once
#include "engine/audio/AudioListener.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Data {
class MapLevelsList;
class MapSubLevel;
}  // namespace Data
namespace Services::LevelProgress {
class LevelProgressService;
}

namespace Menu {

// The boot routine: picks the sub-level to open, starts the remote services and opens
// the playing field, then unloads the boot scene.
class GameLoader : public Engine::Component {
public:
    GameLoader(Engine::AudioListener* audioListener, Services::LevelProgress::LevelProgressService* levelProgressService,
               Data::MapLevelsList* allLevels)
        : _audioListener(audioListener), _levelProgressService(levelProgressService), _allLevels(allLevels) {}

    // The first sub-level in progress in map order, else the last sub-level of the map.
    static const Data::MapSubLevel* ChooseSubLevel(const Data::MapLevelsList& levels,
                                                   Services::LevelProgress::LevelProgressService& progress);

protected:
    void Start() override;

private:
    Engine::Routine Boot();

    Engine::AudioListener* _audioListener;
    Services::LevelProgress::LevelProgressService* _levelProgressService;
    Data::MapLevelsList* _allLevels;
};

}  // namespace Menu
