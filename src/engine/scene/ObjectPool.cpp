#include "engine/scene/ObjectPool.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Transform& ObjectPool::Root() {
    if (!_root) {
        GameObject& root = _runtime.Scenes().KeepAcrossLoadsScene().CreateObject("[Pool]");
        _root = Ref<GameObject>(root);
    }
    return _root->GetTransform();
}

GameObject& ObjectPool::TakeInstance(const Prefab& prefab) {
    for (auto& e : _entries) {
        if (!e.InUse && e.Prefab == prefab.Name && e.Obj) {
            e.InUse = true;
            return *e.Obj;
        }
    }
    // Drop entries whose objects were destroyed with their scene.
    std::erase_if(_entries, [](const Entry& e) { return !e.Obj; });
    GameObject& obj = _runtime.Scenes().KeepAcrossLoadsScene().CreateObject(prefab.Name, &Root());
    obj.SetActive(false);
    if (prefab.Build) prefab.Build(obj);
    _entries.push_back({Ref<GameObject>(obj), prefab.Name, true});
    return obj;
}

GameObject& ObjectPool::Take(const Prefab& prefab, const Vector3& position, const Quaternion& rotation) {
    GameObject& obj = TakeInstance(prefab);
    obj.GetTransform().SetParent(nullptr, false);
    obj.GetTransform().SetPositionAndRotation(position, rotation);
    obj.SetActive(true);
    return obj;
}

GameObject& ObjectPool::Take(const Prefab& prefab, Transform* parent) {
    GameObject& obj = TakeInstance(prefab);
    obj.GetTransform().SetParent(parent, false);
    obj.GetTransform().SetLocalPosition(Vector3(0));
    obj.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    obj.SetActive(true);
    return obj;
}

void ObjectPool::Prewarm(const Prefab& prefab, size_t count) {
    std::erase_if(_entries, [](const Entry& e) { return !e.Obj; });
    size_t have = 0;
    for (auto& e : _entries) have += e.Prefab == prefab.Name ? 1 : 0;
    if (have >= count) return;
    _entries.reserve(_entries.size() + (count - have));
    for (; have < count; ++have) {
        GameObject& obj = _runtime.Scenes().KeepAcrossLoadsScene().CreateObject(prefab.Name, &Root());
        obj.SetActive(false);
        if (prefab.Build) prefab.Build(obj);
        _entries.push_back({Ref<GameObject>(obj), prefab.Name, false});
    }
}

void ObjectPool::Release(GameObject& instance) {
    for (auto& e : _entries) {
        if (e.Obj.Get() == &instance) {
            if (!e.InUse) return;
            e.InUse = false;
            instance.SetActive(false);
            instance.GetTransform().SetParent(&Root(), false);
            return;
        }
    }
}

void ObjectPool::ReleaseAll() {
    for (auto& e : _entries)
        if (e.InUse && e.Obj) Release(*e.Obj);
}

bool ObjectPool::IsPooled(const GameObject& obj) const {
    for (auto& e : _entries)
        if (e.Obj.Get() == &obj) return true;
    return false;
}

size_t ObjectPool::ActiveCount() const {
    size_t n = 0;
    for (auto& e : _entries) n += (e.InUse && e.Obj) ? 1 : 0;
    return n;
}

size_t ObjectPool::FreeCount(const std::string& prefabName) const {
    size_t n = 0;
    for (auto& e : _entries) n += (!e.InUse && e.Obj && e.Prefab == prefabName) ? 1 : 0;
    return n;
}

}  // namespace Engine
