#pragma once
// Geometry on the CPU. Meshes are flat-shaded: every triangle has its own three vertices carrying
// the face normal, so neighbouring faces never share a vertex. The colour's alpha holds the baked
// ambient occlusion (1 open, 0 fully shut in). The renderer uploads a mesh the first time it draws
// it and again whenever `version` changes; meshes are shared between renderers through shared_ptr.
#include "engine/base/math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fv {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    uint32_t rgba = 0xffffffff;  // as the bytes R, G, B, A in memory; A is the occlusion
};

uint32_t PackRgba(Color c);
Color UnpackRgba(uint32_t rgba);

struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void Add(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Add(const Bounds& b) {
        if (!b.empty()) Add(b.min), Add(b.max);
    }
    /// The box around this one after `m`.
    Bounds Transformed(const Mat4& m) const;
};

/// A run of indices drawn with one material: the renderer's material slot `i` draws submesh `i`.
struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// GL objects made for a mesh or texture, owned by it and freed with it. Only the renderer reads it.
struct GpuHandle {
    enum class Kind : uint8_t { None, Mesh, Texture };
    Kind kind = Kind::None;
    uint32_t buffer = 0, indexBuffer = 0, array = 0;  // a texture's name is in `buffer`
    uint64_t version = 0;                             // the data version last uploaded
    GpuHandle() = default;
    GpuHandle(const GpuHandle&) {}  // a copy uploads again
    GpuHandle& operator=(const GpuHandle&) { return *this; }
    ~GpuHandle();
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;  // empty: one submesh of all indices
    uint64_t version = 1;            // bump after changing the data
    mutable GpuHandle gpu;

    Bounds bounds() const;
    size_t triangleCount() const { return indices.size() / 3; }
    /// The submeshes, or the whole mesh as one when none are listed.
    std::vector<Submesh> Parts() const;
    /// Appends `other` after `m`, as one more submesh.
    void Append(const Mesh& other, const Mat4& m = Mat4(1));
    /// Makes vertices that are the same in every attribute one, so that the faces meeting there
    /// share it and the vertex stage runs for it once. The triangles stay as they were.
    void Weld();
};

}  // namespace fv
