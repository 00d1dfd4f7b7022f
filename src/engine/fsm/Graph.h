#pragma once
#include "engine/core/Json.h"
#include "engine/fsm/ActionRegistry.h"
#include "engine/fsm/VariableDeclaration.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Fsm {

// A state graph, checked when loaded. Shape:
//   { "start": "Idle",
//     "variables": [ { "name": "Rest", "type": "float", "value": 2 },
//                    { "name": "Target", "type": "object" },
//                    { "name": "Home", "type": "vector", "value": [0, 0, 0] } ],
//     "states": [ { "name": "Idle",
//                   "actions": [ { "type": "WaitForVariableSeconds", "variable": "Rest" } ],
//                   "transitions": { "FINISHED": "Walk", "Called": "Walk" } }, ... ] }
// An action's parameters sit beside its "type". Graphs are shared by every machine that runs them.
class Graph {
public:
    struct ActionEntry {
        std::string Type;
        std::string Path;  // JSON path, for messages
        Json Parameters;
        ActionFactory Factory;
    };
    struct Transition {
        std::string Event;
        int Target = -1;
    };
    struct State {
        std::string Name;
        std::vector<ActionEntry> Actions;
        std::vector<Transition> Transitions;
    };

    static constexpr std::string_view FinishedEvent = "FINISHED";

    // All throw GraphError naming `file` and the JSON path of the fault.
    static Graph FromJson(std::string file, const Json& root, const ActionRegistry& registry);
    static Graph FromText(std::string file, std::string_view text, const ActionRegistry& registry);
    // A graph file larger than this is refused unread (ours are a few kilobytes).
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(4) << 20;
    static Graph FromFile(const std::filesystem::path& path, const ActionRegistry& registry);

    const std::string& File() const { return _file; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<VariableDeclaration>& Variables() const { return _variables; }
    int StartState() const { return _start; }
    int FindState(std::string_view name) const;
    // Target state of `event` from `state`, or -1 when the state does not handle it.
    int FindTransition(int state, std::string_view event) const;

private:
    std::string _file;
    std::vector<State> _states;
    std::vector<VariableDeclaration> _variables;
    int _start = -1;
};

}  // namespace Engine::Fsm
