/*
 * Takes the opponent view through its three stages: start, search and card. Searching draws the
 * opponent before the card is revealed, so SearchingBitir has only to switch the views, and Reset
 * goes back to the start.
 */
#include "game/lobby/league_opponent.h"

#include "game/core/save_manager.h"
#include "game/core/sound_controller.h"
#include "game/lobby/connect_menu/connect_menu.h"
#include "game/lobby/countries.h"
#include "game/lobby/opponents.h"
#include "game/lobby/save_keys.h"

namespace fv {

void LigSistemi::Awake() {
    Static = Ref<LigSistemi>(this);
}

void LigSistemi::OnDestroy() {
    if (Static.Get() == this) Static = {};
}

// The card's flag and label are optional, but the name is stored under kRakip0 either way,
// replacing the last draw.
std::string LigSistemi::RakipBul() {
    const auto& countries = lobby::Countries::All();
    lobby::Opponent o = lobby::DrawLeagueOpponent(countries);
    rakipRandom = o.country;
    if (rakipBayrak && rakipRandom < static_cast<int>(countries.size()))
        rakipBayrak->SetFlag(countries[rakipRandom].flag);
    SaveManager::SetString(lobby::keys::kRakip0, o.name);
    if (rakipIsim) rakipIsim->SetText(o.name);
    return o.name;
}

void LigSistemi::Searching() {
    Hide({startToPlayGo});
    RakipBul();
    Show({searchingGO});
    Hide({rakipGO});
}

void LigSistemi::SearchingBitir() {
    Hide({searchingGO});
    Show({rakipGO});
    if (SoundController::Static) SoundController::Static->PlayRoundEnd();
}

void LigSistemi::Reset() {
    Show({startToPlayGo});
    Hide({searchingGO, rakipGO});
}

}  // namespace fv
