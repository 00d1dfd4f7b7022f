#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;
class Transform;

// Reuses instances of prefabs, told apart by name: two prefabs must not share one.
// Released instances are deactivated and kept under a
// root object that survives scene loads; taking one reactivates it.
class ObjectPool {
public:
    explicit ObjectPool(Runtime& runtime) : _runtime(runtime) {}

    GameObject& Take(const Prefab& prefab, const Vector3& position, const Quaternion& rotation);
    GameObject& Take(const Prefab& prefab, Transform* parent);
    void Release(GameObject& instance);
    // Builds free instances of `prefab` until the pool holds `count` of them (free or in
    // use), so that taking them later creates nothing.
    void Prewarm(const Prefab& prefab, size_t count);
    // Returns every instance taken from any pool.
    void ReleaseAll();

    bool IsPooled(const GameObject& obj) const;
    size_t ActiveCount() const;
    size_t FreeCount(const std::string& prefabName) const;

private:
    struct Entry {
        Ref<GameObject> Obj;
        std::string Prefab;
        bool InUse = false;
    };
    GameObject& TakeInstance(const Prefab& prefab);
    GameObject& Create(const Prefab& prefab, bool inUse);
    // Entries whose objects were destroyed with their scene leave; the indexes follow.
    void DropDestroyed();
    void MarkFree(size_t index);
    Transform& Root();

    Runtime& _runtime;
    Ref<GameObject> _root;
    std::vector<Entry> _entries;
    // Free entries per prefab, highest index first, so taking pops the oldest one.
    std::unordered_map<std::string, std::vector<size_t>> _free;
    std::unordered_map<const GameObject*, size_t> _indexOf;
};

}  // namespace Engine
