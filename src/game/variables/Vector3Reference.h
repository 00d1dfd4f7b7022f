/*
 * Holds a Vector3 either as a constant or by following a Vector3Variable.
 */
#pragma once
#include "game/variables/Vector3Variable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class Vector3Reference : public Reference<Engine::Vector3> {
public:
    // Not owned. It stays null after the default and the value constructor, and GetVariable then
    // returns null.
    Vector3Variable* VariableReference = nullptr;

    Vector3Reference() = default;
    explicit Vector3Reference(Engine::Vector3 value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit Vector3Reference(Vector3Variable& variable) : VariableReference(&variable) { UseConstant = false; }

    Vector3Variable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
