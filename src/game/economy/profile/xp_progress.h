#pragma once
// The menu's level bar: the player's level and the experience gathered towards the next, as the
// match code wrote them ("PlayerLVL", "PlayerXP"), and the level-up presentation.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "game/economy/ranks/rank_rules.h"

namespace fv {

class XpProgress : public Component {
public:
    static inline Ref<XpProgress> Static;
    /// The level the menu showed last in this run; a higher one at a menu start is celebrated.
    static inline int shownLevel = 0;

    Ref<ui::Label> playerLevelTextNGUI, expLevel, lvlUpLabel;
    Ref<ui::ProgressBar> uiSliderNGUI;
    float gelenXp = 0;
    float geciciDeger = 0;
    int playerLevel = 1;
    int xpArtis = ranks::kXpPerLevel;
    int originXp = ranks::kOriginXp;

    void Start() override;
    void XpProgressUpdate(int popUpXP);
    void LvlUP();

    /// "37/100" for 37.9 of 100: the gathered part is truncated.
    static std::string ExpText(float gathered, int needed);
};

}  // namespace fv
