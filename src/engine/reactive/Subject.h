#pragma once
#include "engine/reactive/Observable.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine::Rx {

namespace Detail {
// Observers of a hot stream. Emission runs in subscription order and allocates nothing;
// subscribing or disposing during an emission is safe (new observers miss the running item).
template <typename T>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T>> {
public:
    // Adds the observer, then hands it `first` if given. Adding first means an observer
    // that answers that value by emitting again also receives its own answer.
    Disposable Add(Observer<T> observer, const T* first = nullptr) {
        auto slot = std::make_unique<Slot>();
        slot->Id = _nextId++;
        slot->Obs = std::move(observer);
        uint64_t id = slot->Id;
        Slot* added = slot.get();
        _slots.push_back(std::move(slot));
        std::weak_ptr<SubjectCore> weak = this->shared_from_this();
        Disposable handle([weak, id] {
            if (auto core = weak.lock()) core->Remove(id);
        });
        if (first) {
            auto keep = this->shared_from_this();
            ++_depth;  // the slot must not be compacted away while it runs
            added->Obs.Next(*first);
            Leave();
        }
        return handle;
    }

    void Next(const T& value) {
        auto keep = this->shared_from_this();
        ++_depth;
        const size_t n = _slots.size();
        for (size_t i = 0; i < n; ++i) {
            Slot* s = _slots[i].get();
            if (s->Alive) s->Obs.Next(value);
        }
        Leave();
    }

    void Complete() {
        if (_completed) return;
        _completed = true;
        auto keep = this->shared_from_this();
        ++_depth;
        const size_t n = _slots.size();
        for (size_t i = 0; i < n; ++i) {
            Slot* s = _slots[i].get();
            if (s->Alive) {
                s->Alive = false;
                s->Obs.Completed();
            }
        }
        _dirty = true;
        Leave();
    }

    bool IsCompleted() const { return _completed; }
    size_t ObserverCount() const {
        size_t n = 0;
        for (auto& s : _slots) n += s->Alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        uint64_t Id = 0;
        Observer<T> Obs;
        bool Alive = true;
    };

    void Remove(uint64_t id) {
        for (auto& s : _slots)
            if (s->Id == id) {
                s->Alive = false;
                _dirty = true;
                break;
            }
        if (_depth == 0 && _dirty) Compact();
    }
    void Leave() {
        if (--_depth == 0 && _dirty) Compact();
    }
    void Compact() {
        _dirty = false;
        size_t w = 0;
        for (size_t r = 0; r < _slots.size(); ++r)
            if (_slots[r]->Alive) _slots[w++] = std::move(_slots[r]);
        _slots.resize(w);
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    uint64_t _nextId = 1;
    int _depth = 0;
    bool _dirty = false;
    bool _completed = false;
};
}  // namespace Detail

// A plain hot stream with no memory.
template <typename T>
class Subject {
public:
    Subject() : _core(std::make_shared<Detail::SubjectCore<T>>()) {}

    void OnNext(const T& value) const {
        if (!_core->IsCompleted()) _core->Next(value);
    }
    void OnCompleted() const { _core->Complete(); }

    Disposable Subscribe(Observer<T> o) const {
        if (_core->IsCompleted()) {
            o.Completed();
            return Disposable([] {});
        }
        return _core->Add(std::move(o));
    }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return Subscribe(Observer<T>{std::move(onNext)}); }

    Observable<T> AsObservable() const {
        auto core = _core;
        return Observable<T>([core](Observer<T> o) {
            if (core->IsCompleted()) {
                o.Completed();
                return Disposable([] {});
            }
            return core->Add(std::move(o));
        });
    }
    bool HasObservers() const { return _core->ObserverCount() > 0; }
    size_t ObserverCount() const { return _core->ObserverCount(); }

private:
    std::shared_ptr<Detail::SubjectCore<T>> _core;
};

// Remembers its latest value and hands it to each new subscriber at once.
template <typename T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial = T{})
        : _state(std::make_shared<State>()) {
        _state->Value = std::move(initial);
    }

    const T& Value() const { return _state->Value; }
    void OnNext(const T& value) const {
        if (_state->Core->IsCompleted()) return;
        // An observer may destroy this subject; the state must outlive the emission.
        // Observers get the stored value: after a nested OnNext the rest see the newest.
        auto keep = _state;
        keep->Value = value;
        keep->Core->Next(keep->Value);
    }
    void OnCompleted() const { _state->Core->Complete(); }

    Disposable Subscribe(Observer<T> o) const { return SubscribeState(_state, std::move(o)); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return Subscribe(Observer<T>{std::move(onNext)}); }
    Observable<T> AsObservable() const {
        auto state = _state;
        return Observable<T>([state](Observer<T> o) { return SubscribeState(state, std::move(o)); });
    }
    size_t ObserverCount() const { return _state->Core->ObserverCount(); }

private:
    struct State {
        T Value{};
        std::shared_ptr<Detail::SubjectCore<T>> Core = std::make_shared<Detail::SubjectCore<T>>();
    };
    static Disposable SubscribeState(std::shared_ptr<State> state, Observer<T> o) {  // held: see OnNext
        if (state->Core->IsCompleted()) {
            o.Completed();
            return Disposable([] {});
        }
        return state->Core->Add(std::move(o), &state->Value);
    }
    std::shared_ptr<State> _state;
};

// Replays its last value, if it has one, to each new subscriber.
template <typename T>
class ReplaySubject {
public:
    ReplaySubject() : _state(std::make_shared<State>()) {}

    void OnNext(const T& value) const {
        if (_state->Core->IsCompleted()) return;
        auto keep = _state;  // see BehaviorSubject::OnNext
        keep->Last = value;
        keep->Core->Next(*keep->Last);
    }
    void OnCompleted() const { _state->Core->Complete(); }
    bool HasValue() const { return _state->Last.has_value(); }

    Disposable Subscribe(Observer<T> o) const { return SubscribeState(_state, std::move(o)); }
    Disposable Subscribe(std::function<void(const T&)> onNext) const { return Subscribe(Observer<T>{std::move(onNext)}); }
    Observable<T> AsObservable() const {
        auto state = _state;
        return Observable<T>([state](Observer<T> o) { return SubscribeState(state, std::move(o)); });
    }
    size_t ObserverCount() const { return _state->Core->ObserverCount(); }

private:
    struct State {
        std::optional<T> Last;
        std::shared_ptr<Detail::SubjectCore<T>> Core = std::make_shared<Detail::SubjectCore<T>>();
    };
    static Disposable SubscribeState(std::shared_ptr<State> state, Observer<T> o) {  // held: see OnNext
        if (state->Core->IsCompleted()) {
            if (state->Last) o.Next(*state->Last);
            o.Completed();
            return Disposable([] {});
        }
        return state->Core->Add(std::move(o), state->Last ? &*state->Last : nullptr);
    }
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Rx
