/*
 * Hands out prefab instances, reusing released ones before building more. Entries sit in one
 * vector, with _free and _indexOf holding indexes into it, so removing entries means rebuilding
 * both. Take places an instance before activating it; Release deactivates it before moving it
 * under the pool root. An instance destroyed elsewhere stays as an entry with an empty reference
 * until DropDestroyed runs.
 */
#include "engine/scene/ObjectPool.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <functional>

namespace Engine {

Transform& ObjectPool::Root() {
    if (!_root) {
        GameObject& root = _runtime.Scenes().KeepAcrossLoadsScene().CreateObject("[Pool]");
        _root = Ref<GameObject>(root);
    }
    return _root->GetTransform();
}

void ObjectPool::DropDestroyed() {
    if (std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.Obj; })) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.Obj; });
    _indexOf.clear();
    for (auto& [name, free] : _free) free.clear();
    // Walking backwards pushes indexes in descending order, so each list comes out sorted: free
    // entries 0, 2 and 5 become 5, 2, 0, and back() yields 0.
    for (size_t i = _entries.size(); i-- > 0;) {
        _indexOf[_entries[i].Obj.Get()] = i;
        if (!_entries[i].InUse) _free[_entries[i].Prefab].push_back(i);
    }
}

void ObjectPool::MarkFree(size_t index) {
    Entry& e = _entries[index];
    e.InUse = false;
    auto& free = _free[e.Prefab];
    // Keeps the list descending: freeing 3 in 5, 2, 0 gives 5, 3, 2, 0.
    free.insert(std::lower_bound(free.begin(), free.end(), index, std::greater<size_t>()), index);
}

GameObject& ObjectPool::Create(const Prefab& prefab, bool inUse) {
    GameObject& obj = _runtime.Scenes().KeepAcrossLoadsScene().CreateObject(prefab.Name, &Root());
    // Switched off before Build, so components added to it run no Awake or OnEnable until Take
    // activates the object.
    obj.SetActive(false);
    if (prefab.Build) prefab.Build(obj);
    _entries.push_back({Ref<GameObject>(obj), prefab.Name, inUse});
    _indexOf[&obj] = _entries.size() - 1;
    if (!inUse) MarkFree(_entries.size() - 1);
    return obj;
}

GameObject& ObjectPool::TakeInstance(const Prefab& prefab) {
    auto free = _free.find(prefab.Name);
    if (free != _free.end()) {
        while (!free->second.empty()) {
            Entry& e = _entries[free->second.back()];
            free->second.pop_back();
            // An entry whose object was destroyed is dropped from the free list and the next one
            // is tried.
            if (e.Obj) {
                e.InUse = true;
                return *e.Obj;
            }
        }
    }
    // Must come before Create, since removing entries shifts the indexes that Create records.
    DropDestroyed();
    return Create(prefab, true);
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
    DropDestroyed();
    size_t have = 0;
    for (auto& e : _entries) have += e.Prefab == prefab.Name ? 1 : 0;
    // Instances in use count too: with 2 in use, 1 free and a count of 5, two are built.
    if (have >= count) return;
    _entries.reserve(_entries.size() + (count - have));
    _free[prefab.Name].reserve(count);
    for (; have < count; ++have) Create(prefab, false);
}

void ObjectPool::Release(GameObject& instance) {
    auto found = _indexOf.find(&instance);
    // An address reused by an object the pool never made is not ours.
    if (found == _indexOf.end() || _entries[found->second].Obj.Get() != &instance) return;
    // A second Release does nothing, which keeps an index from entering the free list twice.
    if (!_entries[found->second].InUse) return;
    // Marked free before SetActive, so a nested Release from OnDisable stops at the check above.
    MarkFree(found->second);
    instance.SetActive(false);
    instance.GetTransform().SetParent(&Root(), false);
}

void ObjectPool::ReleaseAll() {
    for (auto& e : _entries)
        if (e.InUse && e.Obj) Release(*e.Obj);
}

bool ObjectPool::IsPooled(const GameObject& obj) const {
    auto found = _indexOf.find(&obj);
    return found != _indexOf.end() && _entries[found->second].Obj.Get() == &obj;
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
