#pragma once
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/scene/DataAsset.h"

#include <functional>
#include <utility>

namespace Variables::Source::Commands {

// `Command<T>` forwards values of T to whoever subscribed; `Command<>` carries no value.
template <typename T = void>
class Command : public Engine::DataAsset {
public:
    // Pushes the value to every current subscriber; nothing is remembered.
    bool Execute(const T& value) {
        _subject.OnNext(value);
        return true;
    }

    Engine::Rx::Disposable Subscribe(Engine::Rx::Observer<T> observer) const {
        return _subject.Subscribe(std::move(observer));
    }
    Engine::Rx::Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Engine::Rx::Observer<T>{std::move(onNext), nullptr});
    }
    Engine::Rx::Observable<T> AsObservable() const { return _subject.AsObservable(); }

private:
    Engine::Rx::Subject<T> _subject;
};

// A command without a value: its stream carries the unit item.
template <>
class Command<void> : public Command<Engine::Rx::Unit> {
public:
    using Command<Engine::Rx::Unit>::Execute;
    bool Execute();
};

}  // namespace Variables::Source::Commands
