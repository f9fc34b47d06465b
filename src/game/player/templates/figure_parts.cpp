/*
 * Looks up bones and weapon sounds by name, giving null for what is not there, and lights muzzle
 * flashes.
 */
#include "game/player/templates/figure_parts.h"

#include "engine/render/light.h"
#include "engine/scene/scene.h"

namespace fv::figure {

// Searches depth first, so of two parts with one name, the one in the earlier child's branch wins.
Transform* Find(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = Find(root.GetChild(i), name)) return t;
    return nullptr;
}

// Asks whether the clip exists before finding it.
ClipRef Sound(const char* name) {
    return AudioClip::Exists(name) ? AudioClip::Find(name) : nullptr;
}

ClipRef ShotSound(const WeaponStats& weapon) {
    return Sound(weapon.sound.c_str());
}

void AddMuzzleLight(Object& flash) {
    flash.AddWith<Light>([](Light& l) {
        l.type = LightType::Point;
        l.color = {1, 0.8f, 0.45f, 1};
        l.range = 4;
        l.intensity = 3;
    });
}

}  // namespace fv::figure
