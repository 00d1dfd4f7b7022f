/*
 * Derives one bool from two inputs and pushes it into the result variable. OnEnable subscribes
 * Compare to both inputs, and OnDisable ends those subscriptions.
 */
#include "game/variables/BoolLogicOperation.h"

#include "engine/core/Log.h"

namespace Korvel::Variables::Operations {

bool BoolLogicOperation::Apply(Operation operation, bool left, bool right) {
    switch (operation) {
        case Operation::And: return left && right;
        case Operation::Or: return left || right;
        case Operation::Xor: return left != right;
    }
    return false;
}

void BoolLogicOperation::OnEnable() {
    if (_left.IsMissing() || _right.IsMissing()) return;
    if (!_result) {
        Engine::Log::Error("BoolLogicOperation \"{}\" has no result variable", Name());
        return;
    }
    // Old subscriptions go first, so enabling twice does not make Compare run twice per change.
    _disposables.Clear();
    _left.Subscribe([this](const bool&) { Compare(); }).AddTo(_disposables);
    _right.Subscribe([this](const bool&) { Compare(); }).AddTo(_disposables);
}

void BoolLogicOperation::OnDisable() { _disposables.Clear(); }

void BoolLogicOperation::Compare() {
    bool result = Apply(_operation, _left.Value(), _right.Value());
    // Writes only on a difference: with And and left false, right turning true writes nothing.
    if (result != _result->CurrentValue()) _result->SetCurrentValue(result);
}

}  // namespace Korvel::Variables::Operations
