/*
 * Owns the engine's systems, drives one frame of them in Step, and manages the life of objects and
 * components. Components enter the update and start lists when enabled, and Step walks those lists
 * in a fixed order. Removal during a frame only blanks list entries and moves destroyed things to
 * a graveyard, so loops and pointers in use stay valid until the frame's end.
 */
#include "engine/Runtime.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioSystem.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Runtime::Runtime()
    : _assets(*this),
      _scenes(std::make_unique<SceneManager>(*this)),
      _pool(*this),
      _routines(_time),
      _app(std::make_unique<Application>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _audio(std::make_unique<AudioSystem>()),
      _render(std::make_unique<RenderSystem>()),
      _tweens(std::make_unique<TweenManager>()),
      _nav(std::make_unique<NavWorld>()),
      _input(std::make_unique<Engine::Input>(*this)) {
    _update.reserve(256);
    _lateUpdate.reserve(64);
    _startQueue.reserve(64);
    _startRunning.reserve(64);
}

// Scenes are unloaded first, while the services their components may use still exist.
Runtime::~Runtime() {
    Shutdown();
    // Newest first: a later service may lean on an earlier one.
    while (!_services.empty()) _services.pop_back();
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Set before the unloading, so a nested call returns at once, and Step does nothing from here
    // on.
    _shutDown = true;
    _scenes->UnloadAll();
    _graveyard.clear();
    _componentGraveyard.clear();
    _assets.DisableAll();
}

void Runtime::SetDataFolder(const std::filesystem::path& folder) {
    // The preferences were built on the old file store, so they must go before it is replaced.
    _prefs.reset();
    _files = std::make_unique<FileStore>(folder);
    _files->RemoveLeftoverTemporaries();
    _prefs = std::make_unique<PreferenceStore>(*_files, PreferencesFileName);
    _prefs->Load();
}

FileStore& Runtime::Files() {
    if (!_files) throw std::logic_error("the data folder is not set");
    return *_files;
}

PreferenceStore& Runtime::Preferences() {
    if (!_prefs) throw std::logic_error("the data folder is not set");
    return *_prefs;
}

GameObject& Runtime::CreateObject(std::string name, Scene* scene, Transform* parent) {
    // The scene is the one given, else the parent's, else the active one, else the scene kept
    // across loads.
    if (!scene) scene = parent ? &parent->GetGameObject().GetScene() : _scenes->ActiveScene();
    if (!scene) scene = &_scenes->KeepAcrossLoadsScene();
    scene->_objects.push_back(std::make_unique<GameObject>(*this, *scene, std::move(name)));
    _scenes->MarkChanged();
    GameObject& obj = *scene->_objects.back();
    if (parent) obj.GetTransform().SetParent(parent, false);
    return obj;
}

// The destroy callbacks run while the object still hangs in its tree; only then does Bury take it
// apart.
void Runtime::Destroy(GameObject& obj) {
    if (obj.IsDestroyed()) return;
    obj.RunDestroy();
    Bury(obj);
}

void Runtime::Bury(GameObject& root) {
    root.GetTransform().SetParent(nullptr, false);
    std::vector<GameObject*> all{&root};
    // The list grows while it is walked, so an index is used where an iterator would be
    // invalidated. The whole subtree is gathered before the loop below cuts the links that lead to
    // it.
    for (size_t i = 0; i < all.size(); ++i)
        for (Transform* child : all[i]->GetTransform().Children()) all.push_back(&child->GetGameObject());
    for (GameObject* o : all) {
        o->GetTransform()._parent = nullptr;
        o->GetTransform()._children.clear();
        if (!o->IsDestroyed()) o->RefreshActiveInTree();  // one a destroy callback hung under it
        auto& list = o->_scene->_objects;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
        if (it != list.end()) {
            // Ownership moves to the graveyard, so the object's memory outlives the callbacks
            // still running in this frame.
            _graveyard.push_back(std::move(*it));
            list.erase(it);
            _scenes->MarkChanged();
        }
    }
}

void Runtime::Destroy(Component& component) {
    if (!component.IsAlive()) return;
    component.RunDestroy();
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        _componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        _scenes->MarkChanged();
    }
}

// A component joins the update list before its Start has run; Step passes over it until _started
// is set.
void Runtime::RegisterEnabled(Component& c) {
    if (c._usesUpdate) _update.push_back(&c);
    if (c._usesLateUpdate) _lateUpdate.push_back(&c);
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _startQueue.push_back(&c);
    }
}

// Blanks the entries instead of erasing them, since a loop in Step may be walking this list by
// index.
void Runtime::RemoveFrom(std::vector<Component*>& list, Component* c) {
    for (auto& p : list)
        if (p == c) p = nullptr;
}

void Runtime::Compact(std::vector<Component*>& list) { std::erase(list, nullptr); }

void Runtime::UnregisterEnabled(Component& c) {
    if (c._usesUpdate) {
        RemoveFrom(_update, &c);
        _updateDirty = true;
    }
    if (c._usesLateUpdate) {
        RemoveFrom(_lateUpdate, &c);
        _lateDirty = true;
    }
}

// Adds without looking for an existing entry, so call it only on a change: passing true twice
// would update the component twice a frame.
void Runtime::SetUpdating(Component& c, bool updates) {
    if (updates) {
        _update.push_back(&c);
    } else {
        RemoveFrom(_update, &c);
        _updateDirty = true;
    }
}

// Covers both the waiting queue and the round in progress, so StartPending never reaches a
// component that has been forgotten.
void Runtime::ForgetStart(Component& c) {
    RemoveFrom(_startQueue, &c);
    RemoveFrom(_startRunning, &c);
}

void Runtime::StartPending() {
    // Not from inside a Start: that round is still running.
    if (_startQueue.empty() || !_startRunning.empty()) return;
    // After the swap, components enabled from within a Start collect in the other list and wait
    // for the next round.
    _startRunning.swap(_startQueue);
    for (size_t i = 0; i < _startRunning.size(); ++i) {
        Component* c = _startRunning[i];
        if (!c) continue;
        // Cleared even if the component is inactive by now, so that enabling it later can queue it
        // again.
        c->_startQueued = false;
        if (c->IsActiveAndEnabled()) c->RunStart();
    }
    _startRunning.clear();
}

void Runtime::Step(double unscaledDelta) {
    if (_shutDown) return;
    _input->Sample();

    _time.Advance(unscaledDelta);
    _clock.Tick(unscaledDelta);
    _scheduler.SetClock(_time.GameTime, _time.RealTime, _time.FrameCount);

    // Scene changes and timers come before StartPending, so what they create can get its Start
    // ahead of the first Update in the same frame.
    _scenes->ProcessPending();
    _scheduler.RunDueTimers();

    StartPending();

    // The count is fixed up front, so components added by an Update wait for the next frame.
    // Indexing also survives the vector growing under the loop.
    for (size_t i = 0, n = _update.size(); i < n; ++i) {
        Component* c = _update[i];
        // IsActiveAndEnabled spelled out: this loop is the hottest of a headless frame.
        if (c && c->_started && !c->_destroyed && c->_enabled && c->_gameObject->IsActiveInHierarchy()) c->Update();
    }
    // Blank entries are dropped only once the loop is over; erasing them earlier would shift the
    // components still to come.
    if (_updateDirty) {
        Compact(_update);
        _updateDirty = false;
    }
    _nav->Step(float(_time.DeltaTime));  // agents move after the components steered them

    _routines.Step();
    _tweens->Step(_time.DeltaTime, _time.UnscaledDeltaTime);

    for (size_t i = 0, n = _lateUpdate.size(); i < n; ++i) {
        Component* c = _lateUpdate[i];
        if (c && c->_started && !c->_destroyed && c->_enabled && c->_gameObject->IsActiveInHierarchy()) c->LateUpdate();
    }
    if (_lateDirty) {
        Compact(_lateUpdate);
        _lateDirty = false;
    }

    _audio->Step(unscaledDelta);
    _scheduler.RunEndOfFrame();
    // Emptied last, after the end-of-frame work, which may still hold pointers to things destroyed
    // in this frame.
    _graveyard.clear();
    _componentGraveyard.clear();
}

}  // namespace Engine
