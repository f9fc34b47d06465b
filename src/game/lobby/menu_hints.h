#pragma once
// The menu's hints (`UI_Tutorial`): markers that point a new player at four features, the weapon
// upgrade, the rank prize, the free-coin videos and the single-player mode. At most one shows when
// the menu starts, the first in that order whose rule holds; a hint goes for good once its feature
// is used, when that feature's screen calls its completion method on `Static`.
#include "engine/scene/scene.h"
#include "game/player/weapon_table.h"

#include <optional>
#include <vector>

namespace fv {

namespace lobby {

/// What the hints' rules read, taken from the save store and the running game.
struct HintFacts {
    bool weaponDone = false, rankPrizeDone = false, freeCoinDone = false, singleDone = false;
    int weaponLevel = 0;             // of the hint weapon
    std::optional<int> upgradeCost;  // of its next level, when the record has one
    int totalCoin = 0, totalGold = 0;
    int rankPrize = 0;  // uncollected rank cash
    bool videoReady = false;
    int played = 0;  // finished matches
};

/// Below level 10 with the next upgrade affordable in either currency (any balance, without a cost).
bool UpgradeHintShown(const HintFacts& f);
/// More than 50 rank cash waiting.
bool RankPrizeHintShown(const HintFacts& f);
/// A match played and a video ready.
bool FreeCoinHintShown(const HintFacts& f);
/// From the fourth finished match.
bool SinglePlayerHintShown(const HintFacts& f);

}  // namespace lobby

class UI_Tutorial : public Component {
public:
    static inline Ref<UI_Tutorial> Static;

    bool resetUItutor = false;  // every start clears the four hints' keys
    std::vector<Ref<Object>> weaponUpgradeIdentificator;
    const WeaponStats* tutorialWeaponStats = nullptr;  // whose upgrade costs the upgrade hint compares with
    int tutorialWeaponLevelKey = 5;                    // weapon whose stored level the upgrade hint reads
    std::vector<Ref<Object>> rankPrizeIdentificator;
    std::vector<Ref<Object>> freeCoinIdentificator;
    std::vector<Ref<Object>> singlePlayerIdentificator;
    bool weaponTutor = false, rankPrizeTutor = false, freeCoinTutor = false, singleplayerTutor = false;
    int playedGameCount = 0;

    static constexpr const char* kWeaponTutor = "weaponTutor";
    static constexpr const char* kRankPrizeTutor = "rankPrizeTutor";
    static constexpr const char* kFreeCoinTutor = "freeCoinTutor";
    static constexpr const char* kSingleTutor = "singleTutor";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpgradeTutorCompleted();
    void RankPrizeTutorCompleted();
    void FreeCoinTutorCompleted();
    void SinglePlayerTutorCompleted();

    /// The facts as the save store and the game hold them now.
    lobby::HintFacts Facts();

private:
    bool CheckUpgradeTutor();
    bool CheckRankPrizeTutor();
    bool CheckFreeCoinTutor();
    bool CheckSinglePlayerTutor();
};

}  // namespace fv
