/*
 * Maps a surface tag to a particle effect, a sound and a hole, and plays them from stock prepared
 * in Awake. Holes and sounds each step a counter through their own ring, so a full ring gives up
 * its oldest entry. The hole's material and mesh are built on first use and shared by the whole
 * ring. Awake has to run before Hit, Blood or Muzzle, which rely on the pool it sets.
 */
#include "game/player/impact_effects.h"

#include "engine/audio/source.h"
#include "engine/particles/particle_pool.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/sound_controller.h"
#include "game/player/hit_box.h"

#include <cmath>

namespace fv {

ImpactLook ImpactFor(std::string_view tag) {
    if (tag == tags::kMetal || tag == tags::kGorev) return {"impact_metal", "impact_metal", true};
    if (tag == tags::kWood) return {"impact_wood", "impact_wood", true};
    if (tag == tags::kTas) return {"impact_dust", "impact_stone", true};
    // The null effect makes Hit return before it plays anything.
    return {};
}

namespace {

/// A scorched hole: dark in the middle, frayed at the rim, as a small generated picture.
std::shared_ptr<Material> HoleMaterial() {
    static std::shared_ptr<Material> material = [] {
        constexpr int n = 32;
        std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // Seven waves round the circle move the rim between 0.63 and 0.87 of the half
                // width.
                float rim = 0.75f + 0.12f * std::sin(std::atan2(dy, dx) * 7);
                // Opaque up to r = 0.35, then fading from 0.55 to 0 at the rim: with rim = 0.75, r
                // = 0.55 gives 0.55 * (1 - 0.2 / 0.4) = 0.275.
                float a = r < 0.35f ? 1.0f : r < rim ? 0.55f * (1 - (r - 0.35f) / (rim - 0.35f)) : 0.0f;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = p[1] = p[2] = static_cast<uint8_t>(r < 0.35f ? 12 : 40);
                p[3] = static_cast<uint8_t>(a * 255);
            }
        auto texture = std::make_shared<Texture>(n, n, std::move(rgba));
        texture->repeat = false;
        auto m = std::make_shared<Material>("BulletHole");
        m->transparent = true;
        m->doubleSided = true;
        m->unlit = true;
        m->SetMainTexture(texture);
        return m;
    }();
    return material;
}

std::shared_ptr<Mesh> HoleMesh() {
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>();
        float h = 0.05f;
        Vec3 normal{0, 0, 1};
        // A square 0.1 units wide that faces +z, the direction Hole turns to the surface normal.
        m->vertices = {{{-h, -h, 0}, normal, {0, 1}},
                       {{h, -h, 0}, normal, {1, 1}},
                       {{h, h, 0}, normal, {1, 0}},
                       {{-h, h, 0}, normal, {0, 0}}};
        m->indices = {0, 1, 2, 0, 2, 3};
        return m;
    }();
    return mesh;
}

}  // namespace

void ImpactEffects::Awake() {
    Static = Ref<ImpactEffects>(this);
    pool_ = Get<ParticlePool>();
    if (!pool_) pool_ = Ref<ParticlePool>(&gameObject().Add<ParticlePool>());
    for (const char* effect : {"impact_metal", "impact_wood", "impact_dust", "blood", "muzzle_flash", "muzzle_smoke"})
        pool_->Warm(effect);
    // The count is read only here, so a later change to holes does not resize the ring.
    for (int i = 0; i < holes; ++i) {
        auto hole = Object::Create("BulletHole", &transform());
        hole->AddWith<MeshRenderer>([](MeshRenderer& r) {
            r.mesh = HoleMesh();
            r.materials = {HoleMaterial()};
        });
        hole->SetActive(false);
        holes_.push_back(hole);
    }
    for (int i = 0; i < voices; ++i) {
        auto voice = Object::Create("ImpactSound", &transform());
        sources_.push_back(Ref<AudioSource>(&voice->AddWith<AudioSource>([](AudioSource& a) {
            a.spatialBlend = 1;
            a.maxDistance = 60;
        })));
    }
}

void ImpactEffects::OnDestroy() {
    // Another instance may have taken Static in its own Awake; then it must stay.
    if (Static.Get() == this) Static = {};
}

void ImpactEffects::Hit(std::string_view tag, Vec3 point, Vec3 normal) {
    ImpactLook look = ImpactFor(tag);
    if (!look.effect) return;
    pool_->Play(look.effect, point, normal);
    Sound(look.sound, point);
    if (look.hole) Hole(point, normal);
}

void ImpactEffects::Blood(Vec3 point, Vec3 normal) {
    pool_->Play("blood", point, normal);
    Sound("impact_flesh", point);
}

void ImpactEffects::Muzzle(Transform& muzzle) {
    pool_->PlayAttached("muzzle_flash", muzzle);
}

void ImpactEffects::Sound(const char* name, Vec3 at) {
    if (sources_.empty() || !AudioClip::Exists(name)) return;
    // The counter only grows and the modulo picks the entry: with 6 voices the seventh sound takes
    // source 0 again, even if that is still playing.
    auto& source = sources_[nextSource_++ % sources_.size()];
    if (!source) return;
    source->transform().SetPosition(at);
    source->clip = AudioClip::Find(name);
    source->volume = SoundController::EffectsVolume();
    source->Play();
}

void ImpactEffects::Hole(Vec3 point, Vec3 normal) {
    if (holes_.empty() || glm::length(normal) < 0.5f) return;
    auto& hole = holes_[nextHole_++ % holes_.size()];
    if (!hole) return;
    // The up vector must not run along the normal, so floors and ceilings use z instead.
    Vec3 up = std::abs(normal.y) > 0.95f ? Vec3(0, 0, 1) : axis::up;
    // Just off the face, so the hole never fights the wall for its pixels.
    hole->transform().SetPositionAndRotation(point + normal * 0.005f, LookRotation(normal, up));
    hole->SetActive(true);
}

}  // namespace fv
