#pragma once
// The made-up opponents of a match against bots: who the bots claim to be.
#include "game/lobby/countries.h"

#include <string>
#include <vector>

namespace fv::lobby {

struct Opponent {
    int country = 0;
    std::string name;
};

/// The four bots of a quick match: a country and one of its names each, or one time in four a
/// "Player" and a number.
std::vector<Opponent> DrawFakeOpponents(const std::vector<Country>& countries);

/// The league opponent of "VS": one of the first 16 countries and one of its first 20 names.
Opponent DrawLeagueOpponent(const std::vector<Country>& countries);

}  // namespace fv::lobby
