#pragma once
// The designer's numbers of progression in data/match/progress.json: the level curve and the name
// of each rank. A faulty file is refused with a content::ContentError naming the place and rule.
#include "game/match/rules/experience.h"
#include "game/match/rules/ranks.h"

#include <string>
#include <vector>

namespace fv::match {

struct ProgressTable {
    LevelCurve curve;
    std::vector<std::string> rankNames;  // kTopRank + 1 of them
};

ProgressTable ParseProgressTable(const std::string& text, const std::string& file);
/// The shipped table, read on first use.
const ProgressTable& Progress();

}  // namespace fv::match
