#pragma once
// The country table: each country's flag, name and the player names its fake opponents wear.
// Country numbers are positions in data/lobby/countries.json and travel as "UlkeInt"; never reorder
// it, only append.
#include <string>
#include <vector>

namespace fv::lobby {

struct Country {
    std::string flag;  // the flag picture's name: an ISO country code
    std::string name;
    std::vector<std::string> names;  // at least 20
};

class Countries {
public:
    /// The table read from `<dataFolder>/lobby/countries.json` on first use.
    static const std::vector<Country>& All(const std::string& dataFolder);
    static const std::vector<Country>& All();  // the table already read; empty before
    /// Reads a table from its text; throws naming `where`, the place and the rule broken.
    static std::vector<Country> Parse(const std::string& text, const std::string& where);
    static void Use(std::vector<Country> table);  // tests

    /// The opponents' draws need this many countries and names in each.
    static constexpr size_t kMinimumCountries = 16;
    static constexpr size_t kMinimumNames = 20;
};

}  // namespace fv::lobby
