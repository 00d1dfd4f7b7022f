#pragma once
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/SharedLists.h"

#include <vector>

namespace Data {
class MapSubLevel;
}
namespace Gameplay::View::Trees {
class TreeView;
}

namespace Gameplay::Model {

// The open sub-level as the systems see it.
class LevelModel : public Engine::DataAsset {
public:
    // False until the first LoadData of a scene; cleared again when that scene unloads, so a
    // check never judges a new sub-level by the old one's state.
    bool IsLoaded = false;
    Engine::Rx::ReactiveProperty<float> CurrentProgress{0.0f};

    void Wire(ChoppedTreesList* chopped, TruncatedTreesList* truncated, LogPickupPlacesList* pickupPlaces) {
        _activeChoppedTrees = chopped;
        _activeTruncatedTrees = truncated;
        _logPickupPlaces = pickupPlaces;
    }

    void LoadData(std::vector<View::Trees::TreeView*> treeViews, const Data::MapSubLevel* subLevel) {
        _treeViews = std::move(treeViews);
        _subLevel = subLevel;
        CurrentProgress.SetValue(0.0f);
        IsLoaded = true;
    }
    void Unload() {
        IsLoaded = false;
        _treeViews.clear();
        _subLevel = nullptr;
    }

    const Data::MapSubLevel* SubLevel() const { return _subLevel; }
    const std::vector<View::Trees::TreeView*>& Trees() const { return _treeViews; }
    const std::vector<View::Trees::ChoppedTreeView*>& ChoppedTrees() const { return _activeChoppedTrees->ChoppedTrees(); }
    const std::vector<View::Trees::TruncatedTreeView*>& TruncatedTrees() const {
        return _activeTruncatedTrees->TruncatedTrees();
    }
    const std::vector<View::LogPickupPlace*>& LogPickupPlaces() const { return _logPickupPlaces->PickupPlaces(); }

private:
    ChoppedTreesList* _activeChoppedTrees = nullptr;
    TruncatedTreesList* _activeTruncatedTrees = nullptr;
    LogPickupPlacesList* _logPickupPlaces = nullptr;
    std::vector<View::Trees::TreeView*> _treeViews;
    const Data::MapSubLevel* _subLevel = nullptr;
};

}  // namespace Gameplay::Model
