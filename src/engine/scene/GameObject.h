#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Runtime;

// A thing in a scene: a name, an active flag, a layer, a transform and components.
class GameObject : public Object {
public:
    GameObject(Runtime& runtime, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool IsActiveSelf() const { return _activeSelf; }
    // Kept up to date by SetActive and reparenting, so the per-frame checks read one flag.
    bool IsActiveInHierarchy() const { return _activeInTree && !_destroyed; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Runtime& GetRuntime() const { return *_runtime; }
    bool IsDestroyed() const { return _destroyed; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object and then its descendants, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || IsActiveInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Subscriptions that end when this object is destroyed.
    Rx::CompositeDisposable& Disposables() { return _disposables; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    // Recomputes the cached flag from the own flag and the parent's, down the subtree.
    void RefreshActiveInTree();
    void RunDestroy();

    Runtime* _runtime;
    Scene* _scene;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInTree = true;  // this object's and every ancestor's own flag are on
    bool _destroyed = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Rx::CompositeDisposable _disposables;
};

}  // namespace Engine
