/*
 * Runs the agents' path searches one at a time on a single sliced Detour query, spreading the work
 * over calls of Step. Agents wait in a ring; Step starts the oldest request, spends its iteration
 * budget on it and hands the polygons or the failure back to the agent. A search that outlasts the
 * budget stays current and resumes in the next Step. Until Init succeeds, and again after Clear,
 * Request and Step do nothing.
 */
#include "engine/nav/NavPathService.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>

namespace Engine {

NavPathService::NavPathService() : _path(std::make_unique<unsigned int[]>(MaxPathPolys)) {}

NavPathService::~NavPathService() { dtFreeNavMeshQuery(_query); }

// The new query replaces the old one only once it is ready; on failure the service stays cleared.
bool NavPathService::Init(NavMesh& mesh, dtCrowd& crowd, int maxAgents) {
    Clear();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh.Detour(), SearchNodes))) {
        dtFreeNavMeshQuery(query);
        return false;
    }
    dtFreeNavMeshQuery(_query);
    _query = query;
    _mesh = &mesh;
    _crowd = &crowd;
    _ring.assign(size_t(std::max(maxAgents, 1)), nullptr);
    return true;
}

// Resets the queued flags too, or Request would later turn those agents away.
void NavPathService::Clear() {
    for (size_t i = 0; i < _count; ++i)
        if (NavAgent* a = _ring[(_head + i) % _ring.size()]) a->_queued = false;
    _head = _count = 0;
    _current = nullptr;
    _crowd = nullptr;
    _mesh = nullptr;
}

void NavPathService::Request(NavAgent& agent) {
    if (!_crowd) return;
    if (_current == &agent) _current = nullptr;  // asked again: the search starts over, in turn
    // Keeps its place in the queue; StartNext reads the destination only when the turn comes.
    if (agent._queued) return;
    if (_count == _ring.size()) return;  // cannot happen: one place per agent
    _ring[(_head + _count) % _ring.size()] = &agent;
    ++_count;
    agent._queued = true;
}

// Without `leaving` the slot stays, for StartNext to skip or a new request to reuse. A leaving
// agent's slot is nulled, not removed, so the others keep their order.
void NavPathService::Cancel(NavAgent& agent, bool leaving) {
    if (_current == &agent) _current = nullptr;
    if (!leaving || !agent._queued) return;
    for (size_t i = 0; i < _count; ++i) {
        NavAgent*& slot = _ring[(_head + i) % _ring.size()];
        if (slot == &agent) slot = nullptr;
    }
    agent._queued = false;
}

bool NavPathService::StartNext() {
    while (_count > 0) {
        NavAgent* agent = _ring[_head];
        _head = (_head + 1) % _ring.size();
        --_count;
        if (!agent) continue;
        agent->_queued = false;
        if (agent->_ask == NavAgent::PathAsk::None || agent->_index < 0) continue;
        const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent->_index);
        // An extension searches on from the corridor's end, a new path from where the agent
        // stands.
        const bool extend = agent->_ask == NavAgent::PathAsk::Extend;
        const dtPolyRef startRef = extend ? crowdAgent->corridor.getLastPoly() : crowdAgent->corridor.getFirstPoly();
        const float* startPos = extend ? crowdAgent->corridor.getTarget() : crowdAgent->npos;
        if (startRef == 0 ||
            dtStatusFailed(_query->initSlicedFindPath(startRef, agent->_targetRef, startPos, &agent->_destination.x,
                                                      &_mesh->Filter()))) {
            agent->PathFailed();
            continue;
        }
        _current = agent;
        return true;
    }
    return false;
}

void NavPathService::Finish() {
    NavAgent* agent = _current;
    _current = nullptr;
    int count = 0;
    const dtStatus status = _query->finalizeSlicedFindPath(_path.get(), &count, MaxPathPolys);
    ++_found;
    if (dtStatusFailed(status) || count == 0) {
        agent->PathFailed();
        return;
    }
    // A completely filled buffer counts as cut, since more polygons may follow.
    agent->TakePath(_path.get(), count, dtStatusDetail(status, DT_OUT_OF_NODES) || count == MaxPathPolys);
}

void NavPathService::Step(int agents) {
    if (!_crowd) return;
    int budget = BudgetFor(agents);
    while (budget > 0) {
        if (!_current && !StartNext()) return;
        int done = 0;
        const dtStatus status = _query->updateSlicedFindPath(budget, &done);
        _iterations += uint64_t(done);
        // Charging at least 1 makes the loop end even when searches report no iterations. With a
        // budget of 100, a search done after 30 leaves 70 for the next agent.
        budget -= std::max(done, 1);
        if (dtStatusInProgress(status)) return;  // the rest next step
        Finish();
    }
}

}  // namespace Engine
