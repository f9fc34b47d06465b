#pragma once
// How a weapon looks beyond its model: its skin (a decal from data/skins.json) and the rim light
// that shows its upgrade level. Every copy of weapon g that is dressed here draws with the same
// materials, one per finish of its model, so a skin put on in the weapon screen shows on the
// turning model there and on the soldier's own weapon in the next match. The skins' textures are
// made on first use from their pattern and colours; the same skin always gives the same pixels.
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

#include <memory>
#include <string>
#include <vector>

namespace fv {

struct SkinDef {
    std::string name;
    std::string pattern;  // camo, digital, tiger, stripes, gradient, hex, carbon, marble, splash, waves, dots, checker
    std::vector<Color> colours;
    float opacity = 0.9f;
    float scale = 3;  // repeats per metre of the weapon
};

/// The skins that ship with the game (skins.json in the data root), read on first use.
const std::vector<SkinDef>& Skins();
std::vector<SkinDef> ParseSkins(const std::string& text, const std::string& file);
/// The decal of skin `index`; null for an index outside the table.
std::shared_ptr<Texture> SkinTexture(int index);

/// The model file of weapon g under data/models ("weapons/ak47.json"); the knife for any other g.
/// The models sit with their origin at the trigger hand.
std::string WeaponModelFile(int weaponNumber);

class WeaponLooks {
public:
    /// Makes every renderer under `model` draw with weapon g's own materials, and puts on the skin
    /// saved for g when none was put on in this run yet.
    static void Dress(Object& model, int weaponNumber);
    /// Dresses a copy of weapon g that another player carries, in the skin that player put on
    /// (-1 or a bad index: none). Such copies share materials by weapon and skin, apart from the
    /// local player's own, and may be dressed again when their owner's skin changes.
    static void DressWorn(Object& model, int weaponNumber, int skin);
    /// The skin saved for each weapon number, -1 where none or an unknown one is on: what the
    /// local player shows the others.
    static std::vector<int> SavedSkins();
    /// Skin `skin` on weapon g at a decal offset; -1 (or a bad index) takes it off.
    static void PutOnSkin(int weaponNumber, int skin, Vec2 offset = {0, 0});
    static int SkinOn(int weaponNumber);
    /// A colour or float property on every material of weapon g ("_RimColor", "_RimBoost").
    static void SetColor(int weaponNumber, const std::string& property, Color value);
    static void SetFloat(int weaponNumber, const std::string& property, float value);
    static Color GetColor(int weaponNumber, const std::string& property, Color fallback = {});
    static float GetFloat(int weaponNumber, const std::string& property, float fallback = 0);
    /// The materials weapon g draws with (empty until a copy was dressed).
    static std::vector<std::shared_ptr<Material>> Materials(int weaponNumber);
    /// Forgets every look (tests).
    static void Reset();
};

}  // namespace fv
