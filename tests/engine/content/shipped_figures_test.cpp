// The soldiers, first-person arms and weapons in data/models, checked against what the game asks of
// them: every bone an animation moves, the points a hand holds, and a size that fits the class.
#include "engine/animation/library.h"
#include "engine/content/content_error.h"
#include "engine/content/model.h"

#include <gtest/gtest.h>

#include <set>

namespace fv::content {
namespace {

const std::string kModels = std::string(FRONTVEIL_DATA_DIR) + "/models/";

// Gathers the names of a part, its points and everything nested below it into one flat set. Paths
// are dropped, so a match says that a name exists somewhere in the model, not where.
void CollectNames(const PartDef& part, std::set<std::string>& names) {
    names.insert(part.name);
    for (auto& p : part.points) names.insert(p.name);
    for (auto& child : part.parts) CollectNames(child, names);
}

// The union over several models, for figures that are animated together with what they hold.
std::set<std::string> NamesIn(const std::vector<std::string>& files) {
    std::set<std::string> names;
    for (auto& file : files) CollectNames(LoadModel(kModels + file + ".json").root, names);
    return names;
}

/// Bones moved by any clip of an animation file, e.g. "soldier" for soldier/idle, soldier/reload...
std::set<std::string> BonesMovedBy(const std::string& file) {
    // The animation library is shared, so this drops whatever was loaded before and reads the
    // whole folder again. It stays loaded afterwards, and the caller clears it.
    AnimationLibrary::Clear();
    AnimationLibrary::LoadFolder(std::string(FRONTVEIL_DATA_DIR) + "/animations");
    std::set<std::string> bones;
    for (auto& name : AnimationLibrary::ClipNames()) {
        // Matches at position 0 only, and the slash ends the name: "soldier" takes soldier/idle
        // but would not take soldier_x/idle.
        if (name.rfind(file + "/", 0) != 0) continue;
        for (auto& track : AnimationLibrary::GetClip(name)->tracks) bones.insert(track.bone);
    }
    return bones;
}

TEST(ShippedFiguresTest, EveryBoneTheClipsMoveIsInEachFigure) {
    // Pairs the models that move as one with the clips that drive them. The arms are listed with a
    // weapon because a bone their clips move may belong to either model.
    struct Figure {
        std::vector<std::string> files;  // what is animated together
        const char* clips;
    };
    const Figure figures[] = {
        {{"figures/soldier"}, "soldier"},
        {{"figures/soldier_rebel"}, "soldier"},
        {{"figures/fp_arms_police", "weapons/rifle"}, "fp_arms"},
        {{"figures/fp_arms_rebel", "weapons/ak47"}, "fp_arms"},
    };
    for (auto& f : figures) {
        auto bones = BonesMovedBy(f.clips);
        // With no bones the loop below would check nothing and pass, for instance after a clip
        // file is renamed.
        ASSERT_FALSE(bones.empty()) << f.clips;
        auto names = NamesIn(f.files);
        for (auto& bone : bones) EXPECT_TRUE(names.count(bone)) << f.files[0] << " lacks the bone " << bone;
    }
    for (auto* side : {"figures/soldier", "figures/soldier_rebel"}) {
        auto names = NamesIn({side});
        for (auto* point : {"grip_r", "grip_l", "Flag", "Emblem"})
            EXPECT_TRUE(names.count(point)) << side << ": " << point;
    }
    for (auto* side : {"figures/fp_arms_police", "figures/fp_arms_rebel"})
        EXPECT_TRUE(NamesIn({side}).count("weapon")) << side << " has nowhere to hold a weapon";
    // Leaves the shared library empty for the tests that follow.
    AnimationLibrary::Clear();
}

TEST(ShippedFiguresTest, EachUniformRecoloursTheSoldier) {
    for (auto* side : {"figures/soldier", "figures/soldier_rebel"}) {
        Model model = LoadModel(kModels + side + ".json");
        ASSERT_EQ(model.variants.size(), 3u) << side << ": the palette and three variants make four uniforms";
        // Each variant is compared with the model's own palette, not with the other variants. The
        // lookup with at throws if a palette has no "uniform", so dropping that key fails the test
        // as well.
        for (auto& [name, colours] : model.variants) {
            Palette palette = VariantPalette(model, name);
            EXPECT_NE(palette.at("uniform"), model.palette.at("uniform")) << side << " " << name;
        }
        // An unknown variant name has to be an error, not a quiet return to the plain palette.
        EXPECT_THROW(VariantPalette(model, "parade"), ContentError);
    }
}

TEST(ShippedFiguresTest, EveryWeaponIsHeldByItsGripAndPointsForwardAtItsClassLength) {
    struct Weapon {
        const char* file;
        float shortest, longest;  // metres, stock to muzzle
    };
    // In catalogue order: five pistols, five SMGs, seven rifles, four sniper rifles, then the knife.
    const Weapon weapons[] = {
        {"glock", 0.15f, 0.3f},     {"usp", 0.15f, 0.45f},   {"p228", 0.15f, 0.3f},  {"deagle", 0.2f, 0.35f},
        {"fiveseven", 0.15f, 0.3f}, {"mac10", 0.25f, 0.55f}, {"tmp", 0.25f, 0.55f},  {"mp5", 0.5f, 0.85f},
        {"ump", 0.5f, 0.85f},       {"p90", 0.4f, 0.65f},    {"famas", 0.65f, 1.0f}, {"galil", 0.9f, 1.3f},
        {"ak47", 0.9f, 1.3f},       {"m4a1", 0.85f, 1.2f},   {"sg552", 0.75f, 1.1f}, {"aug", 0.7f, 1.0f},
        {"m249", 1.1f, 1.5f},       {"scout", 1.1f, 1.5f},   {"g3", 1.15f, 1.6f},    {"sg550", 1.1f, 1.6f},
        {"awp", 1.3f, 1.7f},        {"knife", 0.2f, 0.4f},
    };
    for (auto& w : weapons) {
        Model model = LoadModel(kModels + "weapons/" + w.file + ".json");
        // Only points on the model's root are gathered, so a grip or muzzle placed inside a nested
        // part counts as missing.
        std::map<std::string, Vec3> points;
        for (auto& p : model.root.points) points[p.name] = p.at;
        // Has to come before the lookups below: indexing the map with an absent name would add a
        // zero point and compare against that. Being fatal, it also ends the test at the first
        // weapon that lacks a point.
        for (auto* needed : {"grip", "support", "muzzle"})
            ASSERT_TRUE(points.count(needed)) << w.file << ": " << needed;
        bool magazine = false;
        // Looks at direct children of the root alone. The comparison after it works both ways: a
        // gun without a Magazine fails, and so does a knife with one.
        for (auto& part : model.root.parts) magazine |= part.name == "Magazine";
        EXPECT_EQ(magazine, std::string(w.file) != "knife") << w.file << ": the reload moves the Magazine part";

        Bounds b = ModelBounds(model);
        // Length is measured along z, the direction a weapon points; the glock, for example, must
        // come out between 0.15 and 0.3.
        float length = b.max.z - b.min.z;
        EXPECT_GE(length, w.shortest) << w.file;
        EXPECT_LE(length, w.longest) << w.file;
        // The muzzle may lie up to 4 cm from the foremost point of the model, and the grip at
        // least 10 cm behind the muzzle. A model built facing backwards fails both.
        EXPECT_NEAR(points["muzzle"].z, b.max.z, 0.04f) << w.file << ": the muzzle is at the front";
        EXPECT_GT(points["muzzle"].z, points["grip"].z + 0.1f) << w.file << ": forward is +z";
        EXPECT_LT(b.max.x - b.min.x, 0.16f) << w.file << ": a weapon is seen side on from x";
        EXPECT_LT(std::abs(points["grip"].y), 0.12f) << w.file << ": held near the origin, as the rifle is";
    }
}

}  // namespace
}  // namespace fv::content
