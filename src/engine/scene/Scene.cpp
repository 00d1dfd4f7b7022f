/*
 * Passes object creation to the runtime with this scene as owner, and picks out the live objects
 * that have no parent.
 */
#include "engine/scene/Scene.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Scene::Scene(Runtime& runtime, std::string name, int handle)
    : _runtime(&runtime), _name(std::move(name)), _handle(handle) {}

// Defined here, where GameObject is a complete type, as destroying the owned objects requires.
Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return _runtime->CreateObject(std::move(name), this, parent);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->IsDestroyed() && o->GetTransform().Parent() == nullptr) out.push_back(o.get());
    return out;
}

}  // namespace Engine
