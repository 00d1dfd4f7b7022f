/*
 * Delivers each published message to the subscribers of exactly its static type. Receive creates
 * the subject for a type on first use, while Publish only looks one up, so a message nobody has
 * asked to receive is dropped.
 */
#pragma once
#include "engine/reactive/Subject.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine::Rx {

// Typed messages: the message's type is its key.
class MessageBus {
public:
    template <typename T>
    void Publish(const T& message) {
        auto it = _subjects.find(std::type_index(typeid(T)));
        if (it != _subjects.end()) static_cast<Holder<T>*>(it->second.get())->S.OnNext(message);
    }

    template <typename T>
    Observable<T> Receive() {
        return Get<T>().AsObservable();
    }

    void Clear() { _subjects.clear(); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <typename T>
    struct Holder : HolderBase {
        Subject<T> S;
    };
    template <typename T>
    Subject<T>& Get() {
        auto& slot = _subjects[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Holder<T>>();
        // The slot under typeid(T) is filled only with a Holder<T>, so this cast needs no check.
        return static_cast<Holder<T>*>(slot.get())->S;
    }
    std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> _subjects;
};

}  // namespace Engine::Rx
