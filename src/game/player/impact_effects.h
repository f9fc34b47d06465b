#pragma once
// Where a bullet lands: sparks, splinters or dust by the surface tag of what it hit, a short sound
// at the spot, and a bullet hole that stays until newer ones take its place; blood on a soldier;
// and where it leaves, the flare and smoke at the muzzle of the weapon in the player's hands.
// Everything is made when the component wakes and reused in rings, so a hit creates no objects.
// One lives in each scene that has soldiers; weapons find it through `Static`.
#include "engine/audio/clip.h"
#include "engine/scene/scene.h"

#include <string_view>
#include <vector>

namespace fv {

class AudioSource;
class ParticlePool;

/// What a surface tag shows and sounds like when hit; all empty for a tag that shows nothing.
struct ImpactLook {
    const char* effect = nullptr;
    const char* sound = nullptr;
    bool hole = false;
};
ImpactLook ImpactFor(std::string_view surfaceTag);

class ImpactEffects : public Component {
public:
    static inline Ref<ImpactEffects> Static;

    int holes = 48;  // bullet holes kept in the world at once
    int voices = 6;  // impact sounds that may ring at once

    void Awake() override;
    void OnDestroy() override;

    /// A hit on a surface tagged `surfaceTag` at `point`, whose face looks along `normal`.
    void Hit(std::string_view surfaceTag, Vec3 point, Vec3 normal);
    /// Blood where a soldier was hit.
    void Blood(Vec3 point, Vec3 normal);
    /// The flare and smoke of a shot, riding on the barrel's end and blown along its forward.
    void Muzzle(Transform& muzzle);

    int holeCount() const { return static_cast<int>(holes_.size()); }

private:
    void Sound(const char* name, Vec3 at);
    void Hole(Vec3 point, Vec3 normal);

    Ref<ParticlePool> pool_;
    std::vector<Ref<Object>> holes_;
    std::vector<Ref<AudioSource>> sources_;
    size_t nextHole_ = 0, nextSource_ = 0;
};

}  // namespace fv
