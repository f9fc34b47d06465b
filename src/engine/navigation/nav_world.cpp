/*
 * Bakes triangles into a Detour mesh with Recast and moves a crowd of agents over it once a frame.
 * Build makes the mesh and hands it to ReplaceMesh, which starts a new query and crowd and puts
 * the registered agents back. Place gives an agent its crowd slot and Plan gives that slot a path,
 * so Place has to come first. Step copies settings and outside moves into the crowd, updates it,
 * then copies positions and headings back to the transforms. Slot numbers belong to one crowd:
 * whenever it is replaced, each agent's `index_` must be reset or assigned again.
 */
#include "engine/navigation/nav_world.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace fv {
namespace {

// Limits both the polygons of a planned path and the corners Remaining can measure. A route that
// needs more than 256 polygons comes back cut short, and Plan then handles it as a partial path.
constexpr int kMaxPath = 256;
// The crowd is initialised for agents up to this radius, so ParamsOf clamps to the same value.
constexpr float kMaxAgentRadius = 2;

// Recast's intermediate products, freed however the build ends.
struct BuildScratch {
    // These start null because the build can throw between any two stages, and the destructor then
    // frees whatever exists so far.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* poly = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Detour keeps polygon flags in 16 bits, so only the low 16 bits of an area mask take part:
// 0x10005 selects the same areas as 0x0005.
unsigned short FlagsOf(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xffff);
}

}  // namespace

NavWorld::NavWorld(Engine& engine) : engine_(engine) {
    looseFilter_.setIncludeFlags(0xffff);
    engine_.AddHook(Step::Animation, "navigation", [this] { Step(engine_.deltaTime); }, -100);
}

NavWorld::~NavWorld() {
    // The hook captures `this`, so it goes before anything it uses. Agents may outlive the world,
    // and clearing `world_` keeps their later calls, OnDisable among them, from reaching a
    // destroyed object.
    engine_.RemoveHook(Step::Animation, "navigation");
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->index_ = -1;
    }
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavWorld& NavWorld::Current() {
    return Engine::Current().Layer<NavWorld>();
}

// Checks the input, rasterises it into cells, traces polygons from the walkable cells and packs
// them for Detour. Bad input and failed stages throw before ReplaceMesh is reached, which leaves
// the mesh in use as it was. Input without any walkable ground is no error: it clears the mesh and
// returns false.
bool NavWorld::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                     const NavMeshBuildSettings& s) {
    auto started = std::chrono::steady_clock::now();
    if (indices.size() % 3 != 0) throw std::invalid_argument("nav mesh triangles need three indices each");
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            throw std::invalid_argument("a nav mesh triangle's index points past its vertices");
        }
    }
    // The negated comparisons also reject NaN, which `<= 0` would let through. A radius of 0 is
    // allowed and means no erosion.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0) {
        throw std::invalid_argument("nav mesh cells and agent sizes must be positive");
    }
    if (indices.empty()) {
        Clear();
        return false;
    }
    // At least one index has been checked against the vertices by now, so element 0 exists. Recast
    // reads the vector as packed triples of floats.
    const float* verts = &vertices[0].x;
    int nv = static_cast<int>(vertices.size());
    int nt = static_cast<int>(indices.size() / 3);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in whole cells, rounded to the strict side: headroom and radius up, climb
    // down. With 0.25 cells, a height of 1.9 gives 7.6 and so 8 cells, a climb of 0.4 gives 1.6
    // and so 1, and a radius of 0.6 gives 2.4 and so 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Region sizes are areas, hence the division by the square of the cell size: 2 square metres
    // at 0.25 m cells are 32 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // A sample distance of 0 switches off height sampling inside polygons, leaving the detail mesh
    // with less height information.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // As an example for the adjusted floor of the grid, a lowest point at 0 with 0.25 cells puts
    // `bmin[1]` at -0.249. The ground is then 0.249 above it and rounds up to one cell, whose top
    // lies at 0.001.
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Recast rounds a surface up to the next cell top. Starting the grid a hair above a whole number
    // of cells (one cell below the lowest point) puts floors at whole multiples of the cell height
    // exactly where they are, instead of a cell above them.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - cfg.ch + 1e-3f;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width < 1 || cfg.height < 1) {
        // Recast cannot rasterise into a grid with no cells (ground that is a line or a point).
        Clear();
        return false;
    }
    // The product is taken in 64 bits, since two large int sides could overflow before the
    // comparison. The limit is 67,108,864 cells in total, whatever the shape of the grid.
    if (static_cast<int64_t>(cfg.width) * cfg.height > int64_t{8192} * 8192) {
        throw std::invalid_argument(
            fmt::format("nav mesh: {} x {} cells is too large; use larger cells", cfg.width, cfg.height));
    }

    rcContext ctx(false);
    BuildScratch b;
    b.solid = rcAllocHeightfield();
    if (!b.solid || !rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        throw std::runtime_error("nav mesh: out of memory for the height field");
    }
    // Zero means not walkable. The next call marks only the triangles whose slope is within the
    // limit, and the rest are still rasterised as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *b.solid, cfg.walkableClimb)) {
        throw std::runtime_error("nav mesh: could not rasterise the triangles");
    }
    // The order matters. Low obstacles within the climb height are made walkable first, so that
    // kerbs and steps count, and then ledges and places without headroom are ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.compact = rcAllocCompactHeightfield();
    if (!b.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact)) {
        throw std::runtime_error("nav mesh: could not build the compact height field");
    }
    // Erosion pulls the walkable area back from walls by the agent's radius, so the mesh describes
    // where an agent's centre may be. The distance field must exist before regions are grown from
    // it.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.compact) || !rcBuildDistanceField(&ctx, *b.compact) ||
        !rcBuildRegions(&ctx, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        throw std::runtime_error("nav mesh: could not build regions");
    }
    b.contours = rcAllocContourSet();
    if (!b.contours || !rcBuildContours(&ctx, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours)) {
        throw std::runtime_error("nav mesh: could not trace contours");
    }
    b.poly = rcAllocPolyMesh();
    if (!b.poly || !rcBuildPolyMesh(&ctx, *b.contours, cfg.maxVertsPerPoly, *b.poly)) {
        throw std::runtime_error("nav mesh: could not build polygons");
    }
    b.detail = rcAllocPolyMeshDetail();
    if (!b.detail ||
        !rcBuildPolyMeshDetail(&ctx, *b.poly, *b.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.detail)) {
        throw std::runtime_error("nav mesh: could not build the detail mesh");
    }
    if (b.poly->npolys == 0) {
        Clear();
        buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        return false;
    }
    // Detour numbers vertices in 16 bits and reserves 0xffff, so the limit is tested here to give
    // an error that tells the user what to change.
    if (b.poly->nverts >= 0xffff) {
        throw std::runtime_error("nav mesh: the map has more than 65,534 nav mesh vertices; use larger cells");
    }
    // Query filters test flags, not areas, so each polygon gets the bit of its area number.
    // Recast's walkable area becomes area 0 and therefore flag 1; a polygon left with no flag
    // would match no filter.
    for (int i = 0; i < b.poly->npolys; ++i) {
        if (b.poly->areas[i] == RC_WALKABLE_AREA) b.poly->areas[i] = 0;
        b.poly->flags[i] = static_cast<unsigned short>(1u << b.poly->areas[i]);
    }

    dtNavMeshCreateParams params{};
    params.verts = b.poly->verts;
    params.vertCount = b.poly->nverts;
    params.polys = b.poly->polys;
    params.polyAreas = b.poly->areas;
    params.polyFlags = b.poly->flags;
    params.polyCount = b.poly->npolys;
    params.nvp = b.poly->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    // These three are in world units, unlike their namesakes in `cfg`, which count cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, b.poly->bmin);
    rcVcopy(params.bmax, b.poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) throw std::runtime_error("nav mesh: could not pack the mesh");
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh frees the buffer once it has loaded it. When loading fails,
    // the buffer is still this function's to free.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        throw std::runtime_error("nav mesh: could not load the mesh");
    }
    // The mesh belongs to the world from here on. The polygon count is set afterwards because
    // ReplaceMesh goes through Clear, which sets it to 0.
    ReplaceMesh(mesh);
    polygons_ = b.poly->npolys;
    buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log::Info("[NavMesh] {} polygons over {:.0f} x {:.0f} m in {:.1f} ms", polygons_, cfg.bmax[0] - cfg.bmin[0],
              cfg.bmax[2] - cfg.bmin[2], buildMs);
    return true;
}

// Agents stay registered and lose only their slots, so a later mesh can take them in again. The
// crowd and the query go before the mesh they point into.
void NavWorld::Clear() {
    for (NavMeshAgent* a : agents_) a->index_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
    polygons_ = 0;
}

void NavWorld::ReplaceMesh(dtNavMesh* mesh) {
    std::vector<std::pair<NavMeshAgent*, Vec3>> destinations;
    for (NavMeshAgent* a : agents_) {
        if (a->hasDestination_) destinations.push_back({a, a->destination_});
    }
    Clear();
    mesh_ = mesh;
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, 4096)))
        throw std::runtime_error("nav mesh: no memory for queries");
    // Leaves room to grow without rebuilding the crowd soon: 10 agents get 64 slots, 100 agents
    // get 200.
    MakeCrowd(std::max(64, static_cast<int>(agents_.size()) * 2));
    // Agents already in the scene join the new mesh where they stand, and keep their errands.
    for (NavMeshAgent* a : agents_) Place(*a, a->transform().position() - axis::up * a->baseOffset);
    // Planning waits until the agents are placed, because a path starts from the polygon an agent
    // stands on.
    for (auto& [a, target] : destinations) Plan(*a, target);
}

// Replaces the crowd and with it every slot and filter. Callers must have noted what they need
// from the old crowd, and must add the agents again afterwards.
void NavWorld::MakeCrowd(int capacity) {
    dtFreeCrowd(crowd_);
    crowd_ = dtAllocCrowd();
    capacity_ = capacity;
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_))
        throw std::runtime_error("nav mesh: no memory for agents");
    // Avoidance settings by quality, as the sample set them out.
    for (int q = 0; q < 4; ++q) {
        // Each quality starts from the crowd's own defaults and changes only the sampling. Slot 0
        // gets 5 divisions, 2 rings and depth 1, while slot 3 gets 7, 3 and 4, which costs more
        // time per agent.
        dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = static_cast<unsigned char>(q < 2 ? 5 : 7);
        p.adaptiveRings = static_cast<unsigned char>(q < 1 ? 2 : 3);
        p.adaptiveDepth = static_cast<unsigned char>(q + 1);
        crowd_->setObstacleAvoidanceParams(q, &p);
    }
    // The list mirrors the crowd's filter slots by position, so both start over together, with
    // slot 0 open to all areas.
    filterMasks_.assign(1, kAllAreas);
    crowd_->getEditableFilter(0)->setIncludeFlags(0xffff);
}

// Agents whose masks share the same low 16 bits share a slot. A slot once claimed keeps its mask
// until MakeCrowd starts the list again.
int NavWorld::FilterFor(int areaMask) {
    if (FlagsOf(areaMask) == 0xffff || !crowd_) return 0;
    for (size_t i = 0; i < filterMasks_.size(); ++i) {
        if (FlagsOf(filterMasks_[i]) == FlagsOf(areaMask)) return static_cast<int>(i);
    }
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks_.push_back(areaMask);
    int slot = static_cast<int>(filterMasks_.size() - 1);
    crowd_->getEditableFilter(slot)->setIncludeFlags(FlagsOf(areaMask));
    return slot;
}

// One filter object serves all callers, so the reference is good only until the next call with
// another mask.
const dtQueryFilter& NavWorld::Filter(int areaMask) {
    looseFilter_.setIncludeFlags(FlagsOf(areaMask));
    return looseFilter_;
}

dtPolyRef NavWorld::Nearest(Vec3 p, Vec3 extents, int areaMask, Vec3& nearest) {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no matching polygon, so both
    // are tested. `nearest` is left untouched on failure.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &Filter(areaMask), &ref, out)) || !ref) return 0;
    nearest = {out[0], out[1], out[2]};
    return ref;
}

// ---- Agents ----

void NavWorld::Add(NavMeshAgent& agent) {
    agent.world_ = this;
    // Enabling an agent again must not list it twice, or Step would handle it twice a frame.
    // Without a mesh it is only registered, and ReplaceMesh or Step places it later.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    if (ready()) Place(agent, agent.transform().position() - axis::up * agent.baseOffset);
}

void NavWorld::Remove(NavMeshAgent& agent) {
    if (crowd_ && agent.index_ >= 0) crowd_->removeAgent(agent.index_);
    // `world_` stays set, so the negative index is what makes AgentOf return null for a disabled
    // agent.
    agent.index_ = -1;
    agent.hasDestination_ = false;
    agent.status_ = NavMeshPathStatus::PathInvalid;
    std::erase(agents_, &agent);
}

// Translates an agent's settings into crowd terms and clamps them to ranges the crowd can work
// with. `halted` sets the top speed to 0, which lets the agent brake within its acceleration and
// keep its path.
dtCrowdAgentParams NavWorld::ParamsOf(const NavMeshAgent& a, bool halted) const {
    dtCrowdAgentParams p{};
    p.radius = std::min(std::max(a.radius, 0.01f), kMaxAgentRadius);
    p.height = std::max(a.height, 0.01f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = halted ? 0 : std::max(a.speed, 0.0f);
    // Both ranges grow with the size of the agent: a radius of 0.5 looks 6 units around for
    // neighbours and 15 along the path for shortcuts.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.obstacleAvoidanceType != ObstacleAvoidanceType::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        // None takes no slot, so the qualities are shifted down by one: HighQuality is 4 in the
        // enum and uses slot 3 of MakeCrowd's settings.
        p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidanceType) - 1);
    }
    // FilterFor may claim a new slot, which is why constness is cast away here.
    p.queryFilterType = static_cast<unsigned char>(const_cast<NavWorld*>(this)->FilterFor(a.areaMask));
    return p;
}

// Puts the agent on the mesh as a new crowd agent, which has no target. A caller that wants the
// old path to go on must call Plan afterwards, as Step does. When no mesh is near, the agent
// leaves the crowd and Step tries again each frame.
bool NavWorld::Place(NavMeshAgent& agent, Vec3 position) {
    if (!ready()) return false;
    // Half sizes of the search box, with a minimum for small agents: radius 0.5 and height 2
    // search 1 unit to each side and 2 up and down.
    Vec3 extents{std::max(agent.radius * 2, 1.0f), std::max(agent.height, 2.0f), std::max(agent.radius * 2, 1.0f)};
    Vec3 nearest;
    if (!Nearest(position, extents, agent.areaMask, nearest)) {
        if (agent.index_ >= 0) crowd_->removeAgent(agent.index_);
        agent.index_ = -1;
        return false;
    }
    if (agent.index_ >= 0) crowd_->removeAgent(agent.index_);
    int active = 0;
    for (NavMeshAgent* a : agents_) active += a->index_ >= 0;
    if (active + 1 > capacity_) {
        // Grow the crowd; everyone is placed again where they are.
        std::vector<NavMeshAgent*> others;
        for (NavMeshAgent* a : agents_) {
            if (a != &agent && a->index_ >= 0) others.push_back(a);
        }
        std::vector<std::pair<Vec3, Vec3>> state;
        state.reserve(others.size());
        // Positions are read while the old crowd still exists, since MakeCrowd frees it and the
        // slot numbers would then point to nothing.
        for (NavMeshAgent* a : others) state.push_back({a->nextPosition(), a->destination_});
        MakeCrowd(capacity_ * 2);
        for (size_t i = 0; i < others.size(); ++i) {
            others[i]->index_ = -1;
            // The parameters are made anew because MakeCrowd emptied the filter slots and an old
            // slot number may no longer stand for this agent's areas.
            auto p = ParamsOf(*others[i], false);
            others[i]->index_ = crowd_->addAgent(&state[i].first.x, &p);
            if (others[i]->hasDestination_) Plan(*others[i], state[i].second);
        }
    }
    auto params = ParamsOf(agent, false);
    agent.index_ = crowd_->addAgent(&nearest.x, &params);
    if (agent.index_ < 0) return false;
    // Step compares the transform with `written_` to notice outside moves, so the two must agree
    // after the agent's own write.
    agent.written_ = nearest + axis::up * agent.baseOffset;
    if (agent.updatePosition) agent.transform().SetPosition(agent.written_);
    return true;
}

// Searches the whole path now and writes it into the crowd agent, bypassing the crowd's request
// queue. Nothing is changed before the last early return, so a failed call leaves the old path in
// force.
bool NavWorld::Plan(NavMeshAgent& agent, Vec3 target) {
    dtCrowdAgent* ag = EditableAgentOf(agent);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const dtQueryFilter* filter = crowd_->getFilter(ag->params.queryFilterType);
    Vec3 onMesh;
    Vec3 extents{std::max(agent.radius * 4, 2.0f), std::max(agent.height * 2, 4.0f), std::max(agent.radius * 4, 2.0f)};
    dtPolyRef end = Nearest(target, extents, agent.areaMask, onMesh);
    dtPolyRef start = ag->corridor.getFirstPoly();
    if (!end || !start) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    query_->findPath(start, end, ag->npos, &onMesh.x, filter, path, &count, kMaxPath);
    if (count == 0) return false;
    // When the target cannot be reached, the search returns the way to the polygon it found
    // closest, so a last polygon other than `end` marks a partial path. Its goal is moved onto
    // that last polygon, because a corridor must end inside its own final polygon.
    bool partial = path[count - 1] != end;
    Vec3 goal = onMesh;
    if (partial) {
        float closest[3];
        query_->closestPointOnPoly(path[count - 1], &onMesh.x, closest, nullptr);
        goal = {closest[0], closest[1], closest[2]};
    }
    // These fields together put the crowd agent in the state a finished request would leave. A
    // valid state with no replan and no queue reference keeps the next update from searching
    // again.
    ag->corridor.setCorridor(&goal.x, path, count);
    ag->targetRef = path[count - 1];
    dtVcopy(ag->targetPos, &goal.x);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplanTime = 0;
    ag->partial = partial;
    agent.destination_ = goal;
    agent.hasDestination_ = true;
    agent.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    agent.remainingFrame_ = -1;
    return true;
}

const dtCrowdAgent* NavWorld::AgentOf(const NavMeshAgent& agent) const {
    if (!crowd_ || agent.index_ < 0) return nullptr;
    const dtCrowdAgent* ag = crowd_->getAgent(agent.index_);
    // The crowd returns a slot even when nobody occupies it, hence the test of `active`.
    return ag && ag->active ? ag : nullptr;
}

dtCrowdAgent* NavWorld::EditableAgentOf(const NavMeshAgent& agent) {
    if (!crowd_ || agent.index_ < 0) return nullptr;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.index_);
    return ag && ag->active ? ag : nullptr;
}

float NavWorld::Remaining(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = AgentOf(agent);
    if (!ag || !agent.hasDestination_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
    int count = ag->corridor.getPathCount();
    if (count == 0) return 0;
    std::vector<float> points(static_cast<size_t>(kMaxPath) * 3);
    int n = 0;
    // The corridor is a chain of polygons, so it is first pulled tight into corner points. Corners
    // at (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), count, points.data(), nullptr,
                             nullptr, &n, kMaxPath);
    float length = 0;
    for (int i = 1; i < n; ++i)
        length += dtVdist(&points[static_cast<size_t>(i - 1) * 3], &points[static_cast<size_t>(i) * 3]);
    if (n == 1) length = dtVdist(ag->npos, &points[0]);
    return length;
}

void NavWorld::Step(float dt) {
    if (!crowd_ || dt <= 0) return;
    // Runs over a copy, so a change to the agent list while transforms are being moved cannot
    // invalidate the loop.
    for (NavMeshAgent* a : std::vector<NavMeshAgent*>(agents_)) {
        if (a->index_ < 0) {
            Place(*a, a->transform().position() - axis::up * a->baseOffset);
            if (a->index_ < 0) continue;
        }
        // A transform moved from outside takes its agent along.
        if (a->updatePosition && glm::length(a->transform().position() - a->written_) > 1e-3f) {
            // Place starts the agent afresh without a target, so the path is planned again from
            // the new spot. Differences up to a thousandth of a unit count as rounding, not as a
            // move.
            Vec3 target = a->destination_;
            bool had = a->hasDestination_;
            if (Place(*a, a->transform().position() - axis::up * a->baseOffset) && had) Plan(*a, target);
            if (a->index_ < 0) continue;
        }
        const dtCrowdAgent* ag = AgentOf(*a);
        bool arrived = false;
        // The crowd lists only the next few corners, so the distance is known here only if the
        // last of them is the path's end. With 1 unit to the first corner and 0.5 more to the end,
        // `left` is 1.5, and a stopping distance of 2 halts the agent.
        if (a->hasDestination_ && a->stoppingDistance > 0 && ag && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            float left = dtVdist(ag->npos, &ag->cornerVerts[0]);
            for (int i = 1; i < ag->ncorners; ++i) {
                left += dtVdist(&ag->cornerVerts[static_cast<size_t>(i - 1) * 3],
                                &ag->cornerVerts[static_cast<size_t>(i) * 3]);
            }
            arrived = left <= a->stoppingDistance;
        }
        auto params = ParamsOf(*a, a->stopped_ || arrived);
        crowd_->updateAgentParameters(a->index_, &params);
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        const dtCrowdAgent* ag = AgentOf(*a);
        if (!ag) continue;
        // The agent has moved, so a distance measured earlier in this frame no longer holds.
        a->remainingFrame_ = -1;
        Vec3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
        Transform& t = a->transform();
        if (a->updatePosition) {
            a->written_ = at + axis::up * a->baseOffset;
            t.SetPosition(a->written_);
        }
        // Height is left out so that slopes do not tilt the object. Below 0.1 units a second the
        // direction is too unsteady to face, and the rotation stays. At 120 degrees a second and a
        // step of 0.02 s, the turn is at most 2.4 degrees.
        Vec3 v{ag->vel[0], 0, ag->vel[2]};
        if (a->updateRotation && glm::length(v) > 0.1f) {
            Quat want = LookRotation(v);
            t.SetRotation(RotateTowards(t.rotation(), want, a->angularSpeed * dt));
        }
    }
}

}  // namespace fv
