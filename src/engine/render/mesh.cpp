/*
 * Packs vertex colours, measures boxes, and joins or slims down meshes on the CPU. Appending and
 * welding edit vertices and indices in place, then bump the version so that the renderer uploads
 * again. Welding finds duplicates through a hash map keyed on snapped attributes; it changes index
 * values but not their number or order, so submesh ranges stay valid.
 */
#include "engine/render/mesh.h"

#include <cmath>
#include <unordered_map>

namespace fv {

uint32_t PackRgba(Color c) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Clamping first keeps an out-of-range
    // channel out of its neighbours' bits.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color UnpackRgba(uint32_t rgba) {
    auto f = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return {f(0), f(8), f(16), f(24)};
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
    // An empty box runs from 1e30 to -1e30; its corners would otherwise span a huge box that no
    // longer counts as empty.
    if (empty()) return out;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        out.Add(Vec3(m * Vec4(corner, 1)));
    }
    return out;
}

Bounds Mesh::bounds() const {
    Bounds b;
    for (auto& v : vertices) b.Add(v.position);
    return b;
}

std::vector<Submesh> Mesh::Parts() const {
    if (!submeshes.empty()) return submeshes;
    return {Submesh{0, static_cast<uint32_t>(indices.size())}};
}

void Mesh::Append(const Mesh& other, const Mat4& m) {
    // Without a list, the indices already here are one implied part. It must be listed before
    // another joins: 6 indices plus 3 more give {0, 6} and {6, 3}.
    if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    for (auto v : other.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1));
        v.normal = Normalized(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    Submesh part{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(other.indices.size())};
    for (auto i : other.indices) indices.push_back(base + i);
    submeshes.push_back(part);
    ++version;
}

namespace {

// Vertices are the same where they agree to a tenth of a millimetre, in every attribute.
int64_t Snap(float v) {
    return static_cast<int64_t>(std::llround(static_cast<double>(v) * 1e4));
}

struct VertexKey {
    std::array<int64_t, 8> values;
    uint32_t rgba;
    explicit VertexKey(const MeshVertex& v)
        : values{Snap(v.position.x), Snap(v.position.y), Snap(v.position.z), Snap(v.normal.x),
                 Snap(v.normal.y),   Snap(v.normal.z),   Snap(v.uv.x),       Snap(v.uv.y)},
          rgba(v.rgba) {}
    bool operator==(const VertexKey&) const = default;
};

struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const {
        size_t h = k.rgba;
        for (int64_t v : k.values) h = h * 1000003u ^ std::hash<int64_t>()(v);
        return h;
    }
};

}  // namespace

void Mesh::Weld() {
    std::unordered_map<VertexKey, uint32_t, VertexKeyHash> seen;
    seen.reserve(vertices.size());
    std::vector<MeshVertex> kept;
    kept.reserve(vertices.size());
    std::vector<uint32_t> moved(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        // A repeat leaves the first entry in place: vertices A, B, A keep A, B, and `moved`
        // becomes 0, 1, 0.
        auto [at, fresh] = seen.emplace(VertexKey(vertices[i]), static_cast<uint32_t>(kept.size()));
        if (fresh) kept.push_back(vertices[i]);
        moved[i] = at->second;
    }
    // Nothing merged, so the version stays and no upload follows.
    if (kept.size() == vertices.size()) return;
    for (uint32_t& index : indices) index = moved.at(index);
    vertices = std::move(kept);
    ++version;
}

}  // namespace fv
