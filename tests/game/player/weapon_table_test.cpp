/*
 * Reads the weapons.json that ships with the game and checks it three ways: its order and
 * contents, the balance it produces, and the errors given for faulty versions. The balance checks
 * run the real damage rules hit by hit, so a change to those rules can fail them as well as a
 * change to the table. The faulty versions are made by replacing pieces of the shipped text, so
 * they also depend on its exact spelling and spacing.
 */
#include "game/player/weapon_table.h"

#include "engine/content/content_error.h"
#include "game/player/damage_rule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace fv {
namespace {

// Returns the raw text so that tests can alter it before parsing. A file that cannot be opened
// gives an empty string.
std::string ShippedText() {
    std::ifstream in(std::string(FRONTVEIL_BUILD_DATA_DIR) + "/weapons.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

WeaponTable Shipped() {
    return ParseWeaponTable(ShippedText(), "weapons.json");
}

// Seconds of steady torso hits that kill a fresh soldier (1000 health, 150 armor), the first shot
// landing at once.
float SecondsToKill(const WeaponStats& w, int part = 1, int level = 0) {
    Vitals v{1000, 150};
    int shots = 0;
    // The health and armor left by one hit go into the next, so armor wearing away is counted. The
    // loop relies on repeated hits bringing the health down to 0.
    while (v.health > 0) {
        v = AfterHit(v, GetDMG(DamageAtLevel(w, level), part, 1));
        ++shots;
    }
    // Five shots at 0.2 seconds apart take 4 * 0.2 = 0.8 seconds. A kill with a single shot takes
    // 0, which the head-shot check further down relies on.
    return static_cast<float>(shots - 1) * w.fireRate;
}

TEST(WeaponTableTest, ShipsTheArmouryInWeaponNumberOrder) {
    WeaponTable t = Shipped();
    const char* names[] = {"Glock", "USP", "P228", "DesertEagle", "Five_Seven", "Mac10", "TMP",
                           "MP5",   "UMP", "P90",  "Famas",       "Galil",      "AK47",  "m4A1",
                           "SG552", "AUG", "M249", "Scout",       "G3",         "SG550", "AWP"};
    // Asserted rather than expected, because the loop below calls At up to 20 and At throws past
    // the end. The knife is held apart from these 21, so At(21) throws as well.
    ASSERT_EQ(t.weapons.size(), 21u);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(t.At(i).name, names[i]);
    EXPECT_EQ(t.Primary(0).name, "Mac10");
    EXPECT_EQ(t.knife.fireType, FireType::Knife);
    EXPECT_TRUE(t.At(20).sniper);
    EXPECT_THROW(t.At(21), std::out_of_range);
    for (auto& w : t.weapons) {
        EXPECT_EQ(w.upgradeDamage.size(), 50u) << w.name;
        EXPECT_LE(w.upgradeChance.back(), w.upgradeChance.front()) << w.name;
    }
    EXPECT_EQ(t.At(0).price, 0) << "the starting pistol is owned by everyone";
    EXPECT_EQ(t.At(5).price, 0) << "and so is the starting machine pistol";
}

TEST(WeaponTableTest, StartingWeaponsKillInOneToTwoSecondsAndDearerOnesAreBetter) {
    WeaponTable t = Shipped();
    for (int starter : {0, 5}) {
        float s = SecondsToKill(t.At(starter));
        EXPECT_GE(s, 1.0f) << t.At(starter).name;
        EXPECT_LE(s, 2.0f) << t.At(starter).name;
    }
    for (auto& w : t.weapons) {
        float s = SecondsToKill(w);
        EXPECT_GE(s, 0.4f) << w.name << " kills too fast to answer";
        EXPECT_LE(s, 3.0f) << w.name << " is useless on the body";
        // Level 50 adds all the upgrade steps. Kill time moves in whole shots, so extra damage
        // that saves no shot leaves it equal, and the small margin lets that pass.
        EXPECT_LT(SecondsToKill(w, 1, 50), s + 1e-4f) << w.name << " does not gain from its upgrades";
    }
    // Within a class, a dearer weapon is never slower to kill than the class's cheapest, yet the
    // cheapest stays within a second of the best.
    for (auto cls : {WeaponClass::Pistol, WeaponClass::Smg, WeaponClass::Rifle}) {
        const WeaponStats* cheapest = nullptr;
        float best = 1e9f;
        // The cheapest weapon of the class must be known before any can be compared with it, hence
        // two passes. At equal prices the first in the table is kept.
        for (auto& w : t.weapons) {
            if (w.weaponClass != cls) continue;
            if (!cheapest || w.price < cheapest->price) cheapest = &w;
            best = std::min(best, SecondsToKill(w));
        }
        for (auto& w : t.weapons)
            if (w.weaponClass == cls) EXPECT_LE(SecondsToKill(w), SecondsToKill(*cheapest) + 1e-4f) << w.name;
        EXPECT_LE(SecondsToKill(*cheapest) - best, 1.0f);
    }
    EXPECT_EQ(SecondsToKill(t.At(20), 0), 0) << "a head shot with the dearest rifle kills at once";
}

TEST(WeaponTableTest, UpgradeLevelsAddTheirStepsTruncated) {
    WeaponStats w;
    w.damage = 100.9f;
    w.upgradeDamage = {10, 20, 30.7f, 40};
    // The base and the sum of the steps lose their fractions separately. At level 3 that is 100 +
    // 60 = 160, where truncating 100.9 + 60.7 together would give 161. Level 99 adds all four
    // steps, 100.7, for 200, and a negative level adds none.
    EXPECT_EQ(DamageAtLevel(w, 0), 100);
    EXPECT_EQ(DamageAtLevel(w, 3), 160);
    EXPECT_EQ(DamageAtLevel(w, 99), 200) << "levels past the table add what there is";
    EXPECT_EQ(DamageAtLevel(w, -4), 100);
}

TEST(WeaponTableTest, RefusesAFaultyTableNamingThePlaceAndTheRule) {
    const std::string good = ShippedText();
    struct Case {
        const char* find;
        const char* replace;
        const char* place;
        const char* rule;
    };
    // Each case swaps one piece of text and names the path and a part of the rule the error must
    // report. The search takes the first match, so the edit lands on the first weapon with that
    // text: "fire": "auto" first appears at weapon 5, as its expected path shows.
    const Case cases[] = {
        {R"("name": "USP")", R"("name": "Glock")", "/weapons/1/name", "already taken"},
        {R"("damage": 120)", R"("damage": -5)", "/weapons/0/damage", "above 0"},
        {R"("kind": "pistol", "fire": "single", "damage": 120)", R"("kind": "smg", "fire": "single", "damage": 120)",
         "/weapons/0/kind", "first five"},
        {R"("fire": "auto")", R"("fire": "laser")", "/weapons/5/fire", "must be one of"},
        {R"("clip": 17)", R"("clip": 0)", "/weapons/0/clip", ""},
        {R"("chance": [100, 40]})", R"("chance": [40, 100]})", "/weapons/0/upgrade/chance", "likelier"},
        {R"("skills": ["criticalBulletSkill"])", R"("skills": ["flying"])", "/weapons/1/skills/0",
         "not a weapon skill"},
        {R"("rent": 0,)", R"("rent": 0, "colour": 3,)", "/weapons/0/colour", "not a known key"},
    };
    for (auto& c : cases) {
        std::string text = good;
        auto at = text.find(c.find);
        // If the shipped file is respelled, the test stops here and names the missing text instead
        // of replacing at an invalid position.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, std::string(c.find).size(), c.replace);
        try {
            ParseWeaponTable(text, "weapons.json");
            ADD_FAILURE() << "accepted " << c.replace;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file, "weapons.json");
            EXPECT_EQ(e.place, c.place) << e.what();
            // An empty rule is found in any string, so the clip case checks the place alone.
            EXPECT_NE(e.rule.find(c.rule), std::string::npos) << e.what();
        }
    }
    // Broken JSON and a missing file must arrive as the same error type as a bad value, so that
    // callers need a single catch.
    EXPECT_THROW(ParseWeaponTable("{\"levels\": 50,", "weapons.json"), content::ContentError);
    EXPECT_THROW(LoadWeaponTable("/nonexistent/weapons.json"), content::ContentError);
}

}  // namespace
}  // namespace fv
