#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

namespace Engine {

namespace {
// The path queue frees a finished search's place on the third update after it finished.
constexpr int QueueKeepAliveUpdates = 3;
}

NavWorld::NavWorld() { _agents.reserve(64); }

NavWorld::~NavWorld() {
    for (NavAgent* agent : _agents) agent->Detach();
    _agents.clear();
    DropCrowd();
}

void NavWorld::DropCrowd() {
    for (NavAgent* agent : _agents) agent->LeaveCrowd();
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _queuedCount = 0;
    _settled = false;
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

void NavWorld::NoteQueuedPath(unsigned int ref) {
    if (ref == DT_PATHQ_INVALID) return;
    for (int i = 0; i < _queuedCount; ++i)
        if (_queued[i].Ref == ref) return;
    if (_queuedCount == int(_queued.size())) {
        // More than the queue can hold: the oldest must be long gone.
        std::move(_queued.begin() + 1, _queued.end(), _queued.begin());
        --_queuedCount;
    }
    _queued[_queuedCount++] = QueuedPath{ref, -1};
}

bool NavWorld::PathQueueDrained() {
    const dtPathQueue* queue = _crowd->getPathQueue();
    int kept = 0;
    for (int i = 0; i < _queuedCount; ++i) {
        QueuedPath q = _queued[i];
        if (q.UpdatesLeft < 0) {
            const dtStatus status = queue->getRequestStatus(q.Ref);
            if (dtStatusSucceed(status) || dtStatusFailed(status)) q.UpdatesLeft = QueueKeepAliveUpdates;
        } else {
            --q.UpdatesLeft;
        }
        if (q.UpdatesLeft != 0) _queued[kept++] = q;
    }
    _queuedCount = kept;
    return _queuedCount == 0;
}

void NavWorld::Step(float dt) {
    if (!_crowd || !(dt > 0.0f) || !std::isfinite(dt)) return;
    for (NavAgent* agent : _agents) agent->BeforeCrowdStep();  // may wake the crowd
    if (_settled) return;
    _crowd->update(dt, nullptr);
    ++_crowdUpdates;
    bool still = true;
    for (NavAgent* agent : _agents) still = agent->AfterCrowdStep(dt) && still;
    // Always counted down, so the queue's bookkeeping follows every update.
    const bool drained = PathQueueDrained();
    _settled = still && drained;
}

}  // namespace Engine
