#pragma once
// Dressing a soldier: the team's body and arms, a nation match's uniforms and the country's flag on
// the sleeve. A figure is spawned once with the template; dressing swaps the meshes and materials
// of its parts for another look of the same rig, so the bones, hit boxes and ragdoll stay put.
#include "engine/content/model.h"
#include "game/player/network/soldier_looks.h"

#include <memory>
#include <string>

namespace fv {

class Texture;

/// A model under data/models, built once (with a variant of its palette, when one is named).
const content::BuiltModel& BuiltModelFile(const std::string& file, const std::string& variant = {});

/// A part anywhere under `root` by its name; null when there is none.
Transform* FindPart(Transform& root, std::string_view name);

/// Gives the parts under `root` the meshes and materials of the same-named parts of `look`.
void Dress(Transform& root, const content::BuiltModel& look);

/// The body of team 1 (police) or team 2 (rebels); any other team keeps the police.
const content::BuiltModel& TeamBody(int team);
/// The first-person arms of a team: police gloves and sleeves for team 1, rebels' for any other.
const content::BuiltModel& TeamArms(int team);
/// Builds both teams' bodies and arms and every weapon's model, so that the first soldier of a side
/// to spawn, or the first weapon a bot draws, is not built in the middle of a fight.
void BuildMatchFigures();
/// A nation match's uniform.
const content::BuiltModel& UniformBody(Uniform uniform);

/// The flag of country `country`, made once from the picture the menu shows; an unknown country
/// has the first flag of the table and is logged. Null when there is no table.
std::shared_ptr<Texture> CountryFlagTexture(int country);

/// Puts the flag of country `country` on the sleeve's "Flag" part.
void SetSleeveFlag(Transform& figure, int country);

}  // namespace fv
