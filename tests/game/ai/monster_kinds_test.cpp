// The monster table as the game loads it: 28 kinds in pool order over seven families, each body
// with the bones its hit boxes name and the gear its kinds wear, each voice and motion in the data.
#include "game/ai/monsters/monster_kinds.h"
#include "engine/animation/library.h"
#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/content/model.h"
#include "engine/os/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace fv {
namespace {

const std::string kData = FRONTVEIL_BUILD_DATA_DIR;

// Flattens the tree of parts into one set of names, the root's included, so bones and gear can be
// looked up at whatever depth they hang.
std::set<std::string> PartNames(const content::Model& model) {
    std::set<std::string> names;
    // The lambda calls itself, so it needs a declared type: with auto it could not be named inside
    // its own initialiser.
    std::function<void(const content::PartDef&)> walk = [&](const content::PartDef& p) {
        names.insert(p.name);
        for (const auto& c : p.parts) walk(c);
    };
    walk(model.root);
    return names;
}

// Gathers the top-level keys of all the files in the sounds folder. Which file holds a sound does
// not matter to the caller, and neither does the order in which the folder is read.
std::set<std::string> SoundNames() {
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(kData + "/sounds")) {
        auto doc = content::ParseJson(content::ReadFile(file.path().string()), file.path().string());
        for (auto& [name, recipe] : doc.items()) names.insert(name);
    }
    return names;
}

TEST(MonsterKinds, EveryKindHasABodyGearMotionAndVoice) {
    DataRoot::Use(kData);
    AnimationLibrary::LoadFolder(kData + "/animations");
    const MonsterKinds& table = MonsterKinds::Get();
    ASSERT_EQ(table.kinds.size(), static_cast<size_t>(kEnemyKinds));
    EXPECT_EQ(table.families.size(), 7u);
    // The enumerator's value is used directly as an index into the table, so the order of the
    // kinds must match the enum.
    EXPECT_EQ(table.At(static_cast<int>(RilvexAI::EnemyType::CobraRanger_0)).pool, "Cobra_Ranger");
    auto sounds = SoundNames();
    std::set<std::string> bosses;
    for (const auto& [name, family] : table.families) {
        auto model = content::LoadModel(kData + "/models/" + family.model + ".json");
        auto parts = PartNames(model);
        for (const auto& box : family.hitBoxes)
            EXPECT_TRUE(parts.count(box.bone)) << name << " has no bone " << box.bone;
        EXPECT_TRUE(AnimationLibrary::FindController(family.controller)) << name;
        // A family stores only a prefix for its sounds; each of these four endings must complete
        // it to a known name.
        for (const char* what : {"_growl", "_hit", "_attack", "_death"})
            EXPECT_TRUE(sounds.count(family.sounds + what)) << name << " has no " << family.sounds << what;
        for (const auto& kind : table.kinds) {
            if (kind.family != name) continue;
            // A gear item is worn by way of a body part named "Gear_" plus the item, so the
            // family's model must contain that part.
            for (const auto& item : kind.gear)
                EXPECT_TRUE(parts.count("Gear_" + item)) << kind.name << " wears " << item;
            if (!kind.variant.empty()) EXPECT_NO_THROW(content::VariantPalette(model, kind.variant)) << kind.name;
            if (kind.boss) bosses.insert(kind.name);
        }
    }
    EXPECT_EQ(bosses.size(), 6u);
}

TEST(MonsterKinds, AFaultyTableNamesItsPlace) {
    DataRoot::Use(kData);
    std::string text = content::ReadFile(kData + "/campaign/monsters.json");
    auto swapped = text;
    // The 12 characters replaced are the ten of the name and its two quotes. The quotes also keep
    // a longer name that starts the same from matching.
    swapped.replace(swapped.find("\"Skeleton_1\""), 12, "\"Skeleton_9\"");
    try {
        MonsterKinds::Parse(swapped, "monsters.json");
        FAIL() << "a kind out of pool order was taken";
    } catch (const content::ContentError& e) {
        // The place counts from zero, so index 1 is the second kind in the table.
        EXPECT_EQ(e.place, "/kinds/1/name");
    }
    auto noHead = text;
    size_t at = noHead.find("\"head\"");
    // Only the first "head" is renamed, so a single family without one is enough to have the table
    // refused.
    noHead.replace(at, 6, "\"torso\"");
    EXPECT_THROW(MonsterKinds::Parse(noHead, "monsters.json"), content::ContentError) << "a family with no weak spot";
}

}  // namespace
}  // namespace fv
