#pragma once
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavPathService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtCrowd;

namespace Engine {

class NavAgent;

// The current navigation mesh and the crowd that moves every enabled NavAgent over it.
// The frame loop calls Step(); agents register themselves with their runtime's world.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Replaces the mesh (a new sub-level); registered agents are placed on the new one and
    // lose their paths. False, with one error line and the old mesh kept, on bad input.
    bool Build(const NavMeshInput& input, const NavMeshSettings& settings = {});
    // Takes the mesh away; agents stay registered and are placed again on the next Build.
    void Clear();

    bool HasMesh() const { return _mesh != nullptr; }
    NavMesh* Mesh() const { return _mesh.get(); }
    size_t AgentCount() const { return _agents.size(); }

    // Moves the crowd by `dt` seconds and writes agent positions back to their transforms.
    // A crowd at rest (no agent with a path or a velocity, and the last update moved
    // nobody) is not updated again until something changes: the update would be a no-op.
    void Step(float dt);

    // The crowd is at rest and Step skips its update.
    bool IsSettled() const { return _settled; }

    // A big crowd is updated in turns: each step updates one of `UpdateGroups()` groups of
    // its agents by that many steps' time, while the others stand in for it as obstacles and
    // their transforms run on at their velocity. Each agent moves a few times a second less
    // often, the frame pays for a share of the crowd, and the turns are fixed by the step
    // count, not the clock.
    int UpdateGroups() const { return _groups; }
    // Agents in the crowd's update (not parked) after the last step.
    int ActiveAgents() const { return _active; }
    static int GroupsFor(int activeAgents) {
        const int groups = (activeAgents + ActivePerGroup - 1) / ActivePerGroup;
        return groups < 1 ? 1 : groups > MaxUpdateGroups ? MaxUpdateGroups : groups;
    }
    // A group of 48 walkers costs a frame about 0.1 ms in a dense forest. At most 6 groups:
    // each agent still moves ten times a second, under its radius (0.35 m walking) at a time,
    // and 1,000 walkers among 10,000 trees cost under 1 ms a frame (docs/performance.md).
    static constexpr int ActivePerGroup = 48;
    static constexpr int MaxUpdateGroups = 6;
    // How many crowd updates have run (skipped steps do not count).
    uint64_t CrowdUpdates() const { return _crowdUpdates; }
    // Seconds stepped since the world was made.
    double Time() const { return _time; }
    const NavPathService& Paths() const { return _paths; }

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    dtCrowd* Crowd() const { return _crowd; }
    void DropCrowd();

    // Anything that changes the crowd from outside its update.
    void Wake() { _settled = false; }
    NavPathService& Paths() { return _paths; }

    std::unique_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    std::vector<NavAgent*> _agents;
    bool _settled = false;
    uint64_t _crowdUpdates = 0;
    double _time = 0.0;
    int _groups = 1;
    int _active = 0;
    NavPathService _paths;
};

}  // namespace Engine
