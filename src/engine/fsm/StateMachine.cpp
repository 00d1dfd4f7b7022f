/*
 * Drives a graph with two indices: _current is the active state, or -1 for none, and _pending a
 * transition asked for but not yet taken. While _depth is above 0 an action call or transition is
 * in progress, so a request is only stored; the loop in ProcessPending takes it after the action
 * returns. Update runs the active state's actions, then takes what they asked for. Once OnDestroy
 * has set _stopped, no further state is entered.
 */
#include "engine/fsm/StateMachine.h"

#include "engine/core/Log.h"

namespace Engine::Fsm {

void StateMachine::SetGraph(std::shared_ptr<const Graph> graph) {
    if (_depth > 0) {
        // The running action would be deleted under its own call.
        Log::Error("a state machine cannot change its graph from inside one of its actions");
        return;
    }
    if (_current >= 0) {
        // SetGraph and Stop called from an OnExit are refused while the depth is raised, so the
        // action lists stay put while Exit walks them.
        ++_depth;
        Exit();
        --_depth;
    }
    _states.clear();
    _variables.Clear();
    _current = -1;
    _pending = -1;
    _graph = std::move(graph);
    if (!_graph) return;

    _states.resize(_graph->States().size());
    for (size_t s = 0; s < _graph->States().size(); ++s) {
        for (const Graph::ActionEntry& entry : _graph->States()[s].Actions) {
            ActionParameters params(_graph->File(), entry.Path, entry.Parameters, _graph->Variables());
            std::unique_ptr<Action> action = entry.Factory(params);
            action->_machine = this;
            _states[s].Actions.push_back(std::move(action));
        }
    }
    for (const VariableDeclaration& d : _graph->Variables()) _variables.Declare(d);
    if (HasStarted() && !_stopped && !_idle && IsAlive()) RequestTransition(_graph->StartState());
}

void StateMachine::Stop() {
    if (_depth > 0) {
        Log::Error("a state machine cannot be stopped from inside one of its actions");
        return;
    }
    _pending = -1;
    // Set even with no state active, so a Stop before Start keeps Start from entering the graph.
    _idle = true;
    if (_current < 0) return;
    ++_depth;
    Exit();
    --_depth;
}

// Values set under names the graph does not declare keep what they hold, since only declared names
// are visited.
void StateMachine::ResetVariables() {
    if (!_graph) return;
    for (const VariableDeclaration& d : _graph->Variables()) _variables.Declare(d);
}

void StateMachine::Run() {
    _idle = false;
    if (_graph && !_stopped && IsAlive() && _depth == 0) {
        ++_depth;  // an action must not swap the graph under this loop
        for (auto& state : _states)
            for (auto& action : state.Actions) action->OnRun();
        --_depth;
    }
    if (_graph && _current < 0 && _pending < 0 && HasStarted() && !_stopped && IsAlive())
        RequestTransition(_graph->StartState());
}

std::string_view StateMachine::CurrentStateName() const {
    if (!_graph || _current < 0) return {};
    return _graph->States()[size_t(_current)].Name;
}

void StateMachine::SendEvent(std::string_view event) {
    if (!_graph || _current < 0 || Interrupted()) return;
    int target = _graph->FindTransition(_current, event);
    if (target >= 0) RequestTransition(target);
}

void StateMachine::Start() {
    if (_graph && _current < 0 && !_idle) RequestTransition(_graph->StartState());
}

void StateMachine::OnDestroy() {
    _stopped = true;
    _pending = -1;
}

void StateMachine::RequestTransition(int target) {
    if (Interrupted()) return;
    _pending = target;
    if (_depth == 0) ProcessPending();
}

void StateMachine::ProcessPending() {
    ++_depth;
    int passes = 0;
    while (_pending >= 0 && !_stopped && IsAlive()) {
        // With a limit of 32, the 33rd pass breaks before _pending is cleared, so the target
        // survives for the next Update.
        if (passes++ >= MaxTransitionsPerStep) break;  // the rest runs next frame
        const int target = _pending;
        _pending = -1;
        Exit();
        if (_stopped || !IsAlive()) break;
        Enter(target);
        // Going back to the loop test takes an event sent from OnEnter ahead of FINISHED, or ends
        // the loop on a stopped machine.
        if (Interrupted() || !IsAlive()) continue;
        // A state without actions counts as finished, so its FINISHED transition is taken right
        // after entry.
        if (AllFinished()) {
            int finished = _graph->FindTransition(_current, Graph::FinishedEvent);
            if (finished >= 0) _pending = finished;
        }
    }
    --_depth;
}

void StateMachine::Exit() {
    if (_current < 0) return;
    auto& actions = _states[size_t(_current)].Actions;
    _current = -1;  // events sent while leaving are ignored
    for (auto& a : actions) {
        // Enter may have returned early and left later actions unentered; those get no OnExit.
        if (!a->_entered) continue;
        a->_entered = false;
        a->OnExit();
        if (_stopped || !IsAlive()) return;
    }
}

void StateMachine::Enter(int state) {
    _current = state;
    auto& actions = _states[size_t(state)].Actions;
    // The flags belong to one visit: without this reset, an action that finished last time would
    // not be updated when its state is entered again.
    for (auto& a : actions) {
        a->_finished = false;
        a->_entered = false;
    }
    for (auto& a : actions) {
        a->_entered = true;
        a->OnEnter();
        if (Interrupted() || !IsAlive()) return;
    }
}

bool StateMachine::AllFinished() const {
    if (_current < 0) return false;
    for (const auto& a : _states[size_t(_current)].Actions)
        if (!a->_finished) return false;
    return true;
}

void StateMachine::Update() {
    if (_stopped || !_graph) return;
    if (_pending >= 0) {
        ProcessPending();
        // The chain hit the limit again, so the actions wait another frame for their update.
        if (_pending >= 0) return;
    }
    if (_current < 0) return;
    ++_depth;
    auto& actions = _states[size_t(_current)].Actions;
    for (auto& a : actions) {
        if (a->_entered && !a->_finished) a->OnUpdate();
        if (Interrupted() || !IsAlive()) break;
    }
    --_depth;
    if (_stopped || !IsAlive()) return;
    if (_pending < 0 && AllFinished()) {
        int finished = _graph->FindTransition(_current, Graph::FinishedEvent);
        if (finished >= 0) _pending = finished;
    }
    ProcessPending();
}

}  // namespace Engine::Fsm
