/*
 * Holds a Vector2 either as a constant or by following a Vector2Variable.
 */
#pragma once
#include "game/variables/Vector2Variable.h"
#include "game/variables/Reference.h"

namespace Korvel::Variables {

class Vector2Reference : public Reference<Engine::Vector2> {
public:
    // Not owned. It stays null after the default and the value constructor, and GetVariable then
    // returns null.
    Vector2Variable* VariableReference = nullptr;

    Vector2Reference() = default;
    explicit Vector2Reference(Engine::Vector2 value) : Reference(std::move(value)) {}
    // A reference that follows the variable.
    explicit Vector2Reference(Vector2Variable& variable) : VariableReference(&variable) { UseConstant = false; }

    Vector2Variable* GetVariable() const override { return VariableReference; }
};

}  // namespace Korvel::Variables
