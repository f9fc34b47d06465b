#pragma once
// The renderer's GL state, shared by the files that draw (render/ only).
#include "engine/render/gl.h"
#include "engine/render/label.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace fv {

class MeshRenderer;

/// A program and its uniform locations, looked up once each.
struct Program {
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint operator[](const char* name);
};

struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& viewProj);
    bool Sees(const Bounds& b) const;
};

/// What a camera pass needs to know.
struct View {
    Mat4 view{1}, projection{1}, viewProj{1};
    Vec3 position{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    uint32_t mask = ~0u;
    float farClip = 400;
};

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t rgba;
};

struct StaticBatch {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int layer = 0;
    bool castShadows = true;
    Bounds bounds;
};

struct Renderer::State {
    /// Lit variants by their bits: the shadow map (1), rim light (2), a decal (4), a main texture (8),
    /// and 16 times the number of point lights (0 to 4). Each is compiled when first drawn with.
    static constexpr int kLitVariants = 16 * 5;
    Program lit[kLitVariants];
    Program outline, depth, sky, sprite, ui;
    Mesh skyMesh;  // built for the skyline it has
    float skyHeight = -1, skySeed = 0;
    GLuint spriteArray = 0, spriteBuffer = 0, spriteIndices = 0;
    GLuint uiArray = 0, uiBuffer = 0, uiIndices = 0;
    GLuint shadowFrame = 0, shadowDepth = 0;
    int shadowSize = 0;
    Mat4 shadowMatrix{1};
    Mat4 shadowViewProj{1};  // the sun's view of what its map covers
    bool shadowReady = false;
    int shadowAge = 0;  // frames since the shadow map was drawn
    std::unique_ptr<RenderTexture> sceneTarget;
    std::shared_ptr<Texture> white, softDisc;
    float time = 0;

    ui::DrawList uiList;
    struct UiImage {
        std::weak_ptr<const ui::Image> image;
        GLuint texture = 0;
        uint64_t version = 0;
        int width = 0, height = 0;  // of the texture as last uploaded whole
    };
    std::unordered_map<const ui::Image*, UiImage> uiImages;

    struct BillboardBatch {
        std::string texture;
        std::vector<Billboard> quads;
        bool additive = false;
        int layer = 0;
    };
    std::vector<BillboardBatch> billboards;
    std::unordered_map<std::string, std::shared_ptr<Texture>> named;

    std::vector<StaticBatch> batches;
    uint64_t batchedGeneration = ~0ull;

    std::vector<SpriteVertex> sprites;  // scratch
    std::vector<uint32_t> spriteIndexScratch;
};

namespace gpu {
/// Uploads when new or changed, and binds the vertex array.
void BindMesh(const Mesh& mesh);
/// Uploads when new or changed, and binds to the texture unit.
void BindTexture(const Texture& texture, int unit);
}  // namespace gpu

/// Merges the static renderers into batches by material, layer and 32 m cell.
std::vector<StaticBatch> BuildStaticBatches(const std::vector<MeshRenderer*>& renderers);

}  // namespace fv
