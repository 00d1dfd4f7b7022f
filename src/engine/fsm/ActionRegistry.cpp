/*
 * Maps action type names to the factories that build them, in registration order. The graph loader
 * looks a type up with Find and lists Types in its error when the name is unknown.
 */
#include "engine/fsm/ActionRegistry.h"

#include "engine/fsm/Idle.h"
#include "engine/fsm/SetAnimatorTrigger.h"
#include "engine/fsm/WaitForVariableSeconds.h"
#include "engine/fsm/WalkToVariablePosition.h"
#include "engine/fsm/Wander.h"

#include <stdexcept>

namespace Engine::Fsm {

void ActionRegistry::Register(std::string type, ActionFactory factory) {
    // Checked before the moves below, while type still holds its text for the message.
    if (Find(type)) throw std::logic_error("action type \"" + type + "\" is registered twice");
    _entries.push_back({std::move(type), std::move(factory)});
}

// The pointer leads into the vector, so a later Register may invalidate it; null means the name is
// unknown.
const ActionFactory* ActionRegistry::Find(std::string_view type) const {
    for (const Entry& e : _entries)
        if (e.Type == type) return &e.Factory;
    return nullptr;
}

std::vector<std::string> ActionRegistry::Types() const {
    std::vector<std::string> out;
    for (const Entry& e : _entries) out.push_back(e.Type);
    return out;
}

void ActionRegistry::AddStockActions() {
    Register<Idle>("Idle");
    Register<WaitForVariableSeconds>("WaitForVariableSeconds");
    Register<SetAnimatorTrigger>("SetAnimatorTrigger");
    Register<WalkToVariablePosition>("WalkToVariablePosition");
    Register<Wander>("Wander");
}

ActionRegistry ActionRegistry::WithStockActions() {
    ActionRegistry r;
    r.AddStockActions();
    return r;
}

}  // namespace Engine::Fsm
