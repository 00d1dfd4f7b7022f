#pragma once
#include "engine/reactive/Subject.h"

namespace Engine::Rx {

template <typename T>
class ReadOnlyReactiveProperty;

// A value that publishes each change (equal values are not published again).
// Subscribing delivers the current value at once.
template <typename T>
class ReactiveProperty {
public:
    explicit ReactiveProperty(T initial = T{}) : _subject(std::move(initial)) {}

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

// A read-only view of a property; it stays valid only while the property lives.
template <typename T>
class ReadOnlyReactiveProperty {
public:
    ReadOnlyReactiveProperty() = default;
    explicit ReadOnlyReactiveProperty(const ReactiveProperty<T>& p) : _p(&p) {}
    const T& Value() const { return _p->Value(); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return _p->Subscribe(std::move(onNext)); }
    Observable<T> AsObservable() const { return _p->AsObservable(); }

private:
    const ReactiveProperty<T>* _p = nullptr;
};

template <typename T>
ReadOnlyReactiveProperty<T> ReactiveProperty<T>::AsReadOnly() const {
    return ReadOnlyReactiveProperty<T>(*this);
}

}  // namespace Engine::Rx
