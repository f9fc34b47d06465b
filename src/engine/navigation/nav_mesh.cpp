/*
 * Answers walkability queries through the current NavWorld and its Detour query object. Detour
 * searches from polygon references, so paths and rays first snap their start to the mesh with
 * Nearest, and paths their target too; the search then runs under the filter for the area mask.
 * Results are cleared on entry, so a failed query leaves nothing from an earlier one.
 */
#include "engine/navigation/nav_world.h"
#include "engine/physics/physics.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cstddef>

namespace fv {
namespace {

// Caps both the polygons and the corners of one path, whose buffers live on the stack.
constexpr int kMaxPath = 256;
const Vec3 kEndExtents{2, 4, 2};

}  // namespace

bool NavMesh::BuildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                 const NavMeshBuildSettings& settings) {
    return NavWorld::Current().Build(vertices, indices, settings);
}

bool NavMesh::BuildFromPhysics(const NavMeshBuildSettings& settings, int layerMask) {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    Physics::GatherStaticGeometry(vertices, indices, layerMask);
    return BuildFromTriangles(vertices, indices, settings);
}

void NavMesh::Clear() {
    NavWorld::Current().Clear();
}

bool NavMesh::exists() {
    return NavWorld::Current().ready();
}

int NavMesh::polygonCount() {
    return NavWorld::Current().polygons();
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavWorld& world = NavWorld::Current();
    // The negated comparison refuses a NaN distance as well as zero and negative ones.
    if (!world.ready() || !(maxDistance > 0)) return false;
    Vec3 nearest;
    if (!world.Nearest(source, Vec3(maxDistance), areaMask, nearest)) return false;
    float distance = glm::length(nearest - source);
    // The search extents apply per axis, so a point can fit them and still be too far: with a
    // maximum of 2, one that is 1.5 off in both x and z is about 2.12 away.
    if (distance > maxDistance) return false;
    hit.position = nearest;
    hit.normal = axis::up;
    hit.distance = distance;
    // Bit 0 stands for area 0, the area of every walkable polygon.
    hit.mask = 1;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavWorld& world = NavWorld::Current();
    if (!world.ready()) return false;
    Vec3 from, to;
    dtPolyRef start = world.Nearest(source, kEndExtents, areaMask, from);
    dtPolyRef end = world.Nearest(target, kEndExtents, areaMask, to);
    if (!start || !end) return false;
    const dtQueryFilter& filter = world.Filter(areaMask);
    dtPolyRef polys[kMaxPath];
    int count = 0;
    world.query()->findPath(start, end, &from.x, &to.x, &filter, polys, &count, kMaxPath);
    if (count == 0) return false;
    // When the target cannot be reached, Detour returns the way to the polygon closest to it, so a
    // last polygon other than end marks a partial path. The target is then pulled onto that
    // polygon, for the corners to end there.
    bool partial = polys[count - 1] != end;
    if (partial) {
        float closest[3];
        world.query()->closestPointOnPoly(polys[count - 1], &to.x, closest, nullptr);
        to = {closest[0], closest[1], closest[2]};
    }
    float points[kMaxPath * 3];
    int n = 0;
    world.query()->findStraightPath(&from.x, &to.x, polys, count, points, nullptr, nullptr, &n, kMaxPath);
    for (int i = 0; i < n; ++i)
        path.corners.push_back({points[static_cast<size_t>(i) * 3], points[i * 3 + 1], points[i * 3 + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavWorld& world = NavWorld::Current();
    if (!world.ready()) return false;
    Vec3 from;
    dtPolyRef start = world.Nearest(source, kEndExtents, areaMask, from);
    if (!start) {
        // Off the mesh, the ray stops where it starts.
        hit.position = source;
        hit.hit = true;
        return true;
    }
    const dtQueryFilter& filter = world.Filter(areaMask);
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef polys[kMaxPath];
    int count = 0;
    world.query()->raycast(start, &from.x, &target.x, &filter, &t, normal, polys, &count, kMaxPath);
    // Detour sets t to FLT_MAX when the ray reaches its target. Otherwise t is the fraction
    // covered: from x = 0 to x = 10, a t of 0.4 puts the hit at x = 4.
    if (t == FLT_MAX) {
        hit.position = target;
        hit.distance = glm::length(target - from);
        hit.mask = 1;
        return false;
    }
    hit.position = from + (target - from) * t;
    hit.normal = {normal[0], normal[1], normal[2]};
    // Measured from the snapped start, not from source.
    hit.distance = glm::length(hit.position - from);
    hit.mask = 1;
    hit.hit = true;
    return true;
}

}  // namespace fv
