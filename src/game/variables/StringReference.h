/*
 * Lets a field hold either its own string or a link to a StringVariable, chosen by UseConstant.
 */
#pragma once
#include "game/variables/StringVariable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class StringReference : public Reference<std::string> {
public:
    // Not owned: the variable must outlive its use here. Null while UseConstant is false makes
    // IsMissing() true.
    StringVariable* VariableReference = nullptr;

    StringReference() = default;
    explicit StringReference(std::string value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit StringReference(StringVariable& variable) : VariableReference(&variable) { UseConstant = false; }

    StringVariable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
