#pragma once
#include "engine/core/Time.h"

namespace Engine {
class GameObject;
}

namespace Engine::Fsm {

class StateMachine;
class Variables;

// One step of a state's work. OnEnter when the state is entered, OnUpdate each frame
// until the action finishes, OnExit when the state is left (also for finished actions).
// When every action of a state has finished, the state's "FINISHED" transition fires.
// An action may send events or destroy its object from any of these.
class Action {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnExit() {}
    // Each time the machine is told to run, with its variables set: what an action would
    // otherwise make on its first entry (subscriptions) it can make here, outside busy frames.
    virtual void OnRun() {}

    void Finish() { _finished = true; }
    bool IsFinished() const { return _finished; }

    StateMachine& Machine() const { return *_machine; }
    GameObject& Owner() const;
    Variables& Vars() const;
    const Engine::Time& GetTime() const;

protected:
    Action() = default;

private:
    friend class StateMachine;
    StateMachine* _machine = nullptr;
    bool _finished = false;
    bool _entered = false;
};

}  // namespace Engine::Fsm
