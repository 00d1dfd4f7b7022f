#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/ActionParameters.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Fsm {

// Makes an action from its parameters; throws GraphError (through the parameters' reads)
// when they do not fit. The loader calls it once per action to check the graph.
using ActionFactory = std::function<std::unique_ptr<Action>(const ActionParameters&)>;

// Action type names used in graphs, mapped to their factories.
class ActionRegistry {
public:
    // Registers a type name; a name registered twice is a programming error (std::logic_error).
    void Register(std::string type, ActionFactory factory);
    template <typename T>
    void Register(std::string type) {
        Register(std::move(type), [](const ActionParameters& p) -> std::unique_ptr<Action> { return std::make_unique<T>(p); });
    }

    const ActionFactory* Find(std::string_view type) const;
    std::vector<std::string> Types() const;

    // Idle, WaitForVariableSeconds, SetAnimatorTrigger, WalkToVariablePosition, Wander.
    void AddStockActions();
    static ActionRegistry WithStockActions();

private:
    struct Entry {
        std::string Type;
        ActionFactory Factory;
    };
    std::vector<Entry> _entries;
};

}  // namespace Engine::Fsm
