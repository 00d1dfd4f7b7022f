#pragma once
#include "engine/core/Math.h"

#include <string>

namespace Engine::Fsm {

enum class VariableKind { Float, Object, Vector };

const char* ToString(VariableKind kind);

// A variable a graph declares, with its starting value (objects start empty).
struct VariableDeclaration {
    std::string Name;
    VariableKind Kind = VariableKind::Float;
    float FloatValue = 0;
    Vector3 VectorValue{0, 0, 0};
};

}  // namespace Engine::Fsm
