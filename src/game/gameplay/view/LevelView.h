#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "game/gameplay/model/LevelData.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/Job.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Data {
class MapSubLevel;
}
namespace Gameplay::Model {
class ChoppedTreesList;
class TruncatedTreesList;
class DropPointsList;
class LogPickupPlacesList;
class LevelModel;
class LumberjacksModel;
}  // namespace Gameplay::Model
namespace Gameplay::Systems::Jobs {
class JobSystem;
}
namespace Gameplay::View::Trees {
class TreeView;
class TruncatedTreeView;
}
namespace Gameplay::View::DropSpaces {
class LogStorage;
}

namespace Gameplay::View {

class LogPickupPlace;
namespace Lumberjacks {
class LumberjackView;
}
using Lumberjacks::LumberjackView;

// The owner of a sub-level's state: restores it from the level file, publishes the scene's
// storages, loading places, trunks and logs, spawns the crew, and saves the file again.
class LevelView : public Engine::Component {
public:
    struct Setup {
        const Data::MapSubLevel* SubLevel = nullptr;
        Engine::Transform* SpawnPoint = nullptr;
        Engine::Transform* StartAnimalWaypoint = nullptr;
        std::vector<Trees::TreeView*> AllTrees;
        std::vector<DropSpaces::LogStorage*> AllDropPoints;
        std::vector<LogPickupPlace*> AllLogPickupPlaces;
        Engine::Vector3 BoundsMin{0}, BoundsMax{0};
        Model::DropPointsList* DropPointsList = nullptr;
        Model::LogPickupPlacesList* LogPickupPlaces = nullptr;
        Model::ChoppedTreesList* ActiveChoppedTrees = nullptr;
        Model::TruncatedTreesList* ActiveTruncatedTrees = nullptr;
        Model::LevelModel* LevelModel = nullptr;
        Model::LumberjacksModel* LumberjacksModel = nullptr;
        Systems::Jobs::JobSystem* JobSystem = nullptr;
        Engine::Prefab LumberjackViewTemplate;
        // Pooled templates and how many of each the sub-level may need at once: built when
        // it opens, so that a working crew creates no objects.
        std::vector<std::pair<Engine::Prefab, size_t>> Prewarm;
    };

    static constexpr double SaveAfterSeconds = 60;
    // The largest sub-level's file is some tens of kilobytes.
    static constexpr size_t MaxLevelFileBytes = size_t(4) << 20;
    static constexpr const char* WorldBoundsProperty = "_WorldBounds";

    explicit LevelView(Setup setup) : _s(std::move(setup)) {}

    const Data::MapSubLevel* SubLevel() const { return _s.SubLevel; }
    std::string LevelDataPath() const;
    std::string LevelFileName() const;
    Engine::Transform* StartAnimalWaypoint() const { return _s.StartAnimalWaypoint; }

    void LoadLevel();
    // The error, or empty when the file was written.
    std::string SaveLevel();
    void SpawnLumberjacks();
    void SpawnLumberjacks(const Model::LumberjackList& list);
    void SpawnLumberjack(const Model::LumberjackPtr& lumberjack);
    void DespawnLumberjack(const Model::LumberjackPtr& lumberjack);
    // The worker lets go of its job: work still to do goes back to the board, a carried log
    // is put down where the worker stands and its room in the storage is released.
    void HandBackWork(LumberjackView& view);

    LumberjackView* ViewOf(const Model::LumberjackPtr& lumberjack) const;
    size_t SpawnedCount() const { return _lumberjackModelToViewMap.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The level's state as the file's text, in _saveText.
    void BuildLevelText();
    // Sizes the save's buffers after the load, so that the first saves allocate nothing.
    void PrepareLevelSave();
    // The parsed file, its text in `text`; none for a missing or damaged file.
    std::optional<Model::Level> ReadLevelFile(std::string& text);
    // Keeps the file's text aside and logs why; a damaged file is also removed.
    void KeepLevelText(const std::string& text, const std::string& why, bool damaged);
    bool IsStillOpen(const Systems::Jobs::JobPtr& job) const;
    // A loaded log no worker can walk to is moved to the nearest point one can.
    void MoveWithinReach(Trees::TruncatedTreeView& log);

    Setup _s;
    std::optional<Model::Level> _loadedData;
    std::string _saveText;  // the level file's text; its buffer serves every save
    std::map<int, Model::Tree> _idToTreeDataMap;
    std::map<int, Trees::TreeView*> _idToTreeViewMap;
    std::map<int, Model::LogStorage> _idToLogStorageDataMap;
    std::map<Model::Lumberjack*, std::pair<Model::LumberjackPtr, Engine::Ref<LumberjackView>>> _lumberjackModelToViewMap;
    bool _isQuitting = false;
};

}  // namespace Gameplay::View
