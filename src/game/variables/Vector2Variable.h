#pragma once
#include "engine/core/Math.h"
#include "game/variables/Variable.h"

#include <string>

namespace Korvel::Variables {

// A 2D vector; it has no text form, so the save store cannot keep it.
class Vector2Variable : public Variable<Engine::Vector2> {
public:
    std::string GetStringValue() override;
    void SetStringValue(const std::string& value) override;
};

}  // namespace Korvel::Variables
