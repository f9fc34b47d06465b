/*
 * Paints weapon skins into textures and dresses weapon models in them. ParseSkins reads the skin
 * list, SkinTexture draws a skin on first request and keeps it, and a Look holds a weapon's skin,
 * colours and floats with its own copies of the model's materials. Dressing swaps a model's
 * materials for those copies, so a later change to the look reaches every model wearing them. The
 * player's own looks are kept by weapon number, those of other players by weapon and skin, so
 * neither alters the other. Tables and caches are function statics shared by all callers.
 */
#include "game/player/weapon_looks.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/save_manager.h"
#include "game/player/weapon_keys.h"
#include "game/player/weapon_table.h"

#include <array>
#include <cmath>
#include <map>

namespace fv {

namespace {

// Indexed by weapon number, so the order matters; the assert below checks the count alone.
constexpr const char* kModels[] = {"glock", "usp", "p228", "deagle", "fiveseven", "mac10", "tmp",
                                   "mp5",   "ump", "p90",  "famas",  "galil",     "ak47",  "m4a1",
                                   "sg552", "aug", "m249", "scout",  "g3",        "sg550", "awp"};
static_assert(std::size(kModels) == WeaponTable::kWeapons);

// The names ParseSkins accepts. Texel has a branch for each but "checker", which is its
// fall-through, so a name added here without a branch would be drawn as a checker.
constexpr const char* kPatterns[] = {"camo",   "digital", "tiger",  "stripes", "gradient", "hex",
                                     "carbon", "marble",  "splash", "waves",   "dots",     "checker"};

// Skin textures tile: every pattern below repeats exactly across the texture's edges.
constexpr int kTexel = 128;

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same value on each
// run and a skin keeps its look.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

/// Smooth noise in 0..1 over a lattice of `cells` per side, wrapping at the edge.
float Noise(float u, float v, int cells, uint32_t seed) {
    float x = u * cells, y = v * cells;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The double modulo wraps negative and overflowing cells alike: with 4 cells, 4 becomes 0 and
    // -1 becomes 3. That joins the right edge of the noise to the left.
    auto at = [&](int i, int j) {
        return (Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed) & 0xffff) / 65535.f;
    };
    // Flattens the slope at each lattice line, so cells meet without a visible crease.
    auto smooth = [](float t) { return t * t * (3 - 2 * t); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    float sx = smooth(fx), sy = smooth(fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// The weights add up to 1, which keeps the sum in 0..1, and whole cell counts let each layer wrap.
float Fractal(float u, float v, uint32_t seed) {
    return 0.55f * Noise(u, v, 4, seed) + 0.3f * Noise(u, v, 8, seed + 1) + 0.15f * Noise(u, v, 16, seed + 2);
}

// An index past the end gives the last colour, so a two-colour skin can be asked for colour 2. The
// list must not be empty, or size() - 1 would wrap; ParseSkins demands at least two.
Color Pick(const std::vector<Color>& c, size_t i) {
    return c[std::min(i, c.size() - 1)];
}

Color Blend(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

/// Band of `value` among n colours.
Color Banded(const std::vector<Color>& c, float value) {
    // The 0.999 cap keeps a value of 1 in the last band: with four colours 3.996 becomes 3.
    size_t n = c.size();
    return Pick(c, std::min(n - 1, static_cast<size_t>(std::clamp(value, 0.f, 0.999f) * n)));
}

// The colour of one point, u and v in 0..1. Alpha is not decided here; MakeSkinTexture writes the
// skin's opacity instead.
Color Texel(const SkinDef& s, float u, float v, uint32_t seed) {
    const auto& c = s.colours;
    const float pi2 = 6.2831853f;
    // Layered noise gathers around the middle, so 0.25..0.75 is stretched over the full range to
    // give the outer colours their share. Noise of 0.6 becomes 0.7, which among three colours is
    // band 2.
    if (s.pattern == "camo") return Banded(c, std::clamp((Fractal(u, v, seed) - 0.25f) * 2.f, 0.f, 1.f));
    if (s.pattern == "digital") {
        // Noise is read at the corner of each of 32 blocks a side, so a block of 4 by 4 texels has
        // one colour.
        float q = 1.f / 32;
        return Banded(
            c, std::clamp((Fractal(std::floor(u / q) * q, std::floor(v / q) * q, seed) - 0.25f) * 2.f, 0.f, 1.f));
    }
    if (s.pattern == "tiger") {
        // Six sine cycles across the tile, bent by noise; the whole number of cycles makes the
        // edges meet.
        float w = std::sin((u * 3 + Fractal(u, v, seed) * 1.2f) * pi2 * 2);
        return w > 0.35f ? Pick(c, 1) : Pick(c, 0);
    }
    if (s.pattern == "stripes") {
        float t = std::fmod(u + v + 2.f, 1.f) * 4;
        return Pick(c, static_cast<size_t>(t) % c.size());
    }
    if (s.pattern == "gradient") {
        // A full sine up and back over v, so top and bottom meet. At t = 1 with three colours x is
        // 2, i is held at 1 and the blend of 1 gives the last colour.
        float t = 0.5f + 0.5f * std::sin(v * pi2);
        size_t n = c.size() - 1;
        float x = t * n;
        size_t i = std::min(n - 1, static_cast<size_t>(x));
        return Blend(Pick(c, i), Pick(c, i + 1), x - i);
    }
    if (s.pattern == "hex") {
        // Distance to the edges of a hexagon grid that wraps at 8 cells across.
        float x = u * 8, y = v * 8 * 0.8660254f * 2 / 1.7320508f;
        // Odd rows shift by half a cell. Eight rows, an even count, make the shift agree across
        // the top and bottom edges.
        float row = std::floor(y);
        float cx = x + (static_cast<int>(row) % 2 ? 0.5f : 0.f);
        float dx = std::fabs(cx - std::floor(cx) - 0.5f), dy = std::fabs(y - row - 0.5f);
        float edge = std::max(dx * 1.1547f + dy * 0.5f, dy);
        return edge > 0.44f ? Pick(c, 1) : Pick(c, 0);
    }
    if (s.pattern == "carbon") {
        int x = static_cast<int>(u * 16), y = static_cast<int>(v * 16);
        // Neighbouring cells shade along different axes, which gives the weave.
        float f = (x + y) % 2 ? std::fmod(u * 16, 1.f) : std::fmod(v * 16, 1.f);
        return Blend(Pick(c, 0), Pick(c, 1), 0.5f + 0.5f * std::sin(f * 3.14159f));
    }
    if (s.pattern == "marble") {
        // A vein lies where the sine crosses zero. The ground uses seed + 7, apart from the three
        // seeds of the vein noise, so the two do not follow each other.
        float veins = std::fabs(std::sin((u + Fractal(u, v, seed) * 1.5f) * pi2 * 2));
        return veins < 0.18f ? Pick(c, 2) : Blend(Pick(c, 0), Pick(c, 1), Fractal(u, v, seed + 7));
    }
    if (s.pattern == "splash") {
        float n = Fractal(u, v, seed);
        // Colour 2 forms a rim between the splash and the ground; with two colours it merges into
        // the splash.
        return n > 0.62f ? Pick(c, 1) : n > 0.55f ? Pick(c, 2) : Pick(c, 0);
    }
    if (s.pattern == "waves") {
        float w = 0.5f + 0.5f * std::sin((v * 4 + 0.15f * std::sin(u * pi2 * 2)) * pi2);
        return Banded(c, w);
    }
    if (s.pattern == "dots") {
        float x = std::fmod(u * 8, 1.f) - 0.5f, y = std::fmod(v * 8, 1.f) - 0.5f;
        // Hashing the cell makes all texels of a dot agree on its size; about one cell in four is
        // big.
        bool big = (Hash(static_cast<int>(u * 8), static_cast<int>(v * 8), seed) & 3) == 0;
        return x * x + y * y < (big ? 0.12f : 0.05f) ? Pick(c, big ? 2 : 1) : Pick(c, 0);
    }
    // checker: squares with a glowing seam
    float x = std::fmod(u * 8, 1.f), y = std::fmod(v * 8, 1.f);
    if (x < 0.08f || y < 0.08f) return Pick(c, 1);
    if (x > 0.92f || y > 0.92f) return Pick(c, c.size() > 2 ? 2 : 1);
    return Pick(c, 0);
}

std::shared_ptr<Texture> MakeSkinTexture(const SkinDef& skin, int index) {
    std::vector<uint8_t> px(static_cast<size_t>(kTexel) * kTexel * 4);
    // The seed comes from the skin's place in the list, so moving a skin there changes its noise.
    uint32_t seed = 0x5eedu + static_cast<uint32_t>(index) * 131u;
    for (int y = 0; y < kTexel; ++y)
        for (int x = 0; x < kTexel; ++x) {
            // Sampled at texel centres, so u and v stay below 1 and the cell numbers in Texel stay
            // in range.
            Color c = Texel(skin, (x + 0.5f) / kTexel, (y + 0.5f) / kTexel, seed);
            uint8_t* p = &px[(static_cast<size_t>(y) * kTexel + x) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255);
            p[3] = static_cast<uint8_t>(std::clamp(skin.opacity, 0.f, 1.f) * 255);
        }
    auto texture = std::make_shared<Texture>(kTexel, kTexel, std::move(px));
    texture->name = "skin:" + skin.name;
    return texture;
}

// One weapon's appearance and the material copies that show it. The map's keys are bare pointers,
// so the model's materials must outlive the look.
struct Look {
    std::map<const Material*, std::shared_ptr<Material>> own;  // base material: weapon g's copy
    int skin = -1;
    bool skinChosen = false;  // put on in this run, or read from the save
    Vec2 offset{0};
    float scale = 3;
    std::map<std::string, Color> colours;
    std::map<std::string, float> floats;
};

// 22 looks: 0 to 20 for the table's weapons and 21 for the knife.
constexpr int kLooks = WeaponTable::kWeapons + 1;  // the knife last
std::array<Look, kLooks>& Looks() {
    static std::array<Look, kLooks> looks;
    return looks;
}

// Null for a number outside the table; callers test for it.
Look* LookOf(int g) {
    return g >= 0 && g < kLooks ? &Looks()[static_cast<size_t>(g)] : nullptr;
}

void ApplyLook(Look& look, Material& m) {
    auto texture = look.skin >= 0 ? SkinTexture(look.skin) : nullptr;
    // Set even when null, so that taking a skin off clears the previous texture.
    m.SetTexture("_DecalTex", texture);
    m.SetTextureOffset("_DecalTex", look.offset);
    m.SetTextureScale("_DecalTex", Vec2(look.scale));
    for (auto& [name, value] : look.colours) m.SetColor(name, value);
    for (auto& [name, value] : look.floats) m.SetFloat(name, value);
}

// Changes the copies themselves, so models already dressed follow without another walk through
// their parts.
void Reapply(Look& look) {
    for (auto& [base, copy] : look.own) ApplyLook(look, *copy);
}

/// Worn looks, by weapon and skin: what other players' copies draw with.
std::map<std::pair<int, int>, Look>& WornLooks() {
    static std::map<std::pair<int, int>, Look> worn;
    return worn;
}

/// The material that `material` was copied from by any look, or itself when none made it.
const Material* BaseOf(const Material* material) {
    // Searches one look for a copy. If M was dressed as M1, asking for M1 gives M, which is the
    // key the next look must use.
    auto from = [material](const Look& look) -> const Material* {
        for (auto& [base, copy] : look.own)
            if (copy.get() == material) return base;
        return nullptr;
    };
    for (auto& look : Looks())
        if (auto* base = from(look)) return base;
    for (auto& [key, look] : WornLooks())
        if (auto* base = from(look)) return base;
    return material;
}

void DressTree(Transform& t, Look& look) {
    // Renderers with the same base material share one copy per look. Empty slots are skipped, and
    // the new copy is stored through the reference.
    if (auto renderer = t.gameObject().Get<MeshRenderer>())
        for (auto& material : renderer->materials) {
            if (!material) continue;
            // Keyed by the material the model was built with, so that a copy dressed before in
            // another look moves over to this one.
            auto& copy = look.own[BaseOf(material.get())];
            if (!copy) {
                copy = material->Clone();
                ApplyLook(look, *copy);
            }
            material = copy;
        }
    for (int i = 0; i < t.childCount(); ++i) DressTree(t.GetChild(i), look);
}

}  // namespace

// Checks what the drawing code leans on: a known pattern, two to four colours, and opacity and
// scale above zero. Node carries the file name for its messages.
std::vector<SkinDef> ParseSkins(const std::string& text, const std::string& file) {
    nlohmann::json json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "skins"});
    content::Node list = root["skins"];
    list.ExpectArray();
    if (list.size() == 0) list.Fail("must list at least one skin");
    std::vector<SkinDef> skins;
    for (size_t i = 0; i < list.size(); ++i) {
        content::Node s = list.At(i);
        s.ExpectObject();
        s.Only({"name", "pattern", "colours", "opacity", "scale"});
        SkinDef d;
        d.name = s["name"].Text();
        d.pattern = s["pattern"].Text();
        if (std::find(std::begin(kPatterns), std::end(kPatterns), d.pattern) == std::end(kPatterns)) {
            std::string rule = "must be one of";
            for (const char* p : kPatterns) rule += std::string(" \"") + p + "\"";
            s["pattern"].Fail(rule);
        }
        content::Node colours = s["colours"];
        colours.ExpectArray();
        // Two is the least that works: the gradient needs a span between colours.
        if (colours.size() < 2 || colours.size() > 4) colours.Fail("must hold two to four colours");
        for (size_t c = 0; c < colours.size(); ++c) d.colours.push_back(colours.At(c).HexColour());
        d.opacity = s.Number("opacity", 0.9f);
        if (d.opacity <= 0 || d.opacity > 1) s["opacity"].Fail("must be above 0 and at most 1");
        d.scale = s.Number("scale", 3);
        if (d.scale <= 0) s["scale"].Fail("must be above 0");
        skins.push_back(std::move(d));
    }
    return skins;
}

// Read once, on the first call. A skin's index is its position here and is what the save holds, so
// reordering the file changes which skin a saved number means.
const std::vector<SkinDef>& Skins() {
    static const std::vector<SkinDef> skins = [] {
        std::string file = DataRoot::File("skins.json");
        return ParseSkins(content::ReadFile(file), file);
    }();
    return skins;
}

// Also serves as the test for a valid index: null means no such skin. Passing the test draws the
// texture if it was not made yet.
std::shared_ptr<Texture> SkinTexture(int index) {
    static std::map<int, std::shared_ptr<Texture>> made;
    const auto& skins = Skins();
    if (index < 0 || index >= static_cast<int>(skins.size())) return nullptr;
    auto& texture = made[index];
    if (!texture) texture = MakeSkinTexture(skins[static_cast<size_t>(index)], index);
    return texture;
}

std::string WeaponModelFile(int g) {
    if (g >= 0 && g < WeaponTable::kWeapons) return std::string("weapons/") + kModels[g] + ".json";
    return "weapons/knife.json";
}

void WeaponLooks::Dress(Object& model, int g) {
    Look* look = LookOf(g);
    if (!look) return;
    // The save is read at most once until Reset, and not at all after PutOnSkin. The knife, number
    // 21, has no saved skin read.
    if (!look->skinChosen && g < WeaponTable::kWeapons) {
        int saved = SaveManager::GetInt(weapon_keys::Indexed(weapon_keys::kGunSkin, g), -1);
        look->skin = SkinTexture(saved) ? saved : -1;
        look->scale = look->skin >= 0 ? Skins()[static_cast<size_t>(look->skin)].scale : 3;
        look->skinChosen = true;
        Reapply(*look);
    }
    // Must follow the skin choice, since new copies take their values from the look as they are
    // made.
    DressTree(model.transform(), *look);
}

void WeaponLooks::DressWorn(Object& model, int g, int skin) {
    if (g < 0 || g >= kLooks) return;
    // Done before the lookup, so all unknown skins of a weapon share the entry for -1.
    if (!SkinTexture(skin)) skin = -1;
    Look& look = WornLooks()[{g, skin}];
    if (!look.skinChosen) {
        look.skin = skin;
        look.scale = skin >= 0 ? Skins()[static_cast<size_t>(skin)].scale : 3;
        look.skinChosen = true;
    }
    DressTree(model.transform(), look);
}

// Reads the save rather than the looks, so a skin merely put on with PutOnSkin is not reported.
// Unknown saved numbers come back as -1.
std::vector<int> WeaponLooks::SavedSkins() {
    std::vector<int> skins(WeaponTable::kWeapons, -1);
    for (int g = 0; g < WeaponTable::kWeapons; ++g) {
        int saved = SaveManager::GetInt(weapon_keys::Indexed(weapon_keys::kGunSkin, g), -1);
        if (SkinTexture(saved)) skins[static_cast<size_t>(g)] = saved;
    }
    return skins;
}

// Changes the look without writing the save. Marking the skin as chosen stops the next Dress from
// replacing it with the saved one; an unknown index takes the skin off.
void WeaponLooks::PutOnSkin(int g, int skin, Vec2 offset) {
    Look* look = LookOf(g);
    if (!look) return;
    look->skin = SkinTexture(skin) ? skin : -1;
    look->skinChosen = true;
    look->offset = offset;
    look->scale = look->skin >= 0 ? Skins()[static_cast<size_t>(look->skin)].scale : 3;
    Reapply(*look);
}

// Gives -1 until Dress or PutOnSkin has run, whatever the save holds.
int WeaponLooks::SkinOn(int g) {
    Look* look = LookOf(g);
    return look ? look->skin : -1;
}

void WeaponLooks::SetColor(int g, const std::string& property, Color value) {
    if (Look* look = LookOf(g)) {
        // Remembered as well as applied, so copies made later get the colour too.
        look->colours[property] = value;
        Reapply(*look);
    }
}

void WeaponLooks::SetFloat(int g, const std::string& property, float value) {
    if (Look* look = LookOf(g)) {
        look->floats[property] = value;
        // Sets just this property on existing copies; the stored value covers later ones.
        for (auto& [base, copy] : look->own) copy->SetFloat(property, value);
    }
}

// Knows the values set through SetColor; a colour the material brought with it gives the fallback.
Color WeaponLooks::GetColor(int g, const std::string& property, Color fallback) {
    Look* look = LookOf(g);
    if (!look) return fallback;
    auto it = look->colours.find(property);
    return it == look->colours.end() ? fallback : it->second;
}

float WeaponLooks::GetFloat(int g, const std::string& property, float fallback) {
    Look* look = LookOf(g);
    if (!look) return fallback;
    auto it = look->floats.find(property);
    return it == look->floats.end() ? fallback : it->second;
}

// The live copies themselves, so changing one shows on the dressed models. Empty before the first
// dressing.
std::vector<std::shared_ptr<Material>> WeaponLooks::Materials(int g) {
    std::vector<std::shared_ptr<Material>> list;
    if (Look* look = LookOf(g))
        for (auto& [base, copy] : look->own) list.push_back(copy);
    return list;
}

// Dressed models keep their copies through shared ownership, but later changes no longer reach
// them. The next Dress reads the save again; drawn skin textures stay cached.
void WeaponLooks::Reset() {
    for (auto& look : Looks()) look = Look{};
    WornLooks().clear();
}

}  // namespace fv
