/*
 * Lets a light come from a constant Ref or from a LightVariable. The variable constructor clears
 * UseConstant, and GetVariable hands the base the pointer.
 */
#pragma once
#include "game/variables/LightVariable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class LightReference : public Reference<Engine::Ref<Engine::Light>> {
public:
    // Not owned, so the variable must outlive this reference, whichever light it holds.
    LightVariable* VariableReference = nullptr;

    LightReference() = default;
    explicit LightReference(Engine::Ref<Engine::Light> value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit LightReference(LightVariable& variable) : VariableReference(&variable) { UseConstant = false; }

    LightVariable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
