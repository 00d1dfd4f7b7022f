#pragma once
#include "engine/nav/NavMesh.h"

#include <memory>
#include <string>
#include <vector>

class dtCrowd;

namespace Engine {

class NavAgent;

// The current navigation mesh and the crowd that moves every enabled NavAgent over it.
// The frame loop calls Step(); agents register themselves with the current world.
class NavWorld {
public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld* Current();
    // A destroyed world stops being current.
    static void SetCurrent(NavWorld* world);

    // Replaces the mesh (a new sub-level); registered agents are placed on the new one and
    // lose their paths. False, with one error line and the old mesh kept, on bad input.
    bool Build(const NavMeshInput& input, const NavMeshSettings& settings = {});
    // Takes the mesh away; agents stay registered and are placed again on the next Build.
    void Clear();

    bool HasMesh() const { return _mesh != nullptr; }
    NavMesh* Mesh() const { return _mesh.get(); }
    size_t AgentCount() const { return _agents.size(); }

    // Moves the crowd by `dt` seconds and writes agent positions back to their transforms.
    void Step(float dt);

private:
    friend class NavAgent;
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    dtCrowd* Crowd() const { return _crowd; }
    void DropCrowd();

    std::unique_ptr<NavMesh> _mesh;
    dtCrowd* _crowd = nullptr;
    std::vector<NavAgent*> _agents;
};

}  // namespace Engine
