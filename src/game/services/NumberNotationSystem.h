#pragma once
#include "engine/scene/Component.h"

namespace Korvel::Variables {
class IntVariable;
}

namespace Services {

// Applies the saved number notation to the price format, at once and on every change.
class NumberNotationSystem : public Engine::Component {
public:
    explicit NumberNotationSystem(Korvel::Variables::IntVariable* notation) : _notation(notation) {}

protected:
    void Start() override;

private:
    Korvel::Variables::IntVariable* _notation;
};

}  // namespace Services
