#pragma once
// The description of a particle effect, and the named effects of data/particles/. Each file there
// holds any number of effects by name:
//
//   {"impact_sparks": {"duration": 0.2, "max": 40, "pool": 8, "bursts": [[0, 14]],
//                      "lifetime": [0.15, 0.4], "speed": [3, 8], "size": [0.02, 0.05],
//                      "color": ["#fff2b0", "#ffb040"], "shape": "cone", "angle": 35, "radius": 0.02,
//                      "gravity": 1, "drag": 1.5, "sizeOverLife": [[0, 1], [1, 0.2]],
//                      "colorOverLife": [[0, "#ffffffff"], [1, "#ff600000"]],
//                      "texture": "spark", "blend": "additive", "stretch": 0.04, "with": ["impact_dust"]}}
//
// Ranges are [min, max] (or one number); colours "#RRGGBB" or "#RRGGBBAA". An emitter's forward (+z)
// is the direction of cones and boxes; points and spheres throw every way. A faulty file is
// refused whole, with its name, the place in it and the rule broken.
#include "engine/base/math.h"
#include "engine/particles/particle_draw.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fv {

struct ParticleRange {
    float min = 0, max = 0;
    float Pick() const;
};

/// A curve over a particle's life (0 at birth, 1 at death), linear between keys; empty is 1.
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys;
    float At(float t) const;
};

struct ParticleGradient {
    std::vector<std::pair<float, Color>> keys;
    Color At(float t) const;  // white when empty
};

struct ParticleEffect {
    enum class Shape { Point, Sphere, Cone, Box };
    struct Burst {
        float time;
        int count;
    };

    std::string name;
    // Emission.
    float duration = 1;  // seconds of one cycle
    bool loop = false;
    float rate = 0;  // particles per second while playing
    std::vector<Burst> bursts;
    int maxParticles = 100;
    // Each particle at birth.
    ParticleRange lifetime{1, 1};
    ParticleRange speed{1, 1};
    ParticleRange size{0.1f, 0.1f};
    ParticleRange rotation{0, 0};  // degrees
    ParticleRange spin{0, 0};      // degrees per second
    Color colorA{}, colorB{};      // picked between
    Shape shape = Shape::Point;
    float radius = 0;  // sphere, and the cone's base
    float angle = 25;  // cone half-angle, degrees
    Vec3 box{1, 1, 1};
    // Over its life.
    float gravity = 0;  // times the world's 9.81 m/s² downwards
    float drag = 0;     // share of speed lost per second
    Vec3 drift{0};      // a steady velocity added, in world space (smoke rising)
    ParticleCurve sizeOverLife;
    ParticleGradient colorOverLife;  // multiplies the birth colour
    bool worldSpace = true;          // false: particles move with the emitter
    // Looks.
    std::string texture = "soft";
    ParticleBlend blend = ParticleBlend::Alpha;
    float stretch = 0;
    // Pooling.
    int pool = 4;                   // systems kept for this effect by a ParticlePool
    std::vector<std::string> with;  // other effects played at the same place
};

using EffectPtr = std::shared_ptr<const ParticleEffect>;

class ParticleEffects {
public:
    static void LoadFolder(const std::string& folder);
    static void LoadFile(const std::string& path);
    static void LoadText(std::string_view json, std::string_view source);
    static EffectPtr Find(std::string_view name);  // null when unknown
    static EffectPtr Get(std::string_view name);   // throws std::out_of_range when unknown
    static std::vector<std::string> Names();
    static void Add(EffectPtr effect);
    static void Clear();
};

}  // namespace fv
