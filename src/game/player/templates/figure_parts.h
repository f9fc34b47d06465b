#pragma once
// What the templates of soldiers and bots share: bones found by name under a figure and the sounds
// of a weapon. Their built models come from BuiltModelFile, each file built once.
#include "engine/audio/clip.h"
#include "engine/content/model.h"
#include "game/player/weapon_table.h"

#include <string>

namespace fv::figure {

/// The first transform named `name` at or under `root`, or null.
Transform* Find(Transform& root, const std::string& name);
/// The clip of that name, or none when the sound library has no such clip.
ClipRef Sound(const char* name);
/// The clip of the weapon's shot (or the knife's swing), or none.
ClipRef ShotSound(const WeaponStats& weapon);

}  // namespace fv::figure
