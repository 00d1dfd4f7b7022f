#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A piece of work that finishes in a later frame (scene loads and unloads).
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    bool Succeeded() const { return _succeeded; }
    void OnCompleted(std::function<void()> callback) {
        if (_done)
            callback();
        else
            _callbacks.push_back(std::move(callback));
    }
    void Complete(bool succeeded = true) {
        if (_done) return;
        _done = true;
        _succeeded = succeeded;
        auto callbacks = std::move(_callbacks);
        for (auto& c : callbacks) c();
    }

private:
    bool _done = false;
    bool _succeeded = false;
    std::vector<std::function<void()>> _callbacks;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Engine
