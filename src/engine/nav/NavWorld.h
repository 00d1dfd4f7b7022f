#pragma once
#include "engine/nav/NavMesh.h"

#include <array>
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
    // How many crowd updates have run (skipped steps do not count).
    uint64_t CrowdUpdates() const { return _crowdUpdates; }

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    dtCrowd* Crowd() const { return _crowd; }
    void DropCrowd();

    // Anything that changes the crowd from outside its update.
    void Wake() { _settled = false; }
    // A path search the crowd no longer follows for its agent (it finished, or the agent
    // dropped it): it keeps a place in the crowd's path queue for a few updates more, and
    // the crowd does not settle before it is gone, so later searches are served as before.
    void NoteQueuedPath(unsigned int ref);
    bool PathQueueDrained();

    std::unique_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    std::vector<NavAgent*> _agents;
    bool _settled = false;
    uint64_t _crowdUpdates = 0;

    struct QueuedPath {
        unsigned int Ref = 0;
        int UpdatesLeft = -1;  // counting down once the search is done; -1 while it runs
    };
    // The crowd's queue holds 8 searches; every one noted here is in it.
    std::array<QueuedPath, 16> _queued{};
    int _queuedCount = 0;
};

}  // namespace Engine
