// Draws the particle systems: each frame, after they have moved and before the renderer draws, their
// live quads become billboards of the named particle textures, which are generated here once.
#include "engine/render/particle_drawing.h"
#include "engine/particles/particle_draw.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/engine.h"

#include <cmath>
#include <cstddef>

namespace fv {

namespace {

constexpr int kSize = 64;

/// A white texture whose alpha is `shape` over the unit square centred on 0 (x, y in -1..1).
template <typename Shape>
std::shared_ptr<Texture> Generated(const char* name, Shape shape) {
    // Filling with 255 makes colour and alpha full; the loop then rewrites only each pixel's
    // fourth byte.
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, so x = 0 gives -0.984 and x = 63 gives 0.984, and the
            // shape is symmetric about the middle.
            float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            // Shapes may leave 0 to 1: "spark" reaches about 1.35 at its centre, and "smoke" goes
            // negative beyond radius 1. Unclamped, the cast to a byte would go wrong.
            float a = Clamp01(shape(u, v));
            rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] = static_cast<uint8_t>(a * 255);
        }
    }
    auto texture = std::make_shared<Texture>(kSize, kSize, std::move(rgba));
    texture->name = name;
    texture->repeat = false;
    return texture;
}

void RegisterParticleTextures(Renderer& renderer) {
    auto radius = [](float u, float v) { return std::sqrt(u * u + v * v); };
    renderer.RegisterTexture("soft", Generated("soft", [&](float u, float v) {
                                 float r = radius(u, v);
                                 return (1 - r) * (1 - r);
                             }));
    renderer.RegisterTexture("spark", Generated("spark", [&](float u, float v) {
                                 float r = radius(u, v);
                                 return std::exp(-r * r * 18) + 0.35f * std::max(0.0f, 1 - r);
                             }));
    renderer.RegisterTexture("smoke", Generated("smoke", [&](float u, float v) {
                                 float r = radius(u, v);
                                 // The product of sines varies between -1 and 1, so the lumps
                                 // scale the falloff by 0.7 to 1.
                                 float lumps = 0.85f + 0.15f * std::sin(u * 9.1f) * std::sin(v * 7.3f + 1);
                                 return (1 - r) * lumps * 0.9f;
                             }));
    renderer.RegisterTexture("flash", Generated("flash", [&](float u, float v) {
                                 float r = radius(u, v);
                                 float angle = std::atan2(v, u);
                                 // The absolute cosine of three times the angle peaks every 60
                                 // degrees, giving six rays. The twelfth power narrows them: 10
                                 // degrees off a peak, 0.866 falls to about 0.18.
                                 float rays = std::pow(std::abs(std::cos(angle * 3)), 12.0f);
                                 return std::max(std::exp(-r * r * 10), rays * (1 - r));
                             }));
    renderer.RegisterTexture("square", Generated("square", [](float u, float v) {
                                 return std::max(std::abs(u), std::abs(v)) < 0.8f ? 1.0f : 0.0f;
                             }));
    renderer.RegisterTexture("ring", Generated("ring", [&](float u, float v) {
                                 float r = radius(u, v);
                                 // Peaks at radius 0.78 and reaches 0 a ninth away on either side,
                                 // so the band runs from about 0.67 to 0.89.
                                 return 1 - std::abs(r - 0.78f) * 9;
                             }));
    renderer.RegisterTexture("star", Generated("star", [](float u, float v) {
                                 float a = std::exp(-std::abs(u) * 14) * (1 - std::abs(v));
                                 float b = std::exp(-std::abs(v) * 14) * (1 - std::abs(u));
                                 // Two thin bars cross at the centre, and the larger one wins
                                 // where they meet; a round glow is added on top.
                                 return std::max(a, b) + std::exp(-(u * u + v * v) * 12);
                             }));
}

}  // namespace

void SubmitParticles(Renderer& renderer) {
    static bool registered = false;
    static Renderer* texturesOf = nullptr;
    // Names are registered per renderer, so the textures are generated on the first call and again
    // when a different renderer is passed.
    if (!registered || texturesOf != &renderer) {
        RegisterParticleTextures(renderer);
        registered = true;
        texturesOf = &renderer;
    }
    // Scratch storage kept between frames to reuse its capacity. Refilling `quads` for the next
    // batch is possible because SubmitBillboards copies what it is given.
    thread_local ParticleDrawList list;
    thread_local std::vector<Billboard> quads;
    list.Clear();
    ParticleSystem::CollectAll(list);
    for (const ParticleBatch& batch : list.batches) {
        quads.clear();
        // Stops at the end of the batch or of the list, whichever comes first, so a batch range
        // that is too long reads nothing past the quads.
        for (size_t i = batch.first; i < batch.first + batch.count && i < list.quads.size(); ++i) {
            const ParticleQuad& q = list.quads[i];
            quads.push_back({q.position, q.size, q.rotation, q.color});
        }
        renderer.SubmitBillboards(batch.texture, quads, batch.blend == ParticleBlend::Additive, batch.layer);
    }
}

// Adds a hook to the same step as the renderer's own, ordered at -500 so that the quads are there
// when it draws. The hook keeps a plain pointer and does not own the renderer.
void DrawParticlesWith(Renderer& renderer, Engine& engine) {
    Renderer* r = &renderer;
    engine.AddHook(
        Step::Draw, "ParticleDrawing",
        [r] {
            // The pointer is compared before it is used: once the renderer is gone, Current() no
            // longer returns it and the hook does nothing.
            if (Renderer::Current() == r) SubmitParticles(*r);
        },
        -500);
}

}  // namespace fv
