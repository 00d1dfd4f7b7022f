/*
 * Turns a flat rectangle of ground with circular and box obstacles into a Detour navigation mesh,
 * then answers nearest-point, ray and path questions about it. Build checks the input, tries the
 * whole ground as one piece through Recast and falls back to a grid of tiles when that attempt
 * fails. The queries first snap their points to polygons with NearestPoly, and the path methods
 * then share FindPolyPath. Searches write into the mesh's own scratch buffers, even in the const
 * Raycast, so calls on one NavMesh must not overlap.
 */
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// Set on the polygons in BuildArea and required by the filter in Build: the two must agree, or the
// queries find no polygon at all.
constexpr unsigned short WalkableFlag = 1;
// Obstacle columns reach well above any agent so marking them clears every span.
constexpr float ObstacleBottom = -1.0f;

// Owns Recast's intermediate results, so BuildArea can return from the middle of any step without
// leaking. A member freed early has to be set back to null, or the destructor frees it a second
// time.
struct RecastParts {
    rcHeightfield* Solid = nullptr;
    rcCompactHeightfield* Compact = nullptr;
    rcContourSet* Contours = nullptr;
    rcPolyMesh* Mesh = nullptr;
    ~RecastParts() {
        rcFreeHeightField(Solid);
        rcFreeCompactHeightfield(Compact);
        rcFreeContourSet(Contours);
        rcFreePolyMesh(Mesh);
    }
};

// Lets NaN and infinity be refused before they reach a cast to int or a Detour search.
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vector2& v) { return Finite(v.x) && Finite(v.y); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }

// Returns an empty string when the input can be built, otherwise the message Build hands to its
// caller.
std::string CheckInput(const NavMeshInput& input, const NavMeshSettings& s) {
    // The ground's corners are 2D: their y is the world's z.
    if (!Finite(input.GroundMin) || !Finite(input.GroundMax) || input.GroundMin.x >= input.GroundMax.x ||
        input.GroundMin.y >= input.GroundMax.y)
        return "the ground rectangle must have finite bounds with min < max on x and z";
    // The comparisons are written as !(a > b) because a NaN makes every comparison false, so it is
    // rejected here too; a plain a <= b would let it through.
    if (!(s.CellSize > 0.01f) || !(s.CellHeight > 0.01f) || !(s.AgentRadius >= 0.0f) || !(s.AgentHeight > 0.0f) ||
        !(s.MaxClimb >= 0.0f) || !Finite(s.CellSize) || !Finite(s.AgentRadius) || !Finite(s.AgentHeight) ||
        !Finite(s.MaxClimb) || !Finite(s.QueryExtents) || s.MaxAgents < 1)
        return "the settings need a cell size and height above 0.01, a radius >= 0, a height > 0 and 1 or more agents";
    // Multiplied as doubles, so a huge ground cannot overflow an int. At a cell size of 0.25, a
    // 1000 x 1000 ground is 4000 x 4000 = 16 million cells, just within the limit.
    const double cells = double((input.GroundMax.x - input.GroundMin.x) / s.CellSize) *
                         double((input.GroundMax.y - input.GroundMin.y) / s.CellSize);
    if (cells > 16.0e6) return fmt::format("the ground is too large for the cell size ({:.0f} cells)", cells);
    for (size_t i = 0; i < input.Obstacles.size(); ++i) {
        const NavObstacle& o = input.Obstacles[i];
        const bool ok = o.Kind == NavObstacle::Shape::Circle
                            ? Finite(o.Center) && Finite(o.Radius) && o.Radius > 0.0f
                            : Finite(o.Center) && Finite(o.HalfSize) && Finite(o.YawDegrees) && o.HalfSize.x > 0.0f &&
                                  o.HalfSize.y > 0.0f;
        if (!ok) return fmt::format("obstacle {} needs a finite centre and a positive size", i);
    }
    return {};
}

// Clears the walkable area under one obstacle. It works on the compact height field and has to run
// before the erosion, which then adds the agent's radius around the shape.
void MarkObstacle(rcContext& ctx, const NavObstacle& o, float top, rcCompactHeightfield& chf) {
    if (o.Kind == NavObstacle::Shape::Circle) {
        const float base[3] = {o.Center.x, ObstacleBottom, o.Center.z};
        // Recast wants a height above the base here, whereas the polygon call below takes absolute
        // bottom and top. With a top of 2.8 the cylinder is 3.8 high, starting at -1.
        rcMarkCylinderArea(&ctx, base, o.Radius, top - ObstacleBottom, RC_NULL_AREA, chf);
        return;
    }
    const float yaw = glm::radians(o.YawDegrees);
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Turning about +y: x' = x cos + z sin, z' = -x sin + z cos.
    const float corners[4][2] = {{-o.HalfSize.x, -o.HalfSize.y},
                                 {o.HalfSize.x, -o.HalfSize.y},
                                 {o.HalfSize.x, o.HalfSize.y},
                                 {-o.HalfSize.x, o.HalfSize.y}};
    // With half sizes (2, 1) and a yaw of 90 degrees, the corner (2, 1) lands at (+1, -2) from the
    // centre. The y stays 0 because Recast takes the vertical range from its own two arguments.
    float verts[12];
    for (int i = 0; i < 4; ++i) {
        verts[i * 3 + 0] = o.Center.x + corners[i][0] * c + corners[i][1] * s;
        verts[i * 3 + 1] = 0.0f;
        verts[i * 3 + 2] = o.Center.z - corners[i][0] * s + corners[i][1] * c;
    }
    rcMarkConvexPolyArea(&ctx, verts, 4, ObstacleBottom, top, RC_NULL_AREA, chf);
}

}  // namespace

// The query points into the mesh, so it goes first. Freeing the mesh also frees the tile data,
// which was handed over with DT_TILE_FREE_DATA. Either pointer may still be null when Build gave
// up halfway.
NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_nav);
}

namespace {

// One area of ground (the whole ground, or one tile with a border around it) through Recast
// into Detour tile data. `data` is null with no error when the area has nothing walkable.
bool BuildArea(const NavMeshInput& input, const NavMeshSettings& settings, const float areaMin[2], const float areaMax[2],
               int borderSize, int tileX, int tileY, unsigned char*& data, int& dataSize, int& polygons,
               std::string& error) {
    // Cleared up front, because the callers tell an empty area from a built one by `data` alone.
    data = nullptr;
    dataSize = 0;
    polygons = 0;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = settings.CellSize;
    cfg.ch = settings.CellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Recast counts in cells, and the rounding errs towards less walkable ground: height and
    // radius round up, climb rounds down. With cells of 0.25, a height of 1.8 becomes 8 cells, a
    // radius of 0.4 becomes 2 and a climb of 0.4 becomes 1.
    cfg.walkableHeight = int(std::ceil(settings.AgentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(settings.MaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(settings.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas are in cells: islands under 64 cells are dropped, and regions under 400 are
    // merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own limit: dtCreateNavMeshData refuses polygons with more vertices.
    cfg.maxVertsPerPoly = 6;
    cfg.borderSize = borderSize;
    const float top = settings.AgentHeight + 1.0f;
    // The grid is widened by the border on x and z, so a tile sees the ground and obstacles just
    // beyond its edge and erodes the same way as its neighbour. Recast leaves the border out of
    // the finished polygons. A single piece passes 0.
    const float border = float(borderSize) * cfg.cs;
    cfg.bmin[0] = areaMin[0] - border;
    cfg.bmin[1] = ObstacleBottom;
    cfg.bmin[2] = areaMin[1] - border;
    cfg.bmax[0] = areaMax[0] + border;
    cfg.bmax[1] = top;
    cfg.bmax[2] = areaMax[1] + border;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastParts parts;
    parts.Solid = rcAllocHeightfield();
    if (!parts.Solid ||
        !rcCreateHeightfield(&ctx, *parts.Solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not allocate the height field";
        return false;
    }
    // The ground is clipped to the area by the rasteriser.
    const float ground[12] = {input.GroundMin.x, 0.0f, input.GroundMin.y, input.GroundMin.x, 0.0f, input.GroundMax.y,
                              input.GroundMax.x, 0.0f, input.GroundMax.y, input.GroundMax.x, 0.0f, input.GroundMin.y};
    const int tris[6] = {0, 1, 2, 0, 2, 3};
    // Marked walkable outright, without a slope test: the ground is a level quad at y = 0, split
    // into two triangles.
    const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    if (!rcRasterizeTriangles(&ctx, ground, 4, tris, areas, 2, *parts.Solid, cfg.walkableClimb)) {
        error = "could not rasterise the ground";
        return false;
    }

    parts.Compact = rcAllocCompactHeightfield();
    if (!parts.Compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.Solid, *parts.Compact)) {
        error = "could not build the compact height field";
        return false;
    }
    // The compact field replaces the solid one, so its memory is released before the remaining
    // steps allocate theirs. The null keeps RecastParts from freeing it again.
    rcFreeHeightField(parts.Solid);
    parts.Solid = nullptr;

    // Obstacles are cut out before eroding, so erosion pushes them out by the agent radius too.
    for (const NavObstacle& o : input.Obstacles) {
        // A circle around the box, which holds at any yaw: half sizes (3, 4) give a reach of 5.
        // The test may keep a box that just misses the area, but it drops none that touches it.
        const float reach = o.Kind == NavObstacle::Shape::Circle ? o.Radius : glm::length(o.HalfSize);
        if (o.Center.x + reach < cfg.bmin[0] || o.Center.x - reach > cfg.bmax[0] || o.Center.z + reach < cfg.bmin[2] ||
            o.Center.z - reach > cfg.bmax[2])
            continue;  // another tile's
        MarkObstacle(ctx, o, top, *parts.Compact);
    }
    // The order is fixed: the distance field must be measured on the eroded area, and the regions
    // are grown from that distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.Compact) || !rcBuildDistanceField(&ctx, *parts.Compact) ||
        !rcBuildRegions(&ctx, *parts.Compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not partition the walkable area";
        return false;
    }

    parts.Contours = rcAllocContourSet();
    if (!parts.Contours || !rcBuildContours(&ctx, *parts.Compact, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                            *parts.Contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        error = "could not trace the walkable outlines";
        return false;
    }
    // Success with `data` still null, which Build and BuildTiles each interpret for themselves.
    if (parts.Contours->nconts == 0) return true;  // nothing walkable here
    parts.Mesh = rcAllocPolyMesh();
    // Recast indexes vertices with 16 bits, so a very detailed outline can fail here. For the
    // whole ground, that failure sends Build on to tiles.
    if (!parts.Mesh || !rcBuildPolyMesh(&ctx, *parts.Contours, cfg.maxVertsPerPoly, *parts.Mesh)) {
        error = "could not build polygons (too many obstacle corners?)";
        return false;
    }
    rcPolyMesh& pm = *parts.Mesh;
    if (pm.npolys == 0) return true;
    // Recast leaves the flags for the caller to fill in, and a polygon with no flag passes no
    // Detour filter.
    for (int i = 0; i < pm.npolys; ++i) pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    // The ground is flat, so Detour's own per-polygon detail triangles are enough.
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.MaxClimb;
    // The tile's place in the grid set up by BuildTiles; 0, 0 for a single piece.
    params.tileX = tileX;
    params.tileY = tileY;
    std::memcpy(params.bmin, pm.bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pm.bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Detour allocates `data`, and the caller owns it until a navigation mesh accepts it.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not create the navigation mesh data";
        return false;
    }
    polygons = pm.npolys;
    return true;
}

// The smallest power of two not below v: 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
unsigned int NextPowerOfTwo(unsigned int v) {
    unsigned int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Rounds down, so it is exact only for powers of two: 8 gives 3, 1 gives 0.
unsigned int Log2(unsigned int v) {
    unsigned int r = 0;
    while (v >>= 1) ++r;
    return r;
}

}  // namespace

// Returns null with `error` filled on failure; whatever was already allocated goes with the
// unique_ptr. On success `error` is empty.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshInput& input, const NavMeshSettings& settings,
                                        std::string& error) {
    error = CheckInput(input, settings);
    if (!error.empty()) return nullptr;

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->_settings = settings;
    const float groundMin[2] = {input.GroundMin.x, input.GroundMin.y};
    const float groundMax[2] = {input.GroundMax.x, input.GroundMax.y};
    unsigned char* data = nullptr;
    int dataSize = 0, polygons = 0;
    // One piece when it fits; a forest too dense for one piece of polygons is built in tiles.
    if (BuildArea(input, settings, groundMin, groundMax, 0, 0, 0, data, dataSize, polygons, error)) {
        // An empty result is final: tiles are tried only when BuildArea fails, not when it finds
        // nothing to walk on.
        if (!data) {
            error = "nothing is walkable: the obstacles cover the whole ground";
            return nullptr;
        }
        mesh->_nav = dtAllocNavMesh();
        if (!mesh->_nav || dtStatusFailed(mesh->_nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
            dtFree(data);  // the mesh did not take it
            error = "could not initialise the navigation mesh";
            return nullptr;
        }
        mesh->_polygonCount = polygons;
    } else if (!mesh->BuildTiles(input, settings, error)) {
        return nullptr;
    }
    // The single-piece attempt may have left its message behind even though the tiles then
    // succeeded.
    error.clear();
    mesh->_query = dtAllocNavMeshQuery();
    // The number is the size of the search's node pool. A path search that uses it up ends with
    // the best route so far, which FindPolyPath reports as partial.
    if (!mesh->_query || dtStatusFailed(mesh->_query->init(mesh->_nav, 8192))) {
        error = "could not initialise the navigation query";
        return nullptr;
    }
    mesh->_filter = std::make_unique<dtQueryFilter>();
    mesh->_filter->setIncludeFlags(WalkableFlag);
    mesh->_filter->setExcludeFlags(0);
    // Scratch space allocated once, so queries need no allocation of their own. Each search
    // overwrites the last one's polygons or corners. The element type has to be the same as
    // dtPolyRef.
    mesh->_polys = std::make_unique<unsigned int[]>(MaxPathPolys);
    mesh->_corners = std::make_unique<float[]>(MaxCorners * 3);
    return mesh;
}

// Builds the ground as a grid of separately made tiles, which Detour links along their shared
// edges. One failing tile fails the whole mesh, and Build then discards the tiles already added.
bool NavMesh::BuildTiles(const NavMeshInput& input, const NavMeshSettings& settings, std::string& error) {
    const float tileWorld = float(TileCells) * settings.CellSize;
    // Rounded up so the far edge is covered: a ground 100 wide with tiles of 32 gives 3.125, hence
    // 4 tiles.
    const int tilesX = int(std::ceil((input.GroundMax.x - input.GroundMin.x) / tileWorld));
    const int tilesY = int(std::ceil((input.GroundMax.y - input.GroundMin.y) / tileWorld));
    // Tile and polygon ids share 22 bits of a polygon reference (10 stay for the salt).
    const unsigned int tileBits = Log2(NextPowerOfTwo(unsigned(tilesX * tilesY)));
    // 5 x 3 tiles round up to 16, which takes 4 bits and leaves 18, or 262144 polygons a tile.
    // More tiles mean fewer polygons in each, and MinPolyBits is the least that may remain.
    if (tileBits > 22 - MinPolyBits) {
        error = fmt::format("the ground needs too many tiles ({} x {})", tilesX, tilesY);
        return false;
    }
    dtNavMeshParams params{};
    // Detour finds the tile under a point from this origin and tile size, so they must match the
    // tileMin computed in the loop below.
    params.orig[0] = input.GroundMin.x;
    params.orig[1] = ObstacleBottom;
    params.orig[2] = input.GroundMin.y;
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    _nav = dtAllocNavMesh();
    if (!_nav || dtStatusFailed(_nav->init(&params))) {
        error = "could not initialise the tiled navigation mesh";
        return false;
    }
    // The border has to be wider than the erosion, or the edge of the padded grid would eat into
    // the tile itself. A radius of 0.4 with cells of 0.25 gives 2 + 3 = 5 cells.
    const int borderSize = int(std::ceil(settings.AgentRadius / settings.CellSize)) + 3;
    _polygonCount = 0;
    for (int ty = 0; ty < tilesY; ++ty)
        for (int tx = 0; tx < tilesX; ++tx) {
            const float tileMin[2] = {input.GroundMin.x + float(tx) * tileWorld, input.GroundMin.y + float(ty) * tileWorld};
            // The last row and column stop at the ground's edge: with tiles of 32 on a ground of
            // 100, the fourth spans 96 to 100.
            const float tileMax[2] = {std::min(tileMin[0] + tileWorld, input.GroundMax.x),
                                      std::min(tileMin[1] + tileWorld, input.GroundMax.y)};
            unsigned char* data = nullptr;
            int dataSize = 0, polygons = 0;
            if (!BuildArea(input, settings, tileMin, tileMax, borderSize, tx, ty, data, dataSize, polygons, error)) {
                error = fmt::format("tile ({}, {}): {}", tx, ty, error);
                return false;
            }
            // A tile wholly covered by obstacles is simply absent from the grid; only a ground
            // without a single polygon is an error.
            if (!data) continue;
            if (dtStatusFailed(_nav->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                // A refused tile still belongs to this function; an accepted one belongs to the
                // mesh.
                dtFree(data);
                error = fmt::format("tile ({}, {}) could not be added", tx, ty);
                return false;
            }
            _polygonCount += polygons;
        }
    if (_polygonCount == 0) {
        error = "nothing is walkable: the obstacles cover the whole ground";
        return false;
    }
    return true;
}

// Returns 0, Detour's invalid reference, and leaves `nearest` alone when no walkable polygon lies
// within QueryExtents of the point. The extents reach that far to each side, so they are half the
// box's size.
unsigned int NavMesh::NearestPoly(const Vector3& point, Vector3& nearest) const {
    if (!Finite(point)) return 0;
    const float extents[3] = {_settings.QueryExtents.x, _settings.QueryExtents.y, _settings.QueryExtents.z};
    dtPolyRef ref = 0;
    float pt[3];
    // The search also succeeds when the box is empty, so the reference has to be checked as well
    // as the status.
    if (dtStatusFailed(_query->findNearestPoly(&point.x, extents, _filter.get(), &ref, pt)) || ref == 0) return 0;
    nearest = Vector3(pt[0], pt[1], pt[2]);
    return ref;
}

bool NavMesh::FindNearestPoint(const Vector3& point, Vector3& nearest) const {
    return NearestPoly(point, nearest) != 0;
}

// True means blocked, with `hit` filled; false means a clear line, with `hit` untouched. A start
// off the mesh, a target that is not finite or a failed cast counts as blocked at distance 0 with
// a zero normal.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavRaycastHit& hit) const {
    Vector3 start;
    const dtPolyRef startRef = NearestPoly(from, start);
    if (startRef == 0 || !Finite(to)) {
        hit = NavRaycastHit{from, Vector3(0.0f), 0.0f};
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int count = 0;
    // Kept at the start's height, so the hit point and its distance are measured in the horizontal
    // plane.
    const Vector3 end(to.x, start.y, to.z);
    if (dtStatusFailed(_query->raycast(startRef, &start.x, &end.x, _filter.get(), &t, normal, _polys.get(), &count,
                                       MaxPathPolys))) {
        hit = NavRaycastHit{start, Vector3(0.0f), 0.0f};
        return true;
    }
    if (t > 1.0f) return false;  // FLT_MAX: reached the end
    // t is the fraction of the line covered before the wall: 0.25 on a line of 10 puts the hit 2.5
    // from the start.
    const Vector3 at = start + (end - start) * t;
    hit = NavRaycastHit{at, Vector3(normal[0], normal[1], normal[2]), glm::length(at - start)};
    return true;
}

// Leaves the polygons in _polys, where the callers read the first `count` of them before any
// further search. `partial` is set only when it returns true, and `count` is then at least 1.
bool NavMesh::FindPolyPath(unsigned int startRef, unsigned int endRef, const Vector3& start, const Vector3& end,
                           int& count, bool& partial) {
    count = 0;
    const dtStatus status =
        _query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(), _polys.get(), &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // The last polygon is compared too, because a route cut off at MaxPathPolys comes back without
    // Detour's partial bit.
    partial = (status & DT_PARTIAL_RESULT) != 0 || _polys[count - 1] != endRef;
    return true;
}

// Both points are snapped first, so one slightly inside an obstacle can still count as reachable.
// A search that runs out of nodes or path space answers false.
bool NavMesh::IsReachable(const Vector3& from, const Vector3& to) {
    Vector3 start, end;
    const dtPolyRef startRef = NearestPoly(from, start);
    const dtPolyRef endRef = NearestPoly(to, end);
    if (startRef == 0 || endRef == 0) return false;
    int count = 0;
    bool partial = false;
    return FindPolyPath(startRef, endRef, start, end, count, partial) && !partial;
}

// Finds where a walk from `from` towards `target` can end: the target's own mesh point when the
// route is complete, otherwise a point on the last polygon reached. `reachable` is written only on
// success.
bool NavMesh::NearestReachablePoint(const Vector3& from, const Vector3& target, Vector3& reachable) {
    Vector3 start, end;
    const dtPolyRef startRef = NearestPoly(from, start);
    if (startRef == 0 || !Finite(target)) return false;
    dtPolyRef endRef = NearestPoly(target, end);
    // Only the target gets the wider search; a start away from the mesh has already failed above.
    if (endRef == 0) {
        const Vector3 e = _settings.QueryExtents * FarSearchScale;
        const float extents[3] = {e.x, e.y, e.z};
        float pt[3];
        if (dtStatusFailed(_query->findNearestPoly(&target.x, extents, _filter.get(), &endRef, pt)) || endRef == 0)
            return false;
        end = Vector3(pt[0], pt[1], pt[2]);
    }
    int count = 0;
    bool partial = false;
    if (!FindPolyPath(startRef, endRef, start, end, count, partial)) return false;
    if (!partial) {
        reachable = end;
        return true;
    }
    // An incomplete search ends in the polygon it estimated to be closest to the target, so the
    // point of it nearest to `end` is taken. This is a good stopping place, not a proven closest
    // one.
    float nearest[3];
    if (dtStatusFailed(_query->closestPointOnPoly(_polys[count - 1], &end.x, nearest, nullptr))) return false;
    reachable = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavPath& path) {
    // Reset first, so every early return leaves an empty path marked Invalid, even when the caller
    // reuses one from an earlier call.
    path.Corners.clear();
    path.Status = NavPathStatus::Invalid;
    Vector3 start, end;
    const dtPolyRef startRef = NearestPoly(from, start);
    const dtPolyRef endRef = NearestPoly(to, end);
    if (startRef == 0 || endRef == 0) return false;
    int count = 0;
    bool partial = false;
    if (!FindPolyPath(startRef, endRef, start, end, count, partial)) return false;
    if (partial) {
        // Aim at the nearest point of the last polygon reached.
        float nearest[3];
        // Without this, the corner search would be given an end outside the polygons it may cross.
        // If the lookup fails, `end` stays the snapped target.
        if (dtStatusSucceed(_query->closestPointOnPoly(_polys[count - 1], &end.x, nearest, nullptr)))
            end = Vector3(nearest[0], nearest[1], nearest[2]);
    }
    int cornerCount = 0;
    // Pulls the route tight inside its polygons, leaving the start, the turns and the end. The two
    // nulls skip the corner flags and polygon references, which NavPath is not given here.
    if (dtStatusFailed(_query->findStraightPath(&start.x, &end.x, _polys.get(), count, _corners.get(), nullptr,
                                                nullptr, &cornerCount, MaxCorners)))
        return false;
    // Copied out, since the next CalculatePath overwrites the scratch corners.
    path.Corners.reserve(size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.Corners.emplace_back(_corners[i * 3], _corners[i * 3 + 1], _corners[i * 3 + 2]);
    path.Status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

}  // namespace Engine
