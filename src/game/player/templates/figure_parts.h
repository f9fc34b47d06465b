#pragma once
// What the templates of soldiers and bots share: the built models (each file built once), bones
// found by name under a figure, and the sounds of a weapon.
#include "engine/audio/clip.h"
#include "engine/content/model.h"
#include "game/player/weapon_table.h"

#include <string>

namespace fv::figure {

/// The model of `file` under models/, built on first use and kept.
const content::BuiltModel& Built(const std::string& file);
/// The first transform named `name` at or under `root`, or null.
Transform* Find(Transform& root, const std::string& name);
/// The clip of that name, or none when the sound library has no such clip.
ClipRef Sound(const char* name);
/// The clip of the weapon's shot (or the knife's swing), or none.
ClipRef ShotSound(const WeaponStats& weapon);

}  // namespace fv::figure
