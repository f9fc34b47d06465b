/*
 * Turns a country number into the flag sprite of a score row, and hides the sprite when the number
 * is outside the country list.
 */
#include "game/match/player_info.h"

#include "game/lobby/countries.h"

namespace fv {

void PlayerInfo::SetCountry(int country) {
    if (!flag) return;
    const auto& countries = lobby::Countries::All();
    if (country >= 0 && country < static_cast<int>(countries.size())) {
        flag->SetFlag(countries[country].flag);
        // Needed when an earlier unknown number had hidden the sprite.
        flag->gameObject().SetActive(true);
    } else {
        flag->gameObject().SetActive(false);
    }
}

}  // namespace fv
