/*
 * Turns the progression JSON into a ProgressTable and keeps one parsed copy for the process, so
 * callers share a single read-only table.
 */
#include "game/match/rules/progress_table.h"

#include "engine/content/json_reader.h"
#include "engine/os/folders.h"

namespace fv::match {

ProgressTable ParseProgressTable(const std::string& text, const std::string& file) {
    auto json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "originXp", "xpArtis", "rankNames"});
    ProgressTable table;
    table.curve.originXp = root["originXp"].Integer(1, 100000);
    table.curve.xpArtis = root["xpArtis"].Integer(0, 100000);
    auto names = root["rankNames"];
    names.ExpectArray();
    // Entry i names rank i, so the count has to be exactly kTopRank + 1 = 26.
    if (names.size() != static_cast<size_t>(kTopRank) + 1) names.Fail("must name every rank, 0 to 25");
    for (size_t i = 0; i < names.size(); ++i) table.rankNames.push_back(names.At(i).Text());
    return table;
}

const ProgressTable& Progress() {
    // If parsing throws, the static stays unset and the next call reads the file again.
    static const ProgressTable table =
        ParseProgressTable(content::ReadFile(DataRoot::File("match/progress.json")), "match/progress.json");
    return table;
}

}  // namespace fv::match
