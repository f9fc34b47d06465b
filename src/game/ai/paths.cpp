#include "game/ai/paths.h"

#include "engine/navigation/nav_mesh.h"

namespace fv {

std::optional<Vec3> NextCorner(Vec3 from, Vec3 to) {
    if (!NavMesh::exists()) return std::nullopt;
    NavMeshHit start, end;
    if (!NavMesh::SamplePosition(from, start, 2) || !NavMesh::SamplePosition(to, end, 4)) return std::nullopt;
    NavMeshPath path;
    if (!NavMesh::CalculatePath(start.position, end.position, kAllAreas, path) || path.corners.empty())
        return std::nullopt;
    // The first corner is where the walker stands; one within a step is passed already.
    for (const Vec3& corner : path.corners) {
        Vec3 flat(corner.x - from.x, 0, corner.z - from.z);
        if (glm::length(flat) > 0.8f) return corner;
    }
    return path.corners.back();
}

}  // namespace fv
