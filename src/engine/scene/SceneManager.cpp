/*
 * Builds scenes from registered builders and tears them down, at once through LoadScene or later
 * through a queue. The asynchronous calls return an operation, which ProcessPending completes with
 * the result once it has done the work. Loaded scenes sit in _scenes, while _keep is held apart,
 * so name lookup, unloading and active scene selection do not reach it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime), _keep(std::make_unique<Scene>(runtime, KeepAcrossLoadsName, 0)) {
    _keep->_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The name is not checked yet; an unknown one makes Build return null later, and the operation
    // then completes as failed.
    _pending.push_back({true, name, 0, op});
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
    Scene* s = GetSceneByName(name);
    return UnloadSceneAsync(s);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || scene == _keep.get()) {
        Log::Error("Cannot unload scene: {}", scene ? scene->Name() : std::string("not loaded"));
        // Already complete when returned, so a callback added by the caller runs immediately.
        op->Complete(false);
        return op;
    }
    // The handle is stored rather than the pointer, because the scene may be gone when its turn
    // comes. It also tells apart two loaded scenes with the same name.
    _pending.push_back({false, scene->Name(), scene->Handle(), op});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name) { return Build(name); }

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene) return false;
    for (auto& s : _scenes)
        if (s.get() == scene) {
            _active = scene;
            return true;
        }
    return false;
}

void SceneManager::DontDestroyOnLoad(GameObject& obj) {
    // Passing a child moves its whole hierarchy, starting from the topmost parent.
    GameObject& root = obj.GetTransform().Root()->GetGameObject();
    Scene* from = root._scene;
    if (from == _keep.get()) return;
    // Move the root and its descendants, keeping their order.
    auto& src = from->_objects;
    for (auto it = src.begin(); it != src.end();) {
        if ((*it)->GetTransform().IsChildOf(&root.GetTransform())) {
            (*it)->_scene = _keep.get();
            // Only ownership moves; the object keeps its address, so pointers to it stay valid.
            _keep->_objects.push_back(std::move(*it));
            it = src.erase(it);
            MarkChanged();
        } else {
            ++it;
        }
    }
}

Scene* SceneManager::Build(const std::string& name) {
    auto b = _builders.find(name);
    if (b == _builders.end()) {
        Log::Error("Scene \"{}\" is not registered", name);
        return nullptr;
    }
    _scenes.push_back(std::make_unique<Scene>(_runtime, name, _nextHandle++));
    MarkChanged();
    // A plain pointer to the scene survives the vector growing if the builder loads another scene.
    Scene* scene = _scenes.back().get();
    if (!_active) _active = scene;
    // The scene is already listed, and active if none was, so the builder can find it by name;
    // IsLoaded stays false until the builder returns.
    b->second(*scene);
    scene->_loaded = true;
    return scene;
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return;
    for (GameObject* root : scene->RootObjects()) _runtime.Destroy(*root);
    // Objects parented across scenes may remain; they go with their scene.
    while (!scene->_objects.empty()) _runtime.Destroy(*scene->_objects.back());
    scene->_loaded = false;
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    MarkChanged();
    // The longest loaded of the remaining scenes takes over, or none if the list is empty.
    if (_active == scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

void SceneManager::ProcessPending() {
    // Operations queued while these run wait for the next frame.
    size_t n = _pending.size();
    // The empty check covers a callback that calls UnloadAll and so clears the queue midway.
    for (size_t i = 0; i < n && !_pending.empty(); ++i) {
        Pending p = std::move(_pending.front());
        _pending.pop_front();
        if (p.Load) {
            Scene* s = Build(p.Name);
            p.Op->Complete(s != nullptr);
        } else {
            Scene* target = nullptr;
            for (auto& s : _scenes)
                if (s->Handle() == p.Handle) target = s.get();
            if (target) Unload(target);
            // If the same scene was queued for unloading twice, the second request finds no
            // matching handle and completes as failed.
            p.Op->Complete(target != nullptr);
        }
    }
}

// Scenes go newest first and the kept objects last, so those still exist while the scenes' objects
// run OnDestroy.
void SceneManager::UnloadAll() {
    _pending.clear();
    while (!_scenes.empty()) Unload(_scenes.back().get());
    while (!_keep->_objects.empty()) _runtime.Destroy(*_keep->_objects.back());
}

}  // namespace Engine
