#pragma once
// A bot's id is 500000 plus its slot, 0 to 5; a soldier's is its owner's actor number.
namespace fv {

inline constexpr int kBotIdBase = 500000;
inline constexpr int kBotCount = 6;
inline bool IsBotId(int playerID) {
    return playerID >= kBotIdBase && playerID < kBotIdBase + kBotCount;
}

}  // namespace fv
