#pragma once
#include <cstdint>
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name from a registry of builders, loaded side by side. Loads and unloads
// are queued and run at the scene step of a later frame; their operation then completes.
class SceneManager {
public:
    static constexpr const char* KeepAcrossLoadsName = "DontDestroyOnLoad";

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // Rises whenever a scene loads or unloads or the objects or components in any open scene
    // (the keep-across-loads one included) change: caches of what the scenes hold compare it
    // instead of walking them each frame.
    uint64_t Generation() const { return _generation; }
    void MarkChanged() { ++_generation; }

    void Register(const std::string& name, SceneBuilder builder);

    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);
    // Loads at once (the app's first scene).
    Scene* LoadScene(const std::string& name);

    Scene* GetSceneByName(const std::string& name) const;
    // Loaded scenes in load order; the keep-across-loads scene is not among them.
    std::vector<Scene*> LoadedScenes() const;
    Scene* ActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);

    Scene& KeepAcrossLoadsScene() { return *_keep; }
    // Moves the object's root, with its children, into the keep-across-loads scene.
    void DontDestroyOnLoad(GameObject& obj);

    // Frame step: runs the queued operations in order.
    void ProcessPending();

    // Searches the loaded scenes, then the keep-across-loads one; allocates nothing.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject(includeInactive, [&](GameObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject(includeInactive, [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return false;
        });
        return out;
    }

    // Destroys every scene (end of a run).
    void UnloadAll();

private:
    struct Pending {
        bool Load;
        std::string Name;
        int Handle;  // unloads
        AsyncOperationPtr Op;
    };
    // Calls `visit` for each live object until it answers true.
    template <typename F>
    void ForEachObject(bool includeInactive, F&& visit) const {
        auto scan = [&](const Scene& s) {
            for (auto& o : s.Objects()) {
                if (o->IsDestroyed() || (!includeInactive && !o->IsActiveInHierarchy())) continue;
                if (visit(*o)) return true;
            }
            return false;
        };
        for (auto& s : _scenes)
            if (scan(*s)) return;
        scan(*_keep);
    }
    Scene* Build(const std::string& name);
    void Unload(Scene* scene);

    Runtime& _runtime;
    std::map<std::string, SceneBuilder> _builders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _keep;
    Scene* _active = nullptr;
    std::deque<Pending> _pending;
    int _nextHandle = 1;
    uint64_t _generation = 1;
};

}  // namespace Engine
