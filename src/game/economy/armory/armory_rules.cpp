/*
 * Works out the armory's indices, prices, chances and card figures. The functions depend only on
 * their arguments, except Armory, which reads its file once and keeps the result. Weapons and
 * armor share the WeaponStats record, but armor keeps its loss per level in the first slot of
 * upgradeChance, so its chance must come from ArmorChance and not from UpgradeChance.
 */
#include "game/economy/armory/armory_rules.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

#include <cmath>

namespace fv::armory {

int ClampLevel(int level) {
    return std::clamp(level, 0, kMaxUpgrade);
}

int WeaponOr(int g, int fallback) {
    return g >= 0 && g < WeaponTable::kWeapons ? g : fallback;
}

int PrimaryOr(int p, int fallback) {
    return p >= 0 && p < WeaponTable::kWeapons - WeaponTable::kPistols ? p : fallback;
}

int SkinOr(int skin, int skins) {
    // With no skins at all, every index gives -1.
    return skin >= 0 && skin < skins ? skin : -1;
}

Money UpgradeMoney(int level) {
    return ClampLevel(level) >= kGoldFromLevel ? Money::Gold : Money::Cash;
}

namespace {

// A level past the end repeats the last entry: {100, 200, 300} at level 5 gives 300. The empty
// test must come first, as std::clamp needs an upper bound no lower than 0.
template <typename T>
T Entry(const std::vector<T>& table, int level) {
    if (table.empty()) return T{};
    return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
}

}  // namespace

int UpgradePrice(const WeaponStats& record, int level) {
    level = ClampLevel(level);
    // The cap is tested first, because Entry would otherwise answer with the table's last price.
    return level >= kMaxUpgrade ? 0 : Entry(record.upgradeCost, level);
}

int UpgradeChance(const WeaponStats& record, int level) {
    return Entry(record.upgradeChance, ClampLevel(level));
}

bool UpgradeSucceeds(int roll, int chance, int boost) {
    // The limit itself succeeds: with chance 30 and boost 10, a roll of 40 passes and 41 fails.
    return roll <= chance + boost;
}

ArmoryData ParseArmoryData(const std::string& text, const std::string& file, int levels) {
    nlohmann::json json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "armor", "casePrice", "boostPrice"});
    ArmoryData data;
    content::Node a = root["armor"];
    a.ExpectObject();
    a.Only({"name", "points", "cost", "growth", "chanceLoss"});
    data.armor.name = a["name"].Text();
    float points = a["points"].AtLeast(0);
    float cost = a["cost"].AtLeast(0);
    float growth = a["growth"].AtLeast(1);
    int loss = a["chanceLoss"].Integer(0, 100);
    for (int i = 0; i < levels; ++i) {
        data.armor.upgradeDamage.push_back(points);
        // Each level multiplies the unrounded base: cost 100 and growth 1.5 give 100, 150, 225,
        // then 337.5 rounded to 338.
        data.armor.upgradeCost.push_back(static_cast<int>(std::lround(cost * std::pow(growth, static_cast<float>(i)))));
        // Only slot 0 carries the loss; the zeros keep this table as long as the other two.
        data.armor.upgradeChance.push_back(i == 0 ? loss : 0);
    }
    data.casePrice = root["casePrice"].Integer(0, 1'000'000);
    data.boostPrice = root["boostPrice"].Integer(0, 1'000'000);
    return data;
}

const ArmoryData& Armory() {
    // Parsed on the first call and kept for the run. If parsing throws, nothing is stored and the
    // next call tries again.
    static const ArmoryData data = [] {
        std::string file = DataRoot::File("armory.json");
        return ParseArmoryData(content::ReadFile(file), file);
    }();
    return data;
}

int ArmorChance(const WeaponStats& armor, int level) {
    // A loss of 5 at level 3 gives 100 - 15 = 85; level 0 is always 100.
    return 100 - ClampLevel(level) * Entry(armor.upgradeChance, 0);
}

int ArmorValueAt(const WeaponStats& armor, int level) {
    int value = kBaseArmor;
    // Levels beyond the table add nothing here, whereas Entry would repeat the last value. Each
    // step is cut to a whole number before it is added, so two steps of 2.5 add 4.
    int steps = std::min(ClampLevel(level), static_cast<int>(armor.upgradeDamage.size()));
    for (int i = 0; i < steps; ++i) value += static_cast<int>(armor.upgradeDamage[static_cast<size_t>(i)]);
    return value;
}

int RentGames(int rentCount) {
    return std::max(1, rentCount);
}

std::string Grouped(int amount) {
    // Zero gives an empty text, not "0".
    if (amount == 0) return {};
    // Widened before the sign change, since the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : amount);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Tests how many digits remain: 1234567 gets commas before its 2nd and 5th digits, giving
        // 1,234,567. The check on i stops 123456 from starting with one.
        if (i && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return amount < 0 ? "-" + out : out;
}

float MobilityOf(float moveSpeed) {
    return moveSpeed * 25;  // 9 m/s, the common pace, is 225 points
}

CardStats StatsAt(const WeaponStats& record, int level) {
    level = ClampLevel(level);
    CardStats s;
    s.damage = record.damage;
    s.maxDamage = record.damage;
    for (int i = 0; i < kMaxUpgrade; ++i) s.maxDamage += Entry(record.upgradeDamage, i);
    s.mobility = MobilityOf(record.moveSpeed);
    // Adds the gains already bought: base 50 with gains 10 and 12 is 72 at level 2, with mobility
    // up by 6. damageGain below is the step still to buy.
    for (int i = 0; i < level; ++i) {
        s.mobility += 3;
        s.damage += Entry(record.upgradeDamage, i);
    }
    s.atCap = level >= kMaxUpgrade;
    s.damageGain = s.atCap ? 0 : Entry(record.upgradeDamage, level);
    return s;
}

float MobilityBar(float mobility) {
    // 180 points is an empty bar and 280 a full one, so 225 gives 0.45. The result is not clamped.
    return (mobility - 280 + 100) / 100;
}

float DamageBar(float damage) {
    return damage / 1000;
}

float FireRateBar(float secondsBetweenShots) {
    // The floor of 0.001 keeps a zero interval from dividing by zero; 0.12 s between shots gives
    // half a bar.
    return std::clamp(0.06f / std::max(secondsBetweenShots, 0.001f), 0.f, 1.f);  // 16 shots a second fills it
}

Rim RimFor(int level) {
    switch (level) {
        case 0:
        case 1:
        case 2:
        case 3: return {{1, 1, 1, 0}, false, true};
        case 4: return {{1, 1, 1, 0.4f}, true, true};
        case 5: return {{1, 0.6f, 0, 0.4f}, true, true};
        case 6: return {{0.94f, 0.6f, 0, 0.4f}, true, true};
        case 7: return {{0.47f, 0.92f, 0.11f, 0.4f}, true, true};
        case 8: return {{0.26f, 0.42f, 0.94f, 0.4f}, true, true};
        case 9: return {{0.4f, 1, 0.6f, 0.4f}, true, true};
        case 10: return {{0.94f, 0, 0, 0.4f}, true, true};
        default: return {};
    }
}

}  // namespace fv::armory
