#pragma once
#include "engine/fsm/Action.h"
#include "engine/fsm/Graph.h"
#include "engine/fsm/Variables.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Fsm {

// Runs a graph on its object: enters the start state on Start, updates the active state's
// unfinished actions each frame, takes a transition on SendEvent, and the "FINISHED"
// transition once every action of the state has finished.
//
// Safe from inside actions: an event sent from an action is taken once that action's call
// returns (the first event that leaves a state wins; the state's remaining actions are not
// entered or updated); destroying the object stops the machine without calling OnExit.
// Entering, leaving and updating states allocate nothing.
class StateMachine : public Component {
public:
    StateMachine() { _usesUpdate = true; }
    explicit StateMachine(std::shared_ptr<const Graph> graph) : StateMachine() { SetGraph(std::move(graph)); }

    // Makes the graph's actions and resets the variables to the graph's defaults.
    // After Start, the old state is left and the start state entered (on a stopped
    // machine, at the next Run).
    void SetGraph(std::shared_ptr<const Graph> graph);
    const Graph* GetGraph() const { return _graph.get(); }

    // Leaves the active state (its actions' OnExit run) and stays idle until Run().
    void Stop();
    // Back to the graph's variable defaults; the active state, if any, stays.
    void ResetVariables();
    // Enters the start state when no state is active: at once after Start, else on Start.
    void Run();

    Variables& GetVariables() { return _variables; }
    const Variables& GetVariables() const { return _variables; }

    // Takes the event's transition from the current state; an event the state does not
    // handle (or sent before Start) is ignored.
    void SendEvent(std::string_view event);

    int CurrentState() const { return _current; }
    // Empty when no state is active.
    std::string_view CurrentStateName() const;

    // Passes a transition chain may take in one call before the rest waits for the next
    // frame (a loop of states that finish at once must not hang the frame).
    static constexpr int MaxTransitionsPerStep = 32;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct StateActions {
        std::vector<std::unique_ptr<Action>> Actions;
    };

    void RequestTransition(int target);
    void ProcessPending();
    void Enter(int state);
    void Exit();
    bool AllFinished() const;
    bool Interrupted() const { return _pending >= 0 || _stopped; }

    std::shared_ptr<const Graph> _graph;
    std::vector<StateActions> _states;
    Variables _variables;
    int _current = -1;
    int _pending = -1;
    int _depth = 0;  // >0 while inside an action call or a transition
    bool _stopped = false;
    bool _idle = false;  // Stop() was called and Run() not yet
};

}  // namespace Engine::Fsm
