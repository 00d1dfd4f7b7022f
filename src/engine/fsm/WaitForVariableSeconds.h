#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"

#include <string>

namespace Engine::Fsm {

// Waits as many seconds of game time as the float "variable" holds when the state is entered.
class WaitForVariableSeconds : public Action {
public:
    explicit WaitForVariableSeconds(const ActionParameters& p) : _variable(p.Variable("variable", VariableKind::Float)) {}
    void OnEnter() override;
    void OnUpdate() override;

private:
    std::string _variable;
    double _until = 0;
};

}  // namespace Engine::Fsm
