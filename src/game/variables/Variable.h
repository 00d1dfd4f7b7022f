#pragma once
#include "engine/core/Log.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/reactive/Subject.h"
#include "game/variables/PersistableDataAsset.h"
#include "game/variables/VariablesUpdatedHandler.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvel::Variables {

// Messages of the remote settings start with this tag.
inline constexpr const char* RemoteConfigTag = "<color=#ffa500ff>Remote Config</color> - ";

// `Variable<>` is the untyped variable the save store sees; `Variable<T>` holds a value of T.
template <typename T = void>
class Variable;

template <>
class Variable<void> : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    // Every variable starts with a key of its own, the decimal text of its instance number;
    // content replaces it with a readable one.
    Variable();

    std::string GetKey() final { return _persistenceKey; }
    void WriteKey(std::string& out) final { out.assign(_persistenceKey); }
    void SetPersistenceKey(std::string key) { _persistenceKey = std::move(key); }

    // Follows the remote configuration value, where the type supports it.
    virtual void SyncValue() {}
    void ForceSync() { SyncValue(); }

protected:
    // The remote value to apply, or nothing when the services are not up yet (logged) or
    // the value is empty.
    std::optional<Engine::RemoteConfigValue> FetchRemoteValue(const std::string& remoteId) const;
    [[noreturn]] static void ThrowNotPersistable(std::string_view typeName);

    // Helpers of the text forms.
    static std::string_view TrimWhiteSpace(std::string_view text);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // The text for an error message: quoted, cut when long, control bytes escaped.
    static std::string QuoteForMessage(std::string_view text);

    std::string _persistenceKey;
};

namespace Detail {
template <typename T>
bool ValuesEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));  // NaN equals NaN, as for the stored value
    else
        return a == b;
}
}  // namespace Detail

// A data asset holding one observable value of T with a default, a save key and an
// optional remote override.
template <typename T>
class Variable : public Variable<void> {
public:
    using ValueType = T;

    bool RemoteSettingsVariable = false;
    std::string RemoteSettingsId;
    std::string DeveloperDescription;
    T DefaultValue{};

    ~Variable() override {
        if (_syncHandler) VariablesUpdatedHandler::RemoveUpdated(_syncHandler);
    }

    const T& CurrentValue() const { return _currentValue; }
    // Game code may not set a remote-settings variable; it is logged and set anyway.
    void SetCurrentValue(const T& value) {
        if (RemoteSettingsVariable) Engine::Log::Error("Trying to set value for remote settings variable");
        HandleValueChange(value, false);
    }
    // Publishes even when the value is unchanged.
    void ForceSetValue(const T& value) { HandleValueChange(value, true); }
    void SetValue(const Variable<T>& other) { SetCurrentValue(other.CurrentValue()); }

    // Delivers the current value at once, then every change.
    Engine::Rx::Observable<T> AsObservable() const { return Publisher().AsObservable(); }
    virtual Engine::Rx::Disposable Subscribe(Engine::Rx::Observer<T> observer) const {
        return Publisher().Subscribe(std::move(observer));
    }
    Engine::Rx::Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Engine::Rx::Observer<T>{std::move(onNext), nullptr});
    }

    void ResetToDefaultValue() override { SetCurrentValue(DefaultValue); }
    virtual bool SupportsRemoteSettings() const { return false; }

protected:
    void OnEnable() override {
        if (!SkipDefaultValueReset) HandleValueChange(DefaultValue, false);
        if (RemoteSettingsVariable) {
            SyncValue();
            // Registered once per asset; it leaves with the asset.
            if (!_syncHandler) _syncHandler = VariablesUpdatedHandler::AddUpdated([this] { SyncValue(); });
        }
    }

    void HandleValueChange(const T& value, bool forced) {
        if (!forced && Detail::ValuesEqual(value, _currentValue)) return;
        _currentValue = value;
        if (_publisher) _publisher->OnNext(_currentValue);
    }

    // The common remote sync: apply the converted remote value, not forced.
    template <typename Convert>
    void SyncFromRemote(Convert convert) {
        if (auto remote = FetchRemoteValue(RemoteSettingsId)) HandleValueChange(convert(*remote), false);
    }

    T _currentValue{};

private:
    const Engine::Rx::BehaviorSubject<T>& Publisher() const {
        if (!_publisher) _publisher.emplace(_currentValue);
        return *_publisher;
    }

    mutable std::optional<Engine::Rx::BehaviorSubject<T>> _publisher;
    VariablesUpdatedHandler::HandlerId _syncHandler = 0;
};

// The value of a variable that may be missing: the type's zero value when it is.
template <typename T>
T ValueOf(const Variable<T>* variable) {
    return variable ? variable->CurrentValue() : T{};
}

}  // namespace Korvel::Variables
