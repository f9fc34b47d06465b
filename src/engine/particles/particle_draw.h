#pragma once
// What the particles hand the renderer each frame: plain data, no GL. Each visible system gives one
// batch of quads, all of one texture and blend. A quad faces the camera, turned by `rotation`
// degrees about the view axis; when its batch has a `stretch`, it is drawn instead as a streak along
// its velocity, `size` wide and `stretch` * speed long (sparks, tracers).
//
// Textures are named, for the renderer to generate: "soft" (a round dot fading to its edge),
// "spark" (a bright core with a short glow), "smoke" (a lumpy puff), "flash" (a star of rays),
// "square" (a hard-edged chip: confetti, splinters), "ring" (a thin circle) and "star" (a four-point
// twinkle). An unknown name is the renderer's to report.
#include "engine/base/math.h"

#include <functional>
#include <string>
#include <vector>

namespace fv {

enum class ParticleBlend { Alpha, Additive };

struct ParticleQuad {
    Vec3 position;   // world space
    Vec3 velocity;   // world space, metres per second
    float size;      // metres
    float rotation;  // degrees
    Color color;     // straight alpha
};

struct ParticleBatch {
    std::string texture;
    ParticleBlend blend = ParticleBlend::Alpha;
    float stretch = 0;
    int layer = 0;  // the emitting object's layer, for cameras' layer masks
    size_t first = 0;
    size_t count = 0;
};

struct ParticleDrawList {
    std::vector<ParticleQuad> quads;
    std::vector<ParticleBatch> batches;
    void Clear() {
        quads.clear();
        batches.clear();
    }
};

/// Whether a sphere in world space can be seen; null sees everything.
using SphereVisible = std::function<bool(Vec3 centre, float radius)>;

}  // namespace fv
