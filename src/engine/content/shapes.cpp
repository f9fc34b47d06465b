/*
 * Appends bevelled boxes, surfaces of revolution and extruded outlines to a mesh, and bakes into
 * it how much nearby solids close it in. The shape functions place their corners by the matrix and
 * pass flat convex faces to Polygon, which writes the vertices and indices. Round shapes go
 * through AddLathe, wedges through AddExtrusion. Given a list, a shape also adds one simplified
 * box to it. BakeOcclusion tests points against those boxes and keeps the result in vertex alpha,
 * so the mesh and the solids must share one space when it runs.
 */
#include "engine/content/shapes.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <unordered_map>

namespace fv::content {

namespace {

// Projects along the axis the normal leans to most; on a tie x wins over y, and y over z. The
// point is already placed, so the texture keeps its repeats per metre whatever the part's scale,
// and runs on across faces in one plane. On a face towards +x at scale 0.5, the point (2, 3, 5)
// gets (-2.5, 1.5).
Vec2 PlanarUv(Vec3 p, Vec3 n, float scale) {
    Vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return Vec2(n.x > 0 ? -p.z : p.z, p.y) * scale;
    if (a.y >= a.z) return Vec2(p.x, n.y > 0 ? p.z : -p.z) * scale;
    return Vec2(n.z > 0 ? p.x : -p.x, p.y) * scale;
}

/// Emits a convex polygon (already in the mesh's frame) facing `outward`.
void Polygon(Mesh& mesh, std::vector<Vec3> points, Vec3 outward, const Paint& paint) {
    if (points.size() < 3) return;
    // The cross products of the fan add up to a vector of twice the polygon's area, so one very
    // short corner does not spoil the normal and a face of no area is dropped below.
    Vec3 normal{0};
    for (size_t i = 1; i + 1 < points.size(); ++i)
        normal += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
    if (glm::length(normal) < 1e-12f) return;  // degenerate
    // `outward` only chooses the side; the stored normal is the polygon's own. Callers may thus
    // give the corners in either direction round, and a matrix that mirrors does not turn faces
    // inside out.
    if (glm::dot(normal, outward) < 0) std::reverse(points.begin(), points.end()), normal = -normal;
    normal = glm::normalize(normal);
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    // Alpha starts at 1, fully open, whatever the paint says, because BakeOcclusion keeps its
    // result there and can only lower it.
    uint32_t rgba = PackRgba(paint.colour.WithAlpha(1));
    for (Vec3 p : points) mesh.vertices.push_back({p, normal, PlanarUv(p, normal, paint.uvScale), rgba});
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

Vec3 Apply(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1));
}
// Uses the inverse transpose, so a normal stays perpendicular to its face under uneven scale. The
// matrix must be invertible.
Vec3 ApplyDir(const Mat4& m, Vec3 d) {
    return Normalized(glm::transpose(glm::inverse(glm::mat3(m))) * d);
}

void AddSolid(std::vector<Solid>* solids, const Mat4& m, Vec3 centre, Vec3 half) {
    if (!solids) return;
    // The box keeps its own frame, with the scale of `m` inside the inverse, so `half` stays in
    // unscaled units: at scale 2 and a half size of 0.5, a point 0.9 m from the centre maps to
    // 0.45 and is inside. The floor of 1 mm keeps a flat shape from having no thickness.
    Mat4 frame = m * glm::translate(Mat4(1), centre);
    solids->push_back({glm::inverse(frame), glm::max(half, Vec3(0.001f))});
}

/// A flat quad cut into a grid of cells no larger than `cell`.
void GridQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 d, Vec3 outward, const Paint& paint) {
    // a: corner, b: along u, d: along v.
    int nu = 1, nv = 1;
    // Shade is stored per vertex, so a large face needs vertices in between to show it. A side of
    // 12 m at 2 m gives 6 cells. The cap of 64 limits the vertex count: a side of 200 m gets cells
    // of 3.125 m.
    if (paint.subdivide > 0) {
        nu = std::clamp(static_cast<int>(std::ceil(Distance(a, b) / paint.subdivide)), 1, 64);
        nv = std::clamp(static_cast<int>(std::ceil(Distance(a, d) / paint.subdivide)), 1, 64);
    }
    Vec3 du = (b - a) / static_cast<float>(nu), dv = (d - a) / static_cast<float>(nv);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            Vec3 p = a + du * static_cast<float>(i) + dv * static_cast<float>(j);
            Polygon(mesh, {p, p + du, p + du + dv, p + dv}, outward, paint);
        }
}

}  // namespace

void AddBox(Mesh& mesh, const Mat4& m, Vec3 size, float bevel, const Paint& paint, std::vector<Solid>* solids) {
    Vec3 h = size * 0.5f;
    // Kept below half the smallest side, so that the flat faces never shrink to nothing or turn
    // over.
    float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
    // The point of face `axis` at the corner of signs s.
    auto facePoint = [&](int axis, Vec3 s) {
        Vec3 p;
        // The face lies at full size on its own axis and is drawn in by b on the other two. For a
        // 1 m cube with b = 0.04, the corner (1, 1, 1) of the +x face is (0.5, 0.46, 0.46). Edge
        // strips and corner triangles reuse these points, so they meet the faces without gaps.
        for (int k = 0; k < 3; ++k) p[k] = k == axis ? s[k] * h[k] : s[k] * (h[k] - b);
        return Apply(m, p);
    };
    auto dir = [&](Vec3 d) { return ApplyDir(m, d); };
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 c0(0), c1(0), c3(0);
            c0[axis] = c1[axis] = c3[axis] = s;
            c0[u] = -1, c0[v] = -1;
            c1[u] = 1, c1[v] = -1;
            c3[u] = -1, c3[v] = 1;
            Vec3 n(0);
            n[axis] = s;
            GridQuad(mesh, facePoint(axis, c0), facePoint(axis, c1), facePoint(axis, c3), dir(n), paint);
        }
    if (b > 0) {
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                // The axis the edge runs along is the one left over, as the three indices add up
                // to 3: for i = 0 and j = 2 it is 1. Three pairs with four sign choices give the
                // 12 edges.
                int k = 3 - i - j;
                for (float si : {-1.0f, 1.0f})
                    for (float sj : {-1.0f, 1.0f}) {
                        Vec3 lo(0), hi(0);
                        lo[i] = hi[i] = si;
                        lo[j] = hi[j] = sj;
                        lo[k] = -1;
                        hi[k] = 1;
                        Vec3 n(0);
                        n[i] = si, n[j] = sj;
                        Polygon(mesh, {facePoint(i, lo), facePoint(i, hi), facePoint(j, hi), facePoint(j, lo)}, dir(n),
                                paint);
                    }
            }
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c are the signs on x, y and z: c = 5 is the corner (1, -1, 1).
            Vec3 s{c & 1 ? 1.0f : -1.0f, c & 2 ? 1.0f : -1.0f, c & 4 ? 1.0f : -1.0f};
            Polygon(mesh, {facePoint(0, s), facePoint(1, s), facePoint(2, s)}, dir(s), paint);
        }
    }
    AddSolid(solids, m, Vec3(0), h);
}

// Turns a profile of (radius, y) points about the y axis. The profile must run from bottom to top
// along the outside, as the outward side is taken to be on its right; the other way round, every
// face would point inward.
void AddLathe(Mesh& mesh, const Mat4& m, const std::vector<Vec2>& profile, int sides, const Paint& paint) {
    sides = std::clamp(sides, 3, 64);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 p0 = profile[i], p1 = profile[i + 1];
        Vec2 t = p1 - p0;
        // Points may coincide, as at the middle of a capsule with no straight part; such a step
        // has no direction and no area.
        if (glm::length(t) < 1e-6f) continue;
        Vec2 n2 = Normalized(Vec3(t.y, -t.x, 0));
        for (int s = 0; s < sides; ++s) {
            float a0 = 6.2831853f * s / sides, a1 = 6.2831853f * (s + 1) / sides, am = (a0 + a1) * 0.5f;
            auto at = [&](Vec2 p, float a) { return Apply(m, {p.x * std::sin(a), p.y, p.x * std::cos(a)}); };
            Vec3 outward = ApplyDir(m, {n2.x * std::sin(am), n2.y, n2.x * std::cos(am)});
            std::vector<Vec3> quad;
            quad.push_back(at(p0, a0));
            // At radius 0 both angles give the same point, so it is added once and the quad
            // becomes a triangle, as at a pole or the middle of a cap.
            if (p0.x > 1e-6f) quad.push_back(at(p0, a1));
            quad.push_back(at(p1, a1));
            if (p1.x > 1e-6f) quad.push_back(at(p1, a0));
            Polygon(mesh, quad, outward, paint);
        }
    }
}

void AddCylinder(Mesh& mesh, const Mat4& m, float radius, float topRadius, float height, float bevel, int sides,
                 const Paint& paint, std::vector<Solid>* solids) {
    float h = height * 0.5f;
    // A top radius of 0 forces the bevel to 0, so a cone takes the plain profile and keeps its
    // point.
    float b = std::clamp(bevel, 0.0f, std::min({radius, topRadius, h}) * 0.9f);
    std::vector<Vec2> profile{{0, -h}};
    if (b > 0) {
        profile.insert(profile.end(), {{radius - b, -h}, {radius, -h + b}, {topRadius, h - b}, {topRadius - b, h}});
    } else {
        profile.insert(profile.end(), {{radius, -h}, {topRadius, h}});
    }
    profile.push_back({0, h});
    AddLathe(mesh, m, profile, sides, paint);
    // The solid is a box standing in for a round body: 0.85 of the radius lies between the square
    // that fits inside the circle (about 0.71) and the one around it (1).
    float r = std::max(radius, topRadius) * 0.85f;
    AddSolid(solids, m, Vec3(0), {r, h, r});
}

void AddSphere(Mesh& mesh, const Mat4& m, float radius, int detail, const Paint& paint, std::vector<Solid>* solids) {
    // Detail 2 gives 6 rings and 12 sides, the top detail of 8 gives 24 and 48. The sides stay
    // under AddLathe's cap of 64.
    int rings = std::clamp(detail, 1, 8) * 3;
    std::vector<Vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = 3.14159265f * i / rings;
        profile.push_back({radius * std::sin(a), -radius * std::cos(a)});
    }
    AddLathe(mesh, m, profile, rings * 2, paint);
    AddSolid(solids, m, Vec3(0), Vec3(radius * 0.7f));
}

void AddCapsule(Mesh& mesh, const Mat4& m, float radius, float height, int sides, const Paint& paint,
                std::vector<Solid>* solids) {
    // The half length of the straight middle: radius 0.1 and height 0.5 give 0.15, so the ends lie
    // at 0.25 either way. With a height of twice the radius it is 0 and the shape is a sphere.
    float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec2> profile;
    const int cap = 2;  // rings per end: round enough for limbs at a low cost
    for (int i = 0; i <= cap; ++i) {
        float a = 1.5707963f * i / cap;
        profile.push_back({radius * std::sin(a), -straight - radius * std::cos(a)});
    }
    for (int i = 0; i <= cap; ++i) {
        float a = 1.5707963f * i / cap;
        profile.push_back({radius * std::cos(a), straight + radius * std::sin(a)});
    }
    AddLathe(mesh, m, profile, sides, paint);
    AddSolid(solids, m, Vec3(0), {radius * 0.75f, straight + radius * 0.75f, radius * 0.75f});
}

// Positive when the points run counter-clockwise, negative when clockwise, 0 for an empty list.
// (0, 0), (1, 0), (0, 1) gives 0.5.
float SignedArea(const std::vector<Vec2>& o) {
    float area = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        Vec2 a = o[i], b = o[(i + 1) % o.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

namespace {
// Twice the signed area of the triangle: positive when c lies to the left of the line from a to b,
// 0 when the three are in line.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
// Needs the triangle counter-clockwise; points on its edges count as inside.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
// Each segment's ends must lie strictly on opposite sides of the other, so segments that merely
// touch or lie along each other do not cross.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}
}  // namespace

bool SelfIntersects(const std::vector<Vec2>& o) {
    size_t n = o.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner and are passed over; the first and the last edge
            // are neighbours too.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;
            if (Crosses(o[i], o[(i + 1) % n], o[j], o[(j + 1) % n])) return true;
        }
    return false;
}

// Cuts off ears: corners that turn outward and whose triangle holds no other point. A square gives
// (3, 0, 1), then (1, 2, 3). The indices refer to the outline as passed in, even when it runs
// clockwise, because only the working list is reversed.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> left(outline.size());
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    bool ccw = SignedArea(outline) > 0;
    if (!ccw) std::reverse(left.begin(), left.end());
    size_t guard = 0;
    // Each pass removes a corner or ends the loop, and the guard bounds it besides. The last three
    // corners, or whatever is left when no ear is found, become a fan below.
    while (left.size() > 3 && guard++ < outline.size() * outline.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Cross(a, b, c) <= 1e-9f) continue;  // reflex or flat
            bool empty = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && Inside(outline[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (left.size() >= 3)
        for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

void AddExtrusion(Mesh& mesh, const Mat4& m, std::vector<Vec2> outline, float depth, float bevel, const Paint& paint,
                  std::vector<Solid>* solids) {
    if (outline.size() < 3) return;
    // The edge normals below and the inset assume a counter-clockwise outline, so either direction
    // may be passed in.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    size_t n = outline.size();
    float hd = depth * 0.5f;
    float b = std::clamp(bevel, 0.0f, hd * 0.9f);
    // The outline moved inward by b along the mitred normals of its corners.
    std::vector<Vec2> inset(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        Vec2 e0 = glm::normalize(here - prev), e1 = glm::normalize(next - here);
        Vec2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x};  // outward, the outline running counter-clockwise
        Vec2 mid = n0 + n1;
        float len = glm::length(mid);
        Vec2 miter = len > 1e-4f ? mid / len : n0;
        // The corner moves further than b so that both its edges move by b: at a right angle the
        // factor is 1.414. The cap of 2 is reached at a corner of 60 degrees; without it, sharper
        // corners would shoot far into the shape.
        float scale = std::min(2.0f, 1.0f / std::max(0.3f, glm::dot(miter, n0)));
        inset[i] = here - miter * (b * scale);
    }
    // The outline holds (z, y), so its first coordinate becomes z and the depth runs along x.
    auto at = [&](Vec2 p, float x) { return Apply(m, {x, p.y, p.x}); };
    // Sides.
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], c = outline[(i + 1) % n];
        Vec2 e = c - a;
        Vec3 outward = ApplyDir(m, Normalized(Vec3(0, -e.x, e.y)));
        // Sides stop short of the ends by b, and the strips below lead from there to the inset
        // caps. With depth 0.045 and bevel 0.009 the sides span -0.0135 to 0.0135 and the caps lie
        // at 0.0225 either way.
        Polygon(mesh, {at(a, -hd + b), at(c, -hd + b), at(c, hd - b), at(a, hd - b)}, outward, paint);
        if (b > 0) {
            Vec2 ia = inset[i], ic = inset[(i + 1) % n];
            for (float s : {-1.0f, 1.0f}) {
                Vec3 bevelOut =
                    ApplyDir(m, Normalized(Vec3(s, -e.x, e.y) * Vec3(1, 1 / glm::length(e), 1 / glm::length(e))));
                Polygon(mesh, {at(a, s * (hd - b)), at(c, s * (hd - b)), at(ic, s * hd), at(ia, s * hd)}, bevelOut,
                        paint);
            }
        }
    }
    // Caps.
    std::vector<uint32_t> triangles = Triangulate(inset);
    // An outline may be concave while Polygon takes convex faces only, hence the triangles. Both
    // ends share them, and Polygon turns those that face the wrong way.
    for (float s : {-1.0f, 1.0f}) {
        Vec3 outward = ApplyDir(m, {s, 0, 0});
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
            Polygon(mesh,
                    {at(inset[triangles[t]], s * hd), at(inset[triangles[t + 1]], s * hd),
                     at(inset[triangles[t + 2]], s * hd)},
                    outward, paint);
    }
    if (solids) {
        Bounds box;
        for (Vec2 p : outline) box.Add(Vec3(0, p.y, p.x));
        Vec3 half = box.extents();
        half.x = hd;
        // An outline fills only part of its box; a smaller box keeps thin shapes from darkening too much.
        AddSolid(solids, m, Vec3(0, box.center().y, box.center().z), half * Vec3(1, 0.7f, 0.7f));
    }
}

void AddWedge(Mesh& mesh, const Mat4& m, Vec3 size, float bevel, const Paint& paint, std::vector<Solid>* solids) {
    Vec3 h = size * 0.5f;
    // The outline rises from low at -z to full height at +z. No solid is asked of the extrusion,
    // because the box below fits the ramp better.
    AddExtrusion(mesh, m, {{-h.z, -h.y}, {h.z, -h.y}, {h.z, h.y}}, size.x, bevel, paint, nullptr);
    // Covers the lower half of the height and the rear three quarters of the length, starting
    // where the ramp has reached half of that lower box. Solid space above the slope would darken
    // the ramp itself.
    AddSolid(solids, m, {0, -h.y * 0.5f, h.z * 0.25f}, {h.x, h.y * 0.5f, h.z * 0.75f});
}

void BakeOcclusion(Mesh& mesh, const std::vector<Solid>& solids, bool ground, size_t firstVertex) {
    // A coarse grid of the solids' world boxes keeps each probe to its neighbours.
    constexpr float kCell = 2.0f;
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(static_cast<uint64_t>(k.x) * 73856093u ^ static_cast<uint64_t>(k.y) * 19349663u ^
                                       static_cast<uint64_t>(k.z) * 83492791u);
        }
    };
    std::unordered_map<Key, std::vector<uint32_t>, Hash> grid;
    std::vector<uint32_t> huge;  // the ground and the like, tested apart from the grid
    for (uint32_t i = 0; i < solids.size(); ++i) {
        Bounds local;
        local.Add(-solids[i].half);
        local.Add(solids[i].half);
        Bounds world = local.Transformed(glm::inverse(solids[i].toLocal));
        Vec3 lo = glm::floor(world.min / kCell), hi = glm::floor(world.max / kCell);
        // A solid more than 64 cells across would fill the grid with entries, so it is tested
        // against every probe instead.
        if (glm::any(glm::greaterThan(hi - lo, Vec3(64)))) {
            huge.push_back(i);
            continue;
        }
        // Listed in each cell its world box touches, so a probe has to look only in the one cell
        // it falls in.
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x)
            for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
                for (int z = static_cast<int>(lo.z); z <= static_cast<int>(hi.z); ++z) grid[{x, y, z}].push_back(i);
    }
    auto solidAt = [&](Vec3 p) {
        // With `ground` set, everything below y = 0 blocks, as if the mesh stood on an endless
        // floor.
        if (ground && p.y < 0) return true;
        auto inside = [&](uint32_t i) {
            Vec3 q = Vec3(solids[i].toLocal * Vec4(p, 1));
            return glm::all(glm::lessThanEqual(glm::abs(q), solids[i].half));
        };
        for (uint32_t i : huge)
            if (inside(i)) return true;
        auto it =
            grid.find({static_cast<int64_t>(std::floor(p.x / kCell)), static_cast<int64_t>(std::floor(p.y / kCell)),
                       static_cast<int64_t>(std::floor(p.z / kCell))});
        if (it == grid.end()) return false;
        for (uint32_t i : it->second)
            if (inside(i)) return true;
        return false;
    };
    // Fixed probe directions over a hemisphere, and three reaches.
    static const std::array<Vec3, 10> kDirections = [] {
        std::array<Vec3, 10> d{};
        for (int i = 0; i < 10; ++i) {
            // The rise along the normal cycles through 0.2, 0.575 and 0.95, so no probe runs flat
            // along the surface. The directions are fixed, which makes the bake give the same
            // result each time.
            float up = 0.2f + 0.75f * ((i % 3) / 2.0f);
            float around = 6.2831853f * (i * 0.618034f);
            float flat = std::sqrt(1 - up * up);
            d[i] = {flat * std::cos(around), up, flat * std::sin(around)};
        }
        return d;
    }();
    static const float kReach[] = {0.15f, 0.4f, 0.9f};
    // Vertices at one place with one normal share the answer.
    std::unordered_map<Key, float, Hash> memo;
    for (size_t v = firstVertex; v < mesh.vertices.size(); ++v) {
        MeshVertex& vertex = mesh.vertices[v];
        Vec3 n = vertex.normal;
        auto cell = [](float p, float n) {
            // Places are rounded to 5 mm and normals to eighths. The factor 31 is larger than the
            // 17 values the normal can add, -8 to 8, so the two cannot mix: p = 1.003 and n = 1
            // give 201 * 31 + 8 = 6239.
            return static_cast<int64_t>(std::round(p * 200)) * 31 + static_cast<int64_t>(n * 8);
        };
        Key key{cell(vertex.position.x, n.x), cell(vertex.position.y, n.y), cell(vertex.position.z, n.z)};
        auto found = memo.find(key);
        float open;
        if (found != memo.end()) {
            open = found->second;
        } else {
            Vec3 t =
                std::abs(n.y) < 0.9f ? Normalized(glm::cross(n, axis::up)) : Normalized(glm::cross(n, axis::right));
            Vec3 bt = glm::cross(n, t);
            float blocked = 0, total = 0;
            // Lifted 3 cm off the surface, so that the flat face of a box does not find its own
            // solid and go dark.
            Vec3 start = vertex.position + n * 0.03f;
            for (Vec3 d : kDirections) {
                Vec3 dir = t * d.x + n * d.y + bt * d.z;
                for (float reach : kReach) {
                    // Near hits count for more: about 0.77 at 0.15 m, 0.56 at 0.4 m and 0.36 at
                    // 0.9 m.
                    float weight = 1.0f / (1.0f + reach * 2);
                    total += weight;
                    if (solidAt(start + dir * reach)) blocked += weight;
                }
            }
            // With 3 of the 10 directions blocked at every reach, the share is 0.3 and the result
            // 1 - 0.39 = 0.61. From a share of about 0.54 on, the floor of 0.3 holds, so nothing
            // goes fully black.
            open = std::max(0.3f, 1.0f - 1.3f * (blocked / total));
            memo.emplace(key, open);
        }
        Color c = UnpackRgba(vertex.rgba);
        // Taking the smaller value means a second bake can darken a vertex further but not lighten
        // it.
        vertex.rgba = PackRgba(c.WithAlpha(std::min(c.a, open)));
    }
    ++mesh.version;
}

}  // namespace fv::content
