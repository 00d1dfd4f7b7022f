#pragma once
#include "engine/reactive/Disposable.h"
#include "engine/scene/DataAsset.h"
#include "game/variables/BoolReference.h"
#include "game/variables/BoolVariable.h"

namespace Korvel::Variables::Operations {

// Keeps a bool variable equal to And / Or / Xor of two bool inputs while enabled.
class BoolLogicOperation : public Engine::DataAsset {
public:
    enum class Operation { And = 0, Or = 1, Xor = 2 };

    void SetLeft(BoolReference left) { _left = std::move(left); }
    void SetRight(BoolReference right) { _right = std::move(right); }
    void SetResult(BoolVariable* result) { _result = result; }
    void SetOperation(Operation operation) { _operation = operation; }

    static bool Apply(Operation operation, bool left, bool right);

protected:
    // Subscribes to both inputs; each delivers its value at once, so the result is
    // computed right away.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Compare();

    BoolReference _left;
    BoolReference _right;
    BoolVariable* _result = nullptr;
    Operation _operation = Operation::And;
    Engine::Rx::CompositeDisposable _disposables;
};

}  // namespace Korvel::Variables::Operations
