/*
 * Checks the armory's rules as plain functions of numbers, with no engine, clock or UI: prices,
 * chances, armor values, case draws, card figures and index fallbacks. Random draws are passed in
 * as a roll or a function, so each result is exact. Record supplies a made-up weapon for the
 * upgrade tests, while the skin tests read the shipped table and also compare the pictures made
 * from it.
 */
#include "game/economy/armory/armory_rules.h"

#include "engine/content/content_error.h"
#include "engine/content/json_reader.h"
#include "engine/os/folders.h"
#include "game/player/weapon_looks.h"

#include <gtest/gtest.h>

#include <set>

namespace fv::armory {
namespace {

WeaponStats Record() {
    WeaponStats w;
    w.damage = 100;
    w.moveSpeed = 9;
    // Cost and chance differ at every level, so reading the table one level off changes the
    // result.
    for (int i = 0; i < kMaxUpgrade; ++i) {
        w.upgradeCost.push_back(100 + i);
        w.upgradeChance.push_back(90 - i);
        w.upgradeDamage.push_back(2.5f);
    }
    return w;
}

TEST(ArmoryRules, UpgradePriceMoneyAndChanceByLevel) {
    struct Case {
        int level;
        Money money;
        int price;
        int chance;
    } cases[] = {
        {0, Money::Cash, 100, 90},  {29, Money::Cash, 129, 61}, {30, Money::Gold, 130, 60},
        {49, Money::Gold, 149, 41}, {50, Money::Gold, 0, 41},  // the cap: no attempt, no price
        {-7, Money::Cash, 100, 90},                            // an unreadable level is level 0
        {9999, Money::Gold, 0, 41},                            // and one past the cap is the cap
    };
    // At level 29 the price is 100 + 29 and the chance 90 - 29. Gold takes over from level 30. At
    // the cap of 50 the price is 0, but the chance is still the last table entry, 90 - 49 = 41.
    WeaponStats w = Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(UpgradeMoney(c.level), c.money);
        EXPECT_EQ(UpgradePrice(w, c.level), c.price);
        EXPECT_EQ(UpgradeChance(w, c.level), c.chance);
    }
}

TEST(ArmoryRules, ARollSucceedsUpToTheChanceWithItsBoosts) {
    // A roll succeeds when it is at most chance plus boost: 60 passes 40 + 20 and 61 does not. A
    // roll of 0 therefore wins even at chance 0, and only a negative total rules it out.
    struct Case {
        int roll, chance, boost;
        bool succeeds;
    } cases[] = {{60, 40, 20, true}, {61, 40, 20, false}, {0, 0, 0, true},
                 {1, 0, 0, false},   {99, 99, 0, true},   {0, -5, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeSucceeds(c.roll, c.chance, c.boost), c.succeeds)
            << c.roll << " " << c.chance << " " << c.boost;
}

TEST(ArmoryRules, ArmorCutsEachLevelsPointsAndLosesChance) {
    ArmoryData data = ParseArmoryData(
        R"({"armor": {"name": "Armor", "points": 6.7, "cost": 90, "growth": 1.06, "chanceLoss": 3}, "casePrice": 50, "boostPrice": 50})",
        "armory.json");
    EXPECT_EQ(ArmorValueAt(data.armor, 0), 150);
    EXPECT_EQ(ArmorValueAt(data.armor, 1), 156) << "each level's points are cut before they add up";
    // 6.7 points are cut to 6 at each level, so 50 levels give 150 + 300 = 450. Cutting only the
    // sum would give 150 + 335 = 485.
    EXPECT_EQ(ArmorValueAt(data.armor, 50), 150 + 6 * 50);
    // The chance starts at 100 and loses 3 a level: 70 at level 10 and -20 at level 40. It is not
    // raised to 0, because a roll of 0 would then succeed.
    EXPECT_EQ(ArmorChance(data.armor, 10), 70);
    EXPECT_EQ(ArmorChance(data.armor, 40), -20) << "a negative chance fails on every roll";
    EXPECT_EQ(UpgradePrice(data.armor, 0), 90);
    EXPECT_THROW(ParseArmoryData(R"({"armor": {"name": "Armor"}, "casePrice": 50, "boostPrice": 50})", "armory.json"),
                 content::ContentError);
}

TEST(ArmoryRules, ACaseGrantsAnUnownedSkinOrAnyWhenAllAreOwned) {
    int asked = -1;
    // Stands in for the random draw: it notes how many candidates there were and picks the first.
    auto first = [&](int n) {
        asked = n;
        return 0;
    };
    // Skins 1 and 3 are unowned, so draw 0 among those two means skin 1. The draw indexes the
    // candidates, not the whole table.
    EXPECT_EQ(CaseSkin({true, false, true, false}, first), 1);
    EXPECT_EQ(asked, 2) << "the draw is among the two unowned";
    EXPECT_EQ(CaseSkin({true, true, true}, [](int n) { return n - 1; }), 2);
    // With no skins at all there is nothing to draw from, and the answer is -1.
    EXPECT_EQ(CaseSkin({}, first), -1);
}

TEST(ArmoryRules, CardNumbers) {
    // Zero gives an empty text, not "0".
    EXPECT_EQ(Grouped(0), "");
    EXPECT_EQ(Grouped(999), "999");
    EXPECT_EQ(Grouped(12500), "12,500");
    EXPECT_EQ(Grouped(1234567), "1,234,567");
    WeaponStats w = Record();
    CardStats fresh = StatsAt(w, 0), capped = StatsAt(w, 50);
    EXPECT_FLOAT_EQ(fresh.damage, 100);
    EXPECT_FLOAT_EQ(fresh.damageGain, 2.5f);
    // 50 levels at 2.5 damage each add 125 to the base of 100.
    EXPECT_FLOAT_EQ(capped.damage, 225);
    EXPECT_FLOAT_EQ(capped.maxDamage, 225);
    EXPECT_FLOAT_EQ(capped.mobility, fresh.mobility + 150);
    EXPECT_TRUE(capped.atCap);
    // 180 and 280 are the two ends of the bar, which runs from 0 to 1.
    EXPECT_FLOAT_EQ(MobilityBar(180), 0);
    EXPECT_FLOAT_EQ(MobilityBar(280), 1);
}

TEST(ArmoryRules, RimByLevel) {
    // The pulse starts at level 4. Levels 10 and 11 below mark the last level that changes the rim
    // and the first that leaves it alone.
    EXPECT_FALSE(RimFor(3).pulse);
    EXPECT_FLOAT_EQ(RimFor(3).colour.a, 0);
    EXPECT_TRUE(RimFor(4).pulse);
    EXPECT_TRUE(RimFor(10).change);
    EXPECT_FALSE(RimFor(11).change) << "above 10 the material keeps its own rim";
    EXPECT_FALSE(RimFor(-1).change);
}

TEST(ArmoryRules, IndicesOutsideTheirTablesGiveTheDefault) {
    // Weapon 20 is the last valid index, and 21 gives the fallback 5. SkinOr takes the table size
    // instead and gives -1 for an index at or past it.
    EXPECT_EQ(WeaponOr(20, 5), 20);
    EXPECT_EQ(WeaponOr(21, 5), 5);
    EXPECT_EQ(PrimaryOr(-1, 0), 0);
    EXPECT_EQ(SkinOr(21, 22), 21);
    EXPECT_EQ(SkinOr(22, 22), -1);
    // A rent lasts at least one game.
    EXPECT_EQ(RentGames(0), 1);
    EXPECT_EQ(RentGames(5), 5);
}

TEST(WeaponSkins, TheShippedTableHas22DistinctSkins) {
    std::string file = std::string(FRONTVEIL_BUILD_DATA_DIR) + "/skins.json";
    std::vector<SkinDef> skins = ParseSkins(content::ReadFile(file), file);
    ASSERT_EQ(skins.size(), 22u);
    std::set<std::string> names;
    for (auto& s : skins) names.insert(s.name);
    EXPECT_EQ(names.size(), skins.size());
    // Caught by hand rather than with EXPECT_THROW because the message matters: it must give the
    // path to the bad value inside the JSON.
    try {
        ParseSkins(R"({"skins": [{"name": "A", "pattern": "plaid", "colours": ["#000000", "#ffffff"]}]})",
                   "skins.json");
        FAIL() << "an unknown pattern is refused";
    } catch (const content::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/skins/0/pattern"), std::string::npos) << e.what();
    }
}

TEST(WeaponSkins, EverySkinLooksDifferent) {
    DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
    // A set keeps equal pixel data once, so two skins that look the same would make it smaller
    // than the table.
    std::set<std::vector<uint8_t>> pictures;
    for (int s = 0; s < static_cast<int>(Skins().size()); ++s) pictures.insert(SkinTexture(s)->rgba);
    EXPECT_EQ(pictures.size(), Skins().size());
    EXPECT_EQ(SkinTexture(-1), nullptr);
    EXPECT_EQ(SkinTexture(22), nullptr);
}

}  // namespace
}  // namespace fv::armory
