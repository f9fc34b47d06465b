/*
 * Turns a type number into its texts and counter key, and the designer's data file into goals and
 * rewards. kInfo ties the parts together: the position in it is the type number, and ParseTables
 * holds the file to the same order, so one index serves both. Tables loads the file at its first
 * use, while Dealt and Reward work only on the values they are given.
 */
#include "game/economy/quests/quest_rules.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace fv::quests {

namespace {

struct TypeInfo {
    const char* title;
    const char* counter;
    const char* tableName;  // the type's name in data/quests.json
};

constexpr std::array<TypeInfo, kTypes> kInfo{{
    {"KILL", keys::kKillCount, "kill"},
    {"DOUBLE KILL", keys::kDoubleCount, "killDouble"},
    {"TRIPLE KILL", keys::kTripleCount, "killTriple"},
    {"WIN", keys::kWinCount, "win"},
    {"HEADSHOT", keys::kHeadshotCount, "headshot"},
    {"DEAL DAMAGE", keys::kDamageCount, "damage"},
}};

const TypeInfo& Info(int type) {
    if (!TypeOf(type)) throw std::out_of_range("no quest type " + std::to_string(type));
    return kInfo[static_cast<size_t>(type)];
}

}  // namespace

const char* CounterKey(int type) {
    return Info(type).counter;
}

const char* Title(int type) {
    return Info(type).title;
}

std::string Description(int type, int goal) {
    std::string g = std::to_string(goal);
    switch (type) {
        case kKill: return "KILL " + g + " ENEMIES !";
        case kDoubleKill: return g + " Double Kills !";
        case kTripleKill: return " " + g + " Triple Kills !";
        case kWin: return " " + g + " WINS !";
        case kHeadshot: return " " + g + " Headshot !";
        case kDamage: return "Deal " + g + " damage with any weapon !";
        default: throw std::out_of_range("no quest type " + std::to_string(type));
    }
}

// Widened only after the product: 0.01f lies slightly under 0.01, and in double precision 500 of
// them make 4.9999999, which would truncate to 4.
int Reward(float goldPerUnit, int goal) {
    // In single precision, as the designer's numbers are: 0.01 x 500 is 5, not 4.
    double r = std::trunc(static_cast<double>(goldPerUnit * static_cast<float>(goal)));
    if (!(r > 0)) return 0;  // also a NaN from an unreadable float
    // Compared before the cast, since converting a double beyond int's range is undefined; a
    // larger reward is held at the maximum.
    return r >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(r);
}

Slot Dealt(const QuestTables& tables, int type, int goalIndex) {
    Info(type);  // refuses a type outside 0 to 5
    const QuestTable& table = tables[static_cast<size_t>(type)];
    Slot slot;
    slot.active = true;
    slot.type = type;
    slot.goal = table.goals.at(static_cast<size_t>(std::clamp(goalIndex, 0, kGoalsPerTable - 1)));
    slot.goldPerUnit = table.odul;
    return slot;
}

QuestTables ParseTables(const std::string& text, const std::string& file) {
    auto json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "quests"});
    auto list = root["quests"];
    list.ExpectArray();
    // The loop below indexes kInfo and tables by list position, so the length has to be settled
    // first.
    if (list.size() != kTypes)
        list.Fail("must list the six quest types in order: kill, killDouble, killTriple, win, headshot, damage");
    QuestTables tables;
    for (size_t i = 0; i < list.size(); ++i) {
        auto node = list.At(i);
        node.ExpectObject();
        node.Only({"type", "goals", "odul"});
        // Position decides the type and the name only confirms it: a "win" entry placed first is
        // refused rather than read as a kill quest.
        if (node["type"].Text() != kInfo[i].tableName) node["type"].Fail(std::string("must be ") + kInfo[i].tableName);
        auto goals = node["goals"];
        goals.ExpectArray();
        if (goals.size() != kGoalsPerTable) goals.Fail("must hold three goals");
        for (size_t g = 0; g < kGoalsPerTable; ++g) tables[i].goals[g] = goals.At(g).Integer(1, 1000000);
        // A positive rate can still pay nothing: 0.01 for a goal of 50 is 0.5, which Reward
        // truncates to 0.
        tables[i].odul = node["odul"].Positive();
    }
    return tables;
}

const QuestTables& Tables() {
    // Built on the first call and kept; if loading throws, the next call tries again.
    static const QuestTables tables = [] {
        std::string path = DataRoot::File("quests.json");
        return ParseTables(content::ReadFile(path), path);
    }();
    return tables;
}

}  // namespace fv::quests
