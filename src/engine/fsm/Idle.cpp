#include "engine/fsm/Idle.h"

namespace Engine::Fsm {

namespace {
constexpr double Slack = 1e-9;  // frame sums that land on the mark count as there
}

void Idle::OnEnter() {
    _until = GetTime().GameTime + _seconds;
    if (_seconds <= 0) Finish();
}

void Idle::OnUpdate() {
    if (GetTime().GameTime + Slack >= _until) Finish();
}

}  // namespace Engine::Fsm
