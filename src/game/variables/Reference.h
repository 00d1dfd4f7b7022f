#pragma once
#include "engine/reactive/Observable.h"
#include "game/variables/Variable.h"

#include <utility>

namespace Korvel::Variables {

// A field that is either a fixed constant or a variable of the same type. A plain record
// embedded in components and assets; the typed subclasses add the variable field.
template <typename T>
class Reference {
public:
    bool UseConstant = true;
    T ConstantValue{};

    Reference() = default;
    explicit Reference(T value) : ConstantValue(std::move(value)) {}
    virtual ~Reference() = default;
    Reference(const Reference&) = default;
    Reference& operator=(const Reference&) = default;

    // The variable used when UseConstant is false.
    virtual Variable<T>* GetVariable() const = 0;

    // True when the reference points nowhere: no constant and no variable.
    bool IsMissing() const { return !UseConstant && GetVariable() == nullptr; }

    // The constant, the variable's value, or the zero value when the variable is missing.
    T Value() const { return UseConstant ? ConstantValue : ValueOf(GetVariable()); }
    operator T() const { return Value(); }

    // A constant is delivered once and the stream completes; a variable delivers its value
    // at once and every change. A missing variable delivers nothing.
    Engine::Rx::Observable<T> AsObservable() const {
        if (UseConstant) return Engine::Rx::Return(ConstantValue);
        if (auto* v = GetVariable()) return v->AsObservable();
        return Engine::Rx::Observable<T>();
    }
    virtual Engine::Rx::Disposable Subscribe(Engine::Rx::Observer<T> observer) const {
        return AsObservable().Subscribe(std::move(observer));
    }
    Engine::Rx::Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(Engine::Rx::Observer<T>{std::move(onNext), nullptr});
    }
};

}  // namespace Korvel::Variables
