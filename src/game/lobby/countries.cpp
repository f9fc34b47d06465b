/*
 * Reads the country table from JSON text and keeps one copy of it for the whole program. The
 * folder overload of All fills the table through Parse, while the plain overload hands out the
 * same vector without reading, so the folder one, or Use, has to run before country numbers can be
 * looked up. Parse builds its own vector and throws on a broken rule, so a bad file never
 * half-fills the shared table.
 */
#include "game/lobby/countries.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fv::lobby {

namespace {

std::vector<Country>& Table() {
    static std::vector<Country> table;
    return table;
}

}  // namespace

std::vector<Country> Countries::Parse(const std::string& text, const std::string& where) {
    // Throws on each call, so the code below a failed check can count on what was checked.
    auto fail = [&](const std::string& why) { throw std::runtime_error(where + ": " + why); };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) fail("not a JSON object");
    // A missing key gives a null value here, which the two type checks below turn away.
    const auto& lists = doc["names"];
    const auto& countries = doc["countries"];
    if (!lists.is_object()) fail("\"names\" must be an object of name lists");
    if (!countries.is_array()) fail("\"countries\" must be an array");
    std::vector<Country> table;
    for (size_t i = 0; i < countries.size(); ++i) {
        const auto& c = countries[i];
        std::string at = "countries[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.value("flag", nlohmann::json()).is_string() ||
            !c.value("name", nlohmann::json()).is_string() || !c.value("names", nlohmann::json()).is_string())
            fail(at + " needs the texts \"flag\", \"name\" and \"names\"");
        Country country{c["flag"].get<std::string>(), c["name"].get<std::string>(), {}};
        std::string list = c["names"].get<std::string>();
        if (!lists.contains(list) || !lists[list].is_array())
            fail(std::string(at).append(" names the unknown list \"").append(list).append("\""));
        for (const auto& name : lists[list]) {
            if (!name.is_string() || name.get<std::string>().empty())
                fail("the list \"" + list + "\" holds a name that is not a text");
            country.names.push_back(name.get<std::string>());
        }
        // Counted for each country that uses the list, so a list no country names is not measured;
        // 19 names fail, 20 pass.
        if (country.names.size() < kMinimumNames)
            fail("the list \"" + list + "\" has " + std::to_string(country.names.size()) + " names, fewer than " +
                 std::to_string(kMinimumNames));
        table.push_back(std::move(country));
    }
    if (table.size() < kMinimumCountries)
        fail("there are " + std::to_string(table.size()) + " countries, fewer than " +
             std::to_string(kMinimumCountries));
    return table;
}

const std::vector<Country>& Countries::All(const std::string& dataFolder) {
    // An empty table stands for "not read yet": after a failed read the next call tries again, and
    // once the table is filled dataFolder is ignored.
    if (Table().empty()) {
        std::string path = dataFolder + "/lobby/countries.json";
        std::ifstream in(path);
        if (!in) throw std::runtime_error(path + ": cannot be read");
        std::stringstream text;
        text << in.rdbuf();
        Table() = Parse(text.str(), path);
    }
    return Table();
}

const std::vector<Country>& Countries::All() {
    return Table();
}

void Countries::Use(std::vector<Country> table) {
    Table() = std::move(table);
}

}  // namespace fv::lobby
