#include "engine/scene/GameObject.h"

#include "engine/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name)
    : _runtime(&runtime), _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    if (_transform._parent) _transform.SetParent(nullptr, false);
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->_owner->RefreshActiveInTree();
    }
}

void GameObject::RefreshActiveInTree() {
    const Transform* parent = _transform._parent;
    const bool inTree = _activeSelf && (!parent || parent->_owner->_activeInTree);
    // Unchanged here means unchanged below.
    if (inTree == _activeInTree) return;
    _activeInTree = inTree;
    for (Transform* child : _transform._children) child->_owner->RefreshActiveInTree();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    bool before = IsActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInTree();
    bool after = IsActiveInHierarchy();
    if (before != after) PropagateActive(after);
}

void GameObject::PropagateActive(bool nowActive) {
    // Children whose own flag is off stay inactive either way.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->_destroyed) continue;
        if (nowActive) {
            c->RunAwake();
            if (c->_enabled && !_destroyed) c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    // The children as they were when we started (a callback may reparent some), kept on one
    // shared stack so that switching objects on and off allocates nothing once it has grown.
    static std::vector<Transform*> stack;
    const size_t begin = stack.size();
    stack.insert(stack.end(), _transform.Children().begin(), _transform.Children().end());
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i) {
        GameObject& go = stack[i]->GetGameObject();
        if (go._activeSelf && !go._destroyed) go.PropagateActive(nowActive);
    }
    stack.resize(begin);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* comp = c.get();
    comp->_gameObject = this;
    _components.push_back(std::move(c));
    _runtime->Scenes().MarkChanged();
    if (IsActiveInHierarchy()) {
        comp->RunAwake();
        if (comp->_enabled && IsActiveInHierarchy() && !comp->_destroyed) comp->RunEnable();
    }
}

void GameObject::RunDestroy() {
    if (_destroyed) return;
    // Disable first so that OnDisable runs while the object still reads as alive.
    bool wasActive = IsActiveInHierarchy();
    if (wasActive)
        for (auto& c : _components) c->RunDisable();
    _destroyed = true;
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->RunDestroy();
    auto children = _transform.Children();
    for (Transform* child : children) child->GetGameObject().RunDestroy();
    _disposables.Dispose();
    MarkDestroyed();
}

}  // namespace Engine
