#pragma once
#include <functional>
#include <string>

namespace Engine {

class GameObject;

// A template object: a builder that adds components and children to a fresh object.
struct Prefab {
    std::string Name;
    std::function<void(GameObject&)> Build;
};

}  // namespace Engine
