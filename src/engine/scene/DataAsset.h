#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

class Runtime;

// Shared state that lives for the whole run, outside every scene. Content fills an
// asset's fields; the registry then enables every asset once, in creation order.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& Name() const { return _name; }
    bool IsEnabled() const { return _enabled; }
    // The runtime whose registry holds the asset; a registry of its own (tests) has none,
    // and then this throws std::logic_error.
    bool HasRuntime() const { return _runtime != nullptr; }
    Runtime& GetRuntime() const {
        if (!_runtime) throw std::logic_error("the asset \"" + _name + "\" belongs to no runtime");
        return *_runtime;
    }

    void Enable() {
        if (_enabled) return;
        _enabled = true;
        OnEnable();
    }
    void Disable() {
        if (!_enabled) return;
        _enabled = false;
        OnDisable();
    }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetRegistry;
    std::string _name;
    Runtime* _runtime = nullptr;
    bool _enabled = false;
};

// Owns every data asset of a run, by unique name. Creating a second asset under a taken
// name is refused: replacing it would leave pointers to a deleted asset.
class AssetRegistry {
public:
    AssetRegistry() = default;
    // The registry of a runtime: its assets reach it through GetRuntime().
    explicit AssetRegistry(Runtime& owner) : _owner(&owner) {}
    // The runtime whose registry this is, or null.
    Runtime* Owner() const { return _owner; }
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    template <typename T, typename... Args>
    T& Create(const std::string& name, Args&&... args) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        if (_byName.count(name)) throw std::invalid_argument("an asset named \"" + name + "\" exists already");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *asset;
        ref._name = name;
        ref._runtime = _owner;
        _byName[name] = asset.get();
        _assets.push_back(std::move(asset));
        return ref;
    }

    DataAsset* Find(const std::string& name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second;
    }
    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Find(name));
    }
    template <typename T>
    T* FindFirst() const {
        for (auto& a : _assets)
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (auto& a : _assets)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }

    // Enables every asset not enabled yet, in creation order.
    void EnableAll() {
        for (size_t i = 0; i < _assets.size(); ++i) _assets[i]->Enable();
    }
    void DisableAll() {
        for (auto it = _assets.rbegin(); it != _assets.rend(); ++it) (*it)->Disable();
    }
    size_t Count() const { return _assets.size(); }
    const std::vector<std::unique_ptr<DataAsset>>& All() const { return _assets; }

private:
    Runtime* _owner = nullptr;
    std::vector<std::unique_ptr<DataAsset>> _assets;
    std::unordered_map<std::string, DataAsset*> _byName;
};

}  // namespace Engine
