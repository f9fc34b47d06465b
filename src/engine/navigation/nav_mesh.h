#pragma once
// The walkable surface of the loaded map, and queries on it. One nav mesh exists per Engine; it is
// built from triangles, or from the static colliders of the physics world once a map has loaded,
// and replaced by the next build. Queries on an engine with no nav mesh find nothing.
//
// Every walkable polygon is area 0; an area mask selects areas by bit (kAllAreas takes all).
#include "engine/base/math.h"

#include <string>
#include <vector>

namespace fv {

inline constexpr int kAllAreas = -1;

struct NavMeshBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.45f;  // the highest step an agent walks up
    float agentMaxSlope = 45;     // degrees
    float cellSize = 0.3f;
    float cellHeight = 0.1f;  // floors at whole multiples of it lie exactly on the mesh
    float minRegionArea = 8;  // square metres: smaller islands are dropped
    float mergeRegionArea = 20;
    float maxEdgeLength = 12;
    float maxSimplificationError = 1.3f;  // in cells
    float detailSampleDistance = 6;       // in cells
    float detailSampleMaxError = 1;       // in cell heights
};

struct NavMeshHit {
    Vec3 position{0};
    Vec3 normal{0};
    float distance = 0;
    int mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMesh {
    /// Builds from world-space triangles (three indices each, wound so that cross(b - a, c - a)
    /// faces up on a floor). Returns false, keeping no mesh, when nothing walkable comes out; bad
    /// input throws std::invalid_argument.
    static bool BuildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                   const NavMeshBuildSettings& settings = {});
    /// Builds from the enabled solid static colliders of the physics world on `layerMask`.
    static bool BuildFromPhysics(const NavMeshBuildSettings& settings = {}, int layerMask = ~0);
    static void Clear();
    static bool exists();
    static int polygonCount();

    /// The nearest point of the mesh within `maxDistance` of `source`.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);
    /// The corners of the shortest path; true when a path, complete or partial, was found.
    static bool CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path);
    /// Walks the mesh's surface in a straight line; true when an edge stops it before `target`
    /// (`hit` is then that point), false when the whole line is walkable.
    static bool Raycast(Vec3 source, Vec3 target, NavMeshHit& hit, int areaMask = kAllAreas);
};

}  // namespace fv
