#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

namespace Engine {

namespace {
NavWorld* g_current = nullptr;
}

NavWorld* NavWorld::Current() { return g_current; }
void NavWorld::SetCurrent(NavWorld* world) { g_current = world; }

NavWorld::NavWorld() { _agents.reserve(64); }

NavWorld::~NavWorld() {
    if (g_current == this) g_current = nullptr;
    for (NavAgent* agent : _agents) agent->Detach();
    _agents.clear();
    DropCrowd();
}

void NavWorld::DropCrowd() {
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
}

bool NavWorld::Build(const NavMeshInput& input, const NavMeshSettings& settings) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMesh::Build(input, settings, error);
    if (!mesh) {
        Log::Error("Navigation mesh not built: {}", error);
        return false;
    }
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(settings.MaxAgents, settings.AgentRadius, mesh->Detour())) {
        dtFreeCrowd(crowd);
        Log::Error("Navigation mesh not built: the crowd for {} agents could not be set up", settings.MaxAgents);
        return false;
    }
    DropCrowd();  // before the mesh it points into
    _mesh = std::move(mesh);
    _crowd = crowd;
    for (NavAgent* agent : _agents) agent->JoinCrowd();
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
}

void NavWorld::Unregister(NavAgent& agent) {
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it == _agents.end()) return;
    agent.LeaveCrowd();
    _agents.erase(it);
}

void NavWorld::Step(float dt) {
    if (!_crowd || !(dt > 0.0f) || !std::isfinite(dt)) return;
    for (NavAgent* agent : _agents) agent->BeforeCrowdStep();
    _crowd->update(dt, nullptr);
    for (NavAgent* agent : _agents) agent->AfterCrowdStep(dt);
}

}  // namespace Engine
