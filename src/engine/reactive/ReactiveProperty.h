#pragma once
#include "engine/reactive/Subject.h"

namespace Engine::Rx {

template <typename T>
class ReadOnlyReactiveProperty;

// A value that publishes each change (equal values are not published again).
// Subscribing delivers the current value at once. A copy is a new property holding the
// same value, with no subscribers; assigning sets the value (and publishes a change).
template <typename T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = T{}) : _subject(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty& other) : _subject(other.Value()) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        if (this != &other) SetValue(other.Value());
        return *this;
    }

    const T& Value() const { return _subject.Value(); }
    void SetValue(const T& value) {
        if (_subject.Value() == value) return;
        _subject.OnNext(value);
    }
    void SetValueAndForceNotify(const T& value) { _subject.OnNext(value); }

    Disposable Subscribe(std::function<void(const T&)> onNext) const { return _subject.Subscribe(std::move(onNext)); }
    Disposable Subscribe(Observer<T> o) const { return _subject.Subscribe(std::move(o)); }
    Observable<T> AsObservable() const { return _subject.AsObservable(); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const;

private:
    friend class ReadOnlyReactiveProperty<T>;
    BehaviorSubject<T> _subject;
};

// A read-only view of a property. It shares the property's state, so it stays usable after
// the property is gone (holding the last value, publishing nothing more).
template <typename T>
class ReadOnlyReactiveProperty {
public:
    ReadOnlyReactiveProperty() = default;
    explicit ReadOnlyReactiveProperty(const ReactiveProperty<T>& p) : _subject(p._subject) {}
    const T& Value() const { return _subject.Value(); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return _subject.Subscribe(std::move(onNext)); }
    Disposable Subscribe(Observer<T> o) const { return _subject.Subscribe(std::move(o)); }
    Observable<T> AsObservable() const { return _subject.AsObservable(); }

private:
    BehaviorSubject<T> _subject;
};

template <typename T>
ReadOnlyReactiveProperty<T> ReactiveProperty<T>::AsReadOnly() const {
    return ReadOnlyReactiveProperty<T>(*this);
}

}  // namespace Engine::Rx
