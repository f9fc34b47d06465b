#pragma once
// What the templates of soldiers and bots share: bones found by name under a figure, the sounds
// of a weapon and the light of its muzzle flash. Their built models come from BuiltModelFile, each file built once.
#include "engine/audio/clip.h"
#include "engine/content/model.h"
#include "engine/scene/scene.h"
#include "game/player/weapon_table.h"

#include <string>

namespace fv::figure {

/// The first transform named `name` at or under `root`, or null.
Transform* Find(Transform& root, const std::string& name);
/// The clip of that name, or none when the sound library has no such clip.
ClipRef Sound(const char* name);
/// The clip of the weapon's shot (or the knife's swing), or none.
ClipRef ShotSound(const WeaponStats& weapon);
/// Gives a muzzle flash its warm point light, the one every weapon's shot lights its room with.
void AddMuzzleLight(Object& flash);

}  // namespace fv::figure
