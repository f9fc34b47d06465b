/*
 * Draws made-up opponents from the country table, four at a time or one for the league. An empty
 * table yields an empty list from the first and a default Opponent from the second.
 */
#include "game/lobby/opponents.h"

#include "engine/base/random.h"

namespace fv::lobby {

std::vector<Opponent> DrawFakeOpponents(const std::vector<Country>& countries) {
    std::vector<Opponent> drawn;
    if (countries.empty()) return drawn;
    for (int slot = 0; slot < 4; ++slot) {
        Opponent o;
        o.country = Random::Range(0, int(countries.size()));
        const auto& names = countries[o.country].names;
        o.name = names.empty() ? std::string() : names[Random::Range(0, int(names.size()))];
        // About one draw in four trades its name for "Player" and a five-digit number, as does a
        // country without names; the drawn country is kept.
        if (Random::Range(0, 4) == 0 || o.name.empty())
            o.name = "Player " + std::to_string(Random::Range(11111, 99999));
        drawn.push_back(std::move(o));
    }
    return drawn;
}

Opponent DrawLeagueOpponent(const std::vector<Country>& countries) {
    Opponent o;
    if (countries.empty()) return o;
    // Held to the first 16 countries and 20 names, so entries appended to the table beyond those
    // are never drawn here.
    o.country = Random::Range(0, int(std::min(countries.size(), Countries::kMinimumCountries)));
    const auto& names = countries[o.country].names;
    if (!names.empty()) o.name = names[Random::Range(0, int(std::min(names.size(), Countries::kMinimumNames)))];
    return o;
}

}  // namespace fv::lobby
