#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Rx {

class CompositeDisposable;

// A subscription handle. Copies share one state; Dispose runs the action once.
// Dropping a handle does not end the subscription (tie it to a bag or an object).
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);

    void Dispose();
    bool IsDisposed() const;
    explicit operator bool() const { return _state != nullptr; }

    // Keeps the subscription in the bag; it ends when the bag is cleared or destroyed.
    Disposable& AddTo(CompositeDisposable& bag);

private:
    struct State {
        std::function<void()> Action;
        bool Disposed = false;
    };
    std::shared_ptr<State> _state;
};

// A bag of subscriptions. Clear() ends them and keeps the bag usable; Dispose()
// ends them and disposes anything added later at once. Destruction disposes.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(Disposable d);
    void Clear();
    void Dispose();
    bool IsDisposed() const { return _disposed; }
    size_t Count() const { return _items.size(); }

private:
    std::vector<Disposable> _items;
    bool _disposed = false;
};

}  // namespace Engine::Rx
