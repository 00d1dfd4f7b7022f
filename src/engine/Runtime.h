#pragma once
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/reactive/MessageBus.h"
#include "engine/reactive/Scheduler.h"
#include "engine/render/Screen.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Application;
class FileStore;
class PreferenceStore;
class PhysicsWorld;
class AudioSystem;
class RenderSystem;
class TweenManager;
class NavWorld;
class Input;

// One world: clocks, scheduler, scenes, objects, pools, routines, message bus and
// assets. The frame loop is Step(). There is no current runtime: a component reaches its
// own through GetRuntime(), other code is handed one, so several can run in one process.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    WallClock& Clock() { return _clock; }
    Random& GetRandom() { return _random; }
    Rx::Scheduler& GetScheduler() { return _scheduler; }
    Rx::MessageBus& Bus() { return _bus; }
    AssetRegistry& Assets() { return _assets; }
    SceneManager& Scenes() { return *_scenes; }
    ObjectPool& Pool() { return _pool; }
    RoutineScheduler& Routines() { return _routines; }
    Application& App() { return *_app; }
    PhysicsWorld& Physics() { return *_physics; }
    AudioSystem& Audio() { return *_audio; }
    RenderSystem& Render() { return *_render; }
    TweenManager& Tweens() { return *_tweens; }
    NavWorld& Navigation() { return *_nav; }
    // The size of the window or the headless frame this world is shown in.
    Engine::Screen& GetScreen() { return _screen; }
    const Engine::Screen& GetScreen() const { return _screen; }
    // Touches, mouse and keys of this frame, sampled at step 1 from what the front end queued.
    Engine::Input& Input() { return *_input; }
    // Whether anyone sees the frames (not in a headless run): motion only for the eye, such as
    // a spinning glow or a walker's swinging limbs, may rest while nobody looks.
    bool Presenting() const { return _presenting; }
    void SetPresenting(bool presenting) { _presenting = presenting; }

    // The persistent data folder; set once before the game starts.
    void SetDataFolder(const std::filesystem::path& folder);
    bool HasDataFolder() const { return _files != nullptr; }
    FileStore& Files();
    PreferenceStore& Preferences();
    static constexpr const char* PreferencesFileName = "preferences.prefs";

    // A new object in the given scene, or the active scene (or the keep-across-loads one).
    GameObject& CreateObject(std::string name, Scene* scene = nullptr, Transform* parent = nullptr);
    void Destroy(GameObject& obj);
    void Destroy(Component& component);

    // One frame of `unscaledDelta` seconds, in the engine's frame order.
    void Step(double unscaledDelta);
    // Runs Start on the components made since the last frame's starts, as the next frame
    // would. Whatever presses the interface between frames (the console) calls it first, so
    // a window opened just now has its buttons wired when they are pressed.
    void StartPending();

    // Tear down: unload every scene, disable every asset.
    void Shutdown();

    // A service of this world the engine does not know (the game's window manager, its
    // remote services): one of each type, made on first use from this runtime (or by
    // default when T takes none) and dropped, newest first, when the runtime goes.
    template <typename T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Runtime&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T& ref = *made;
        _services.push_back({&ServiceKey<T>, std::move(made)});
        return ref;
    }
    // Null until made.
    template <typename T>
    T* FindService() const {
        for (const auto& s : _services)
            if (s.Key == &ServiceKey<T>) return static_cast<T*>(s.Object.get());
        return nullptr;
    }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    void RegisterEnabled(Component& c);
    void UnregisterEnabled(Component& c);
    void SetUpdating(Component& c, bool updates);  // an enabled component turning Update on or off
    void ForgetStart(Component& c);
    void Bury(GameObject& obj);
    static void RemoveFrom(std::vector<Component*>& list, Component* c);
    static void Compact(std::vector<Component*>& list);

    template <typename T>
    static constexpr char ServiceKey = 0;  // its address tells the types apart
    struct ServiceEntry {
        const void* Key;
        std::shared_ptr<void> Object;
    };

    Time _time;
    WallClock _clock;
    Random _random;
    Rx::Scheduler _scheduler;
    Rx::MessageBus _bus;
    AssetRegistry _assets;
    std::unique_ptr<SceneManager> _scenes;
    ObjectPool _pool;
    RoutineScheduler _routines;
    std::unique_ptr<Application> _app;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<NavWorld> _nav;
    std::unique_ptr<Engine::Input> _input;
    bool _presenting = true;
    Engine::Screen _screen;
    std::unique_ptr<FileStore> _files;
    std::unique_ptr<PreferenceStore> _prefs;

    std::vector<Component*> _startQueue, _startRunning;
    std::vector<Component*> _update, _lateUpdate;
    bool _updateDirty = false, _lateDirty = false;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    bool _shutDown = false;
    std::vector<ServiceEntry> _services;
};

}  // namespace Engine
