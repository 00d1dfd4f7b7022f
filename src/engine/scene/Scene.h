#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;
class Transform;

// A set of objects loaded and unloaded together.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    Runtime& GetRuntime() const { return *_runtime; }

    // A new active object in this scene, optionally under a parent of the same scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

private:
    friend class SceneManager;
    friend class Runtime;

    Runtime* _runtime;
    std::string _name;
    int _handle;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace Engine
