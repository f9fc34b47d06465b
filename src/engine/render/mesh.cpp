#include "engine/render/mesh.h"

#include <cmath>

namespace fv {

uint32_t PackRgba(Color c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color UnpackRgba(uint32_t rgba) {
    auto f = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255.0f; };
    return {f(0), f(8), f(16), f(24)};
}

Bounds Bounds::Transformed(const Mat4& m) const {
    Bounds out;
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
    if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    auto base = static_cast<uint32_t>(vertices.size());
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

}  // namespace fv
