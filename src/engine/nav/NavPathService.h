#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class dtCrowd;
class dtNavMeshQuery;

namespace Engine {

class NavAgent;
class NavMesh;

// Finds the crowd's paths, first asked first served, with a sliced search that runs a budget
// of search iterations a step; a finished path goes straight into its agent's corridor.
// The budget grows with the crowd, so a big crew gets its paths about as soon as a small one.
// Counted in iterations, not in time: a run plays the same for the same seed on any machine.
class NavPathService {
public:
    NavPathService();
    ~NavPathService();
    NavPathService(const NavPathService&) = delete;
    NavPathService& operator=(const NavPathService&) = delete;

    // For a new mesh and crowd; drops every request.
    bool Init(NavMesh& mesh, dtCrowd& crowd, int maxAgents);
    void Clear();

    // The agent's request (new or extension) is served in turn; asking again keeps its place.
    void Request(NavAgent& agent);
    // Forgets the agent's request, a search under way too; `leaving`: the agent goes away.
    void Cancel(NavAgent& agent, bool leaving);
    bool Idle() const { return _count == 0 && !_current; }

    // Runs up to `BudgetFor(agents)` iterations.
    void Step(int agents);
    static int BudgetFor(int agents) { return BaseIterations + IterationsPerAgent * agents; }

    uint64_t Iterations() const { return _iterations; }
    uint64_t PathsFound() const { return _found; }

    // Enough for one or two paths across a small sub-level a frame; each worker adds the
    // length of a short path every few seconds' worth of frames.
    static constexpr int BaseIterations = 256;
    static constexpr int IterationsPerAgent = 8;
    // The longest path searched at once; a corridor holds fewer (see NavAgent).
    static constexpr int MaxPathPolys = 1024;
    static constexpr int SearchNodes = 8192;

private:
    bool StartNext();
    void Finish();

    NavMesh* _mesh = nullptr;
    dtCrowd* _crowd = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::vector<NavAgent*> _ring;  // one place per agent of the crowd
    size_t _head = 0;
    size_t _count = 0;
    NavAgent* _current = nullptr;
    std::unique_ptr<unsigned int[]> _path;
    uint64_t _iterations = 0;
    uint64_t _found = 0;
};

}  // namespace Engine
