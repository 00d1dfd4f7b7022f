/*
 * Lets a 32-bit integer come from a constant or a FloatVariable's integer counterpart. The
 * variable constructor clears UseConstant, and GetVariable hands the base the pointer.
 */
#pragma once
#include "game/variables/IntVariable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class IntReference : public Reference<int32_t> {
public:
    // Not owned, so the variable must outlive this reference.
    IntVariable* VariableReference = nullptr;

    IntReference() = default;
    explicit IntReference(int32_t value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit IntReference(IntVariable& variable) : VariableReference(&variable) { UseConstant = false; }

    IntVariable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
