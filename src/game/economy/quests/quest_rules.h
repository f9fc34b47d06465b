#pragma once
// The quests' rules and saved keys, for the menu's quest board and for the match code that counts
// kills, damage, streaks and wins. Three slots, each holding a quest of a different type; a type's
// progress lives in one counter key shared by whichever slot holds that type. Everything here takes
// values and returns values; the components around it read and write the store.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fv::quests {

inline constexpr int kSlots = 3;
inline constexpr int kTypes = 6;
inline constexpr int kGoalsPerTable = 3;  // only the first three goals of a table are ever dealt

enum QuestType : int { kKill = 0, kDoubleKill = 1, kTripleKill = 2, kWin = 3, kHeadshot = 4, kDamage = 5 };

namespace keys {
// Per slot: "Qactive0", "QuestType0", "QuestGoal0" and the gold per goal unit "QuestGoal0odul".
inline std::string Qactive(int slot) {
    return "Qactive" + std::to_string(slot);
}
inline std::string QuestType(int slot) {
    return "QuestType" + std::to_string(slot);
}
inline std::string QuestGoal(int slot) {
    return "QuestGoal" + std::to_string(slot);
}
inline std::string QuestOdul(int slot) {
    return "QuestGoal" + std::to_string(slot) + "odul";
}  // float

// The counters of the six types, in type order.
inline constexpr const char* kKillCount = "Kill";
inline constexpr const char* kDoubleCount = "killDouble_Count";
inline constexpr const char* kTripleCount = "killTriple_Count";
inline constexpr const char* kWinCount = "win_Count";
inline constexpr const char* kHeadshotCount = "headshot_Count";  // written at a match's end
inline constexpr const char* kDamageCount = "damage_Count";
// Two counters no board type reads; their flags are never set.
inline constexpr const char* kKillAtMapCount = "killAtMap_Count";
inline constexpr const char* kWinAtMapCount = "windAtMap_Count";
// Wins since the last prize box; every won match adds one.
inline constexpr const char* kPrize = "Prize";
}  // namespace keys

/// A valid quest type, or none.
inline std::optional<int> TypeOf(int stored) {
    if (stored < 0 || stored >= kTypes) return std::nullopt;
    return stored;
}

/// The counter key of a type ("Kill" for 0); throws for a type outside 0 to 5.
const char* CounterKey(int type);
/// The in-match title of a type: "KILL", "DOUBLE KILL", ... ; throws outside 0 to 5.
const char* Title(int type);
/// The board's text for a quest, e.g. "KILL 10 ENEMIES !", " 3 WINS !".
std::string Description(int type, int goal);

/// One type's goals and gold per goal unit, as the designer set them in data/quests.json.
struct QuestTable {
    std::array<int, kGoalsPerTable> goals{};
    float odul = 0;
};
using QuestTables = std::array<QuestTable, kTypes>;

/// The six tables, loaded once from data/quests.json; a faulty file is refused with its place.
const QuestTables& Tables();
QuestTables ParseTables(const std::string& text, const std::string& file);

/// The gold a quest pays: its gold per unit times its goal, truncated toward zero, never below 0
/// and never beyond what a saved int holds. Doubled by a video: twice this.
int Reward(float goldPerUnit, int goal);

/// Complete on the board: the count has reached the goal (a quest with no goal is never complete).
inline bool Complete(int count, int goal) {
    return goal > 0 && count >= goal;
}

/// Announced in the match: only when the count meets the goal exactly, and once per slot until the
/// menu resets the marks.
inline bool Announce(int count, int goal, bool alreadyAnnounced) {
    return !alreadyAnnounced && goal > 0 && count == goal;
}

/// The type dealt into a free slot: drawn uniformly from `tableCount` types with `draw(n)` (0 to
/// n - 1) until it differs from both other slots' types. With fewer than three types no such type
/// may exist, and the slot stays free (none).
template <typename Draw>
std::optional<int> DealType(int tableCount, int otherA, int otherB, Draw&& draw) {
    int candidates = 0;
    for (int t = 0; t < tableCount; ++t)
        if (t != otherA && t != otherB) ++candidates;
    if (candidates == 0) return std::nullopt;
    for (;;) {
        int t = draw(tableCount);
        if (t != otherA && t != otherB) return t;
    }
}

/// What the board keeps of a slot.
struct Slot {
    bool active = false;
    int type = 0;
    int goal = 0;
    float goldPerUnit = 0;
};

/// A freshly dealt quest of `type`: its goal at `goalIndex` (0 to 2) of the type's table.
Slot Dealt(const QuestTables& tables, int type, int goalIndex);

}  // namespace fv::quests
