#pragma once
// Flat-shaded, bevelled primitives, appended to a mesh in the frame `m`. Every face gets its own
// vertices with the face normal; texture coordinates are laid flat on each face at `uvScale`
// repeats per metre, so bricks keep their size on any wall. A solid's box is reported to
// `solids` (when given) for the occlusion bake.
#include "engine/render/mesh.h"

#include <vector>

namespace fv::content {

/// The oriented box a shape fills, for occlusion.
struct Solid {
    Mat4 toLocal;  // world to the box's centre frame
    Vec3 half;
};

struct Paint {
    Color colour{1, 1, 1, 1};
    float uvScale = 1;
    float subdivide = 0;  // box faces are cut into cells no larger than this (0: not cut), for a finer bake
};

void AddBox(Mesh& mesh, const Mat4& m, Vec3 size, float bevel, const Paint& paint, std::vector<Solid>* solids);
/// A solid of revolution about y: `profile` is (radius, height) from bottom to top.
void AddLathe(Mesh& mesh, const Mat4& m, const std::vector<Vec2>& profile, int sides, const Paint& paint);
void AddCylinder(Mesh& mesh, const Mat4& m, float radius, float topRadius, float height, float bevel, int sides,
                 const Paint& paint, std::vector<Solid>* solids);
void AddSphere(Mesh& mesh, const Mat4& m, float radius, int detail, const Paint& paint, std::vector<Solid>* solids);
void AddCapsule(Mesh& mesh, const Mat4& m, float radius, float height, int sides, const Paint& paint,
                std::vector<Solid>* solids);
/// A side outline of (z, y) points extruded along x by `depth`, centred; its rims bevelled.
void AddExtrusion(Mesh& mesh, const Mat4& m, std::vector<Vec2> outline, float depth, float bevel, const Paint& paint,
                  std::vector<Solid>* solids);
/// A ramp of `size` rising towards +z.
void AddWedge(Mesh& mesh, const Mat4& m, Vec3 size, float bevel, const Paint& paint, std::vector<Solid>* solids);

/// Triangles of a simple polygon (ear clipping), as index triples into `outline`.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline);
float SignedArea(const std::vector<Vec2>& outline);
/// True when two edges of the outline that are not neighbours cross.
bool SelfIntersects(const std::vector<Vec2>& outline);

/// Bakes ambient occlusion into the vertices' alpha from the solids around them; `ground`
/// counts everything below y = 0 as solid too.
void BakeOcclusion(Mesh& mesh, const std::vector<Solid>& solids, bool ground, size_t firstVertex = 0);

}  // namespace fv::content
