/*
 * Lets a float come from a constant or from a FloatVariable. The variable constructor clears
 * UseConstant, and GetVariable hands the base the pointer.
 */
#pragma once
#include "game/variables/FloatVariable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class FloatReference : public Reference<float> {
public:
    // Not owned, so the variable must outlive this reference.
    FloatVariable* VariableReference = nullptr;

    FloatReference() = default;
    explicit FloatReference(float value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit FloatReference(FloatVariable& variable) : VariableReference(&variable) { UseConstant = false; }

    FloatVariable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
