/*
 * Swaps navigation meshes in and out and steps the crowd of agents that walks on them. Agents stay
 * listed across swaps: they join a crowd when one appears and leave it before it is freed. A step
 * lets the agents act, serves path requests, updates one turn of the crowd, then gathers the
 * results that decide whether later updates can be skipped.
 */
#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

namespace Engine {

NavWorld::NavWorld() { _agents.reserve(64); }

NavWorld::~NavWorld() {
    // The list is emptied before DropCrowd, so its own loop touches no detached agent.
    for (NavAgent* agent : _agents) agent->Detach();
    _agents.clear();
    DropCrowd();
}

void NavWorld::DropCrowd() {
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    _paths.Clear();
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _settled = false;
}

bool NavWorld::Build(const NavMeshInput& input, const NavMeshSettings& settings) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(input, settings, error);
    if (!mesh) {
        Log::Error("Navigation mesh not built: {}", error);
        return false;
    }
    // The new crowd stays in a local until it is set up, so a failure here leaves the old mesh and
    // crowd in use.
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(settings.MaxAgents, settings.AgentRadius, mesh->Detour())) {
        dtFreeCrowd(crowd);
        Log::Error("Navigation mesh not built: the crowd for {} agents could not be set up", settings.MaxAgents);
        return false;
    }
    DropCrowd();  // before the mesh it points into
    _mesh = std::move(mesh);
    _crowd = crowd;
    if (!_paths.Init(*_mesh, *_crowd, settings.MaxAgents)) {
        Log::Error("Navigation mesh not built: the path search could not be set up");
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        _mesh.reset();
        return false;
    }
    for (NavAgent* agent : _agents) agent->JoinCrowd();
    Wake();
    return true;
}

void NavWorld::Clear() {
    DropCrowd();
    _mesh.reset();
}

void NavWorld::Register(NavAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) != _agents.end()) return;
    _agents.push_back(&agent);
    if (_crowd) agent.JoinCrowd();
    Wake();
}

void NavWorld::Unregister(NavAgent& agent) {
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it == _agents.end()) return;
    agent.LeaveCrowd();
    _agents.erase(it);
    Wake();
}

void NavWorld::Step(float dt) {
    if (!_crowd || !(dt > 0.0f) || !std::isfinite(dt)) return;
    // Time runs on even while the crowd is settled.
    _time += double(dt);
    for (NavAgent* agent : _agents) agent->BeforeCrowdStep();  // may wake the crowd
    if (_settled) return;
    // Paths found now are walked in this very update.
    _paths.Step(int(_agents.size()));
    // If the last step left 100 active, (100 + 47) / 48 gives 3 groups; at update 7 the group is 7
    // % 3 = 1, so agents 1, 4, 7 and so on move by three steps' time.
    _groups = GroupsFor(_active);
    const size_t group = size_t(_crowdUpdates % uint64_t(_groups));
    for (size_t i = 0; i < _agents.size(); ++i) _agents[i]->Rest(i % size_t(_groups) != group);
    _crowd->update(dt * float(_groups), nullptr);
    ++_crowdUpdates;
    bool still = true;
    _active = 0;
    for (NavAgent* agent : _agents) {
        // The call stands before `still`, or one moving agent would short-circuit it for those
        // after it.
        still = agent->AfterCrowdStep(dt) && still;
        if (agent->IsOnNavMesh() && !agent->IsParked()) ++_active;
    }
    // After every agent had its say: a walker pressing into a parked one moves it next update.
    for (NavAgent* agent : _agents) still = !agent->NudgeParkedNeighbours() && still;
    _settled = still && _paths.Idle();
}

}  // namespace Engine
