/*
 * Lets a bool come from a constant or from a BoolVariable. The variable constructor clears
 * UseConstant, and GetVariable hands the base the pointer.
 */
#pragma once
#include "game/variables/BoolVariable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class BoolReference : public Reference<bool> {
public:
    // Not owned, so the variable must outlive this reference.
    BoolVariable* VariableReference = nullptr;

    BoolReference() = default;
    explicit BoolReference(bool value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit BoolReference(BoolVariable& variable) : VariableReference(&variable) { UseConstant = false; }

    BoolVariable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
