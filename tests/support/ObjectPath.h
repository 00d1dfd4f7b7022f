#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Testing {

// The descendant of `root` at a "/"-joined path of child names (the last child of a name wins),
// or null.
inline Engine::GameObject* FindByPath(Engine::GameObject* root, const std::string& path) {
    Engine::GameObject* at = root;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Engine::GameObject* next = nullptr;
        for (Engine::Transform* t : at->GetTransform().Children())
            if (t->GetGameObject().Name() == name) next = &t->GetGameObject();
        at = next;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return at;
}

}  // namespace Testing
