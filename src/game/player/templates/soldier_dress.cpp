/*
 * Loads figure models, keeps them built, and puts their looks and sleeve flags on figures that
 * already stand in the scene. The team, uniform and weapon lookups go through BuiltModelFile, so
 * BuildMatchFigures can fill its cache ahead and later calls find the models ready. Models and
 * flag textures stay cached until the program ends, in maps without a lock.
 */
#include "game/player/templates/soldier_dress.h"

#include "engine/os/folders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/controls.h"
#include "engine/ui/widget.h"
#include "game/lobby/countries.h"
#include "game/player/weapon_looks.h"
#include "game/player/weapon_table.h"

#include <map>

namespace fv {

const content::BuiltModel& BuiltModelFile(const std::string& file, const std::string& variant) {
    static std::map<std::string, content::BuiltModel> cache;
    // Each variant of a file is built separately: "figures/soldier.json#winter" and
    // "figures/soldier.json#" are two entries.
    std::string key = file + "#" + variant;
    auto it = cache.find(key);
    if (it == cache.end()) {
        content::Model model = content::LoadModel(DataRoot::File("models/" + file));
        content::Palette palette = variant.empty() ? content::Palette{} : content::VariantPalette(model, variant);
        it = cache.emplace(key, content::BuildModel(model, palette)).first;
    }
    // A std::map does not move its entries when others are added, so the reference stays valid.
    return it->second;
}

namespace {

// Walks the figure and the look together, matching children by name. A part with no namesake is
// skipped with everything under it, and the figure's own transforms are not touched.
void DressPart(Transform& t, const content::BuiltPart& part) {
    if (part.mesh)
        if (auto r = t.gameObject().Get<MeshRenderer>()) {
            r->mesh = part.mesh;
            r->materials = part.materials;
        }
    for (auto& child : part.children)
        for (int i = 0; i < t.childCount(); ++i)
            if (Transform& c = t.GetChild(i); c.gameObject().name() == child.name) {
                // Only the first child of that name is dressed.
                DressPart(c, child);
                break;
            }
}

}  // namespace

Transform* FindPart(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (Transform* t = FindPart(root.GetChild(i), name)) return t;
    return nullptr;
}

void Dress(Transform& root, const content::BuiltModel& look) {
    DressPart(root, look.root);
}

const content::BuiltModel& TeamBody(int team) {
    return BuiltModelFile(team == 2 ? "figures/soldier_rebel.json" : "figures/soldier.json");
}

const content::BuiltModel& TeamArms(int team) {
    return BuiltModelFile(team == 1 ? "figures/fp_arms_police.json" : "figures/fp_arms_rebel.json");
}

void BuildMatchFigures() {
    for (int team : {1, 2}) {
        TeamBody(team);
        TeamArms(team);
    }
    // The number past the last weapon has the knife.
    for (int g = 0; g <= WeaponTable::kWeapons; ++g) BuiltModelFile(WeaponModelFile(g));
}

const content::BuiltModel& UniformBody(Uniform uniform) {
    switch (uniform) {
        case Uniform::A: return BuiltModelFile("figures/soldier.json");
        case Uniform::B: return BuiltModelFile("figures/soldier_rebel.json");
        case Uniform::C: return BuiltModelFile("figures/soldier.json", "winter");
        case Uniform::D: return BuiltModelFile("figures/soldier_rebel.json", "forest");
    }
    // Reached only by a value that is none of the four uniforms.
    return BuiltModelFile("figures/soldier.json");
}

std::shared_ptr<Texture> CountryFlagTexture(int country) {
    const auto& countries = lobby::Countries::All();
    // The lookup below needs a first country to fall back on.
    if (countries.empty()) return nullptr;
    const lobby::Country& c = Checked(countries, country, countries.front(), "country");
    static std::map<std::string, std::shared_ptr<Texture>> textures;
    // Keyed by flag, so soldiers of one country share a texture. The new entry is null until the
    // image is loaded below.
    auto& texture = textures[c.flag];
    if (!texture) {
        // On a sleeve a flag never covers more than a few dozen pixels: a quarter of the picture does.
        auto image = ui::LoadImage(ui::Ui::dataFolder() + "/flags/" + c.flag + ".png", 80);
        texture = std::make_shared<Texture>(image->width, image->height, image->rgba);
        texture->repeat = false;
    }
    return texture;
}

// A figure without a "Flag" part, a renderer or a material is left as it is.
void SetSleeveFlag(Transform& figure, int country) {
    Transform* flag = FindPart(figure, "Flag");
    if (!flag) return;
    auto renderer = flag->gameObject().Get<MeshRenderer>();
    if (!renderer || renderer->materials.empty()) return;
    auto texture = CountryFlagTexture(country);
    if (!texture) return;
    // Works on a clone, as other figures may share the original material and would change flag
    // too.
    auto material = renderer->materials.front()->Clone();
    material->SetColor(Color{1, 1, 1, 1});
    material->SetMainTexture(texture);
    // Every material slot of the flag gets the same clone.
    renderer->materials.assign(renderer->materials.size(), material);
}

}  // namespace fv
