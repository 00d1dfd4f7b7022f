#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavMeshInput.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavRaycastHit.h"

#include <memory>
#include <string>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {

// A Detour navigation mesh over a flat ground with obstacles cut out (pushed out by the
// agent radius), plus a query object for nearest point, ray and path questions.
class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with `error` set when the input is bad or the build fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshInput& input, const NavMeshSettings& settings,
                                          std::string& error);

    const NavMeshSettings& Settings() const { return _settings; }
    int PolygonCount() const { return _polygonCount; }

    // The nearest mesh point within the settings' query extents of `point`.
    bool FindNearestPoint(const Vector3& point, Vector3& nearest) const;
    // True when the straight walk from `from` to `to` hits a mesh edge first (`hit` says
    // where); also true, hit at `from`, when `from` is not near the mesh.
    bool Raycast(const Vector3& from, const Vector3& to, NavRaycastHit& hit) const;
    // A complete path exists between the nearest mesh points of both ends.
    bool IsReachable(const Vector3& from, const Vector3& to);
    // The point nearest to `target` that a walk from `from` reaches (looking well beyond the
    // query extents for a target off the mesh); false when `from` is not near the mesh or
    // nothing is found.
    bool NearestReachablePoint(const Vector3& from, const Vector3& target, Vector3& reachable);
    // False (status Invalid) when either end is not near the mesh; a target that cannot be
    // reached gives a Partial path to the nearest reachable point.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavPath& path);

    // Detour objects for the crowd.
    dtNavMesh* Detour() const { return _nav; }
    dtNavMeshQuery* Query() const { return _query; }
    const dtQueryFilter& Filter() const { return *_filter; }
    // The poly nearest to `point` (0 when none), with the point on it.
    unsigned int NearestPoly(const Vector3& point, Vector3& nearest) const;

    static constexpr int MaxPathPolys = 1024;
    static constexpr int MaxCorners = 256;
    // Cells along a tile's side in the tiled form, and the fewest bits left for its polygons.
    static constexpr int TileCells = 128;
    static constexpr unsigned int MinPolyBits = 12;
    // How much wider than the query extents a point far off the mesh is looked for.
    static constexpr float FarSearchScale = 20.0f;

private:
    NavMesh() = default;
    // The tiled form, for ground too dense with obstacles for one piece of polygons.
    bool BuildTiles(const NavMeshInput& input, const NavMeshSettings& settings, std::string& error);
    // False when there is no path at all; `partial` when it ends short of `endRef`.
    bool FindPolyPath(unsigned int startRef, unsigned int endRef, const Vector3& start, const Vector3& end,
                      int& count, bool& partial);

    NavMeshSettings _settings;
    dtNavMesh* _nav = nullptr;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<dtQueryFilter> _filter;
    int _polygonCount = 0;
    std::unique_ptr<unsigned int[]> _polys;       // path scratch
    std::unique_ptr<float[]> _corners;            // MaxCorners * 3
};

}  // namespace Engine
