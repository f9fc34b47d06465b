// The sky as geometry: a dome of view directions and two rings of towers standing on the horizon.
// The gradient is worked out per vertex and the towers are flat shapes, so a sky pixel costs a few
// multiplications; only the sun's disc and glow are per pixel.
#include "engine/render/sky.h"

#include <cmath>

namespace fv {

namespace {

constexpr float kTwoPi = 6.2831853f;
// How far below the horizon the towers reach: the dome's bend from sky to skyline hides behind them.
constexpr float kTowerFoot = -0.05f;

float Hash(float x, float seed) {
    float v = std::sin(x * 12.9898f + seed * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

/// A view direction from how far round the horizon (0..1) and how far up (the direction's y).
Vec3 Direction(float around, float up) {
    float azimuth = (around - 0.5f) * kTwoPi;
    float flat = std::sqrt(std::max(0.0f, 1 - up * up));
    return {std::sin(azimuth) * flat, up, std::cos(azimuth) * flat};
}

void Vertex(Mesh& mesh, Vec3 dir, SkyLayer layer) {
    MeshVertex v;
    v.position = dir;
    v.normal = dir;
    v.uv = {static_cast<float>(layer), 0};
    mesh.vertices.push_back(v);
}

void Quad(Mesh& mesh, float from, float to, float bottom, float top, SkyLayer layer) {
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    Vertex(mesh, Direction(from, bottom), layer);
    Vertex(mesh, Direction(to, bottom), layer);
    Vertex(mesh, Direction(to, top), layer);
    Vertex(mesh, Direction(from, top), layer);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

/// One ring of towers: `count` cells round the horizon, each a tower with lower shoulders.
void Towers(Mesh& mesh, int count, float salt, float seed, float low, float high, SkyLayer layer) {
    for (int cell = 0; cell < count; ++cell) {
        float h = Hash(static_cast<float>(cell) + salt, seed);
        float inset = 0.15f + 0.2f * Hash(static_cast<float>(cell) + salt + 7, seed);
        float a = static_cast<float>(cell) / static_cast<float>(count);
        float width = 1.0f / static_cast<float>(count);
        auto height = [&](float v) { return low + (high - low) * v; };
        Quad(mesh, a, a + width * inset * 0.5f, kTowerFoot, height(h * 0.35f), layer);
        Quad(mesh, a + width * inset * 0.5f, a + width * (1 - inset * 0.5f), kTowerFoot, height(h), layer);
        Quad(mesh, a + width * (1 - inset * 0.5f), a + width, kTowerFoot, height(h * 0.35f), layer);
    }
}

}  // namespace

Mesh BuildSkyMesh(float skylineHeight, float seed) {
    Mesh mesh;
    mesh.name = "sky";
    // Rings close together near the horizon, where the gradient bends most.
    const float rings[] = {-1.0f, -0.6f, -0.3f, -0.15f, -0.06f, -0.02f, 0.0f, 0.02f, 0.05f, 0.1f,
                           0.17f, 0.26f, 0.37f, 0.5f,   0.64f,  0.78f,  0.9f, 0.97f, 1.0f};
    const int columns = 64;
    const int ringCount = static_cast<int>(std::size(rings));
    for (int r = 0; r < ringCount; ++r)
        for (int c = 0; c <= columns; ++c) {
            float up = rings[r];
            // Below the horizon the skyline stands in front of the whole lower half.
            SkyLayer layer = up < 0 && skylineHeight > 0 ? SkyLayer::Behind : SkyLayer::Dome;
            Vertex(mesh, Direction(static_cast<float>(c) / columns, up), layer);
        }
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int c = 0; c < columns; ++c) {
            auto at = [&](int ring, int column) { return static_cast<uint32_t>(ring * (columns + 1) + column); };
            for (uint32_t i : {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r, c), at(r + 1, c + 1), at(r + 1, c)})
                mesh.indices.push_back(i);
        }
    if (skylineHeight > 0) {
        // Far towers first, the nearer, denser ones over them.
        Towers(mesh, 90, 3, seed, skylineHeight * 0.35f, skylineHeight, SkyLayer::Far);
        Towers(mesh, 48, 11, seed, skylineHeight * 0.2f * 0.8f, skylineHeight * 0.8f, SkyLayer::Near);
    }
    return mesh;
}

}  // namespace fv
