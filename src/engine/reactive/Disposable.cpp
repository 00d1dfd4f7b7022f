#include "engine/reactive/Disposable.h"

namespace Engine::Rx {

Disposable::Disposable(std::function<void()> onDispose)
    : _state(std::make_shared<State>(State{std::move(onDispose), false})) {}

void Disposable::Dispose() {
    if (!_state || _state->Disposed) return;
    _state->Disposed = true;
    // Keep the state alive while the action runs: it may drop the last other copy.
    auto keep = _state;
    auto action = std::move(keep->Action);
    keep->Action = nullptr;
    if (action) action();
}

bool Disposable::IsDisposed() const { return !_state || _state->Disposed; }

Disposable& Disposable::AddTo(CompositeDisposable& bag) {
    bag.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Disposable d) {
    if (_disposed) {
        d.Dispose();
        return;
    }
    _items.push_back(std::move(d));
}

void CompositeDisposable::Clear() {
    // Disposing may add to or clear this bag again; work on a moved-out list.
    std::vector<Disposable> items;
    items.swap(_items);
    for (auto& d : items) d.Dispose();
}

void CompositeDisposable::Dispose() {
    _disposed = true;
    Clear();
}

}  // namespace Engine::Rx
