#pragma once
#include "engine/scene/DataAsset.h"

#include <algorithm>
#include <vector>

namespace Gameplay::View::Trees {
class ChoppedTreeView;
class TruncatedTreeView;
}  // namespace Gameplay::View::Trees
namespace Gameplay::View::DropSpaces {
class LogStorage;
}
namespace Gameplay::View {
class LogPickupPlace;
}

// The open sub-level's shared lists: data assets that each new sub-level refills.
namespace Gameplay::Model {

// A list of scene objects kept in a data asset; the scene that fills it owns the objects.
template <typename T>
class SceneObjectList : public Engine::DataAsset {
public:
    const std::vector<T*>& Items() const { return _items; }
    void Add(T* item) {
        if (std::find(_items.begin(), _items.end(), item) == _items.end()) _items.push_back(item);
    }
    void Remove(T* item) { _items.erase(std::remove(_items.begin(), _items.end(), item), _items.end()); }
    bool Contains(const T* item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    size_t Count() const { return _items.size(); }

protected:
    std::vector<T*> _items;
};

// The felled trunks now in the scene.
class ChoppedTreesList : public SceneObjectList<View::Trees::ChoppedTreeView> {
public:
    const std::vector<View::Trees::ChoppedTreeView*>& ChoppedTrees() const { return _items; }
    void Init() { _items.clear(); }
};

// The cut logs lying or carried in the scene.
class TruncatedTreesList : public SceneObjectList<View::Trees::TruncatedTreeView> {
public:
    const std::vector<View::Trees::TruncatedTreeView*>& TruncatedTrees() const { return _items; }
    void Init() { _items.clear(); }
};

// The scene's log storages.
class DropPointsList : public SceneObjectList<View::DropSpaces::LogStorage> {
public:
    const std::vector<View::DropSpaces::LogStorage*>& DropPoints() const { return _items; }
    void Init(const std::vector<View::DropSpaces::LogStorage*>& list) { _items = list; }
};

// The scene's truck loading places.
class LogPickupPlacesList : public SceneObjectList<View::LogPickupPlace> {
public:
    const std::vector<View::LogPickupPlace*>& PickupPlaces() const { return _items; }
    void Init(const std::vector<View::LogPickupPlace*>& list) { _items = list; }
};

}  // namespace Gameplay::Model
