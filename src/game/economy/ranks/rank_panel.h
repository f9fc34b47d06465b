#pragma once
// The menu's rank panel: the rank's icon and name, the rank cash accrued by RankCounter, and the
// rank cash screen that collects it into the wallet (from 50 on), or twice as much after a watched
// video. The sum is emptied in the store before the wallet pays and saves.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <vector>

namespace fv {

class RankSystem : public Component {
public:
    std::vector<Ref<Object>> ranks;                                 // one icon per band; the one of "RankLevel" shows
    Ref<Object> maskot, perde, rankCashEkrani, girisEkrani, badge;  // badge: the sum may be collected
    Ref<ui::Label> cashText_Menu, cashText, rankName, rankNameScreen;
    Ref<ui::Button> collectButton_Menu, collectButton;
    Ref<ui::Sprite> rankIconScreen;
    std::vector<Ref<ui::Sprite>> bandIcons;  // the ladder on the rank cash screen
    int rankType = 0;

    void Start() override;

    void RankEkraniAc();
    void RankEkraniKapa();
    void GetRankPrize();
    void ShowVideo();
    /// Rewrites the sums and the collect buttons from the live rank cash.
    void Refresh();

    /// Builds the rank cash screen under `screen`, wired to a new RankSystem on `holder`; the
    /// menu's tile widgets are set by the caller.
    static Ref<RankSystem> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde);

private:
    void ShowRank();
    void BackToMenu();
    Routine RefreshLoop();
};

}  // namespace fv
