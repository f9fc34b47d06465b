// Every caption of ours is in every language, and every key the code names has a text.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::string kSource = FRONTVEIL_SOURCE_DIR;
constexpr const char* kLanguages[] = {"en", "tr", "ru"};

// Reads one flat language file. A file that cannot be opened is reported by name before the parse
// throws, and a value that is not a string throws as well, so nested groups are not accepted.
std::map<std::string, std::string> Table(const std::string& language) {
    std::ifstream in(kSource + "/data/i18n/" + language + ".json");
    EXPECT_TRUE(in) << language;
    std::map<std::string, std::string> table;
    nlohmann::json json = nlohmann::json::parse(in);
    for (auto& [key, value] : json.items()) table[key] = value.get<std::string>();
    return table;
}

/// "{}" and "{0}"-style gaps, in order: a translation must leave the same ones for the values.
std::string Gaps(const std::string& text) {
    // Matches "{}" and "{12}" but not "{name}". A text such as "{1} of {0}" gives "{1}{0}", which
    // differs from "{0}{1}", so a translation that swaps numbered gaps fails.
    static const std::regex gap(R"(\{[0-9]*\})");
    std::string gaps;
    for (std::sregex_iterator it(text.begin(), text.end(), gap), end; it != end; ++it) gaps += it->str();
    return gaps;
}

TEST(TranslationsTest, EveryLanguageHasEveryCaptionWithTheSameGaps) {
    auto english = Table("en");
    // Without this check an empty English table would let the loop over its captions pass with
    // nothing compared.
    ASSERT_FALSE(english.empty());
    for (const char* language : kLanguages) {
        auto table = Table(language);
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                ADD_FAILURE() << language << " lacks " << key;
                // Goes on to the next key, because there is no entry to look into and the
                // remaining gaps should be reported in the same run.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << language << " " << key;
            EXPECT_EQ(Gaps(it->second), Gaps(text)) << language << " " << key;
        }
        // The opposite direction: a key missing from English is one that was removed or misspelt.
        for (const auto& [key, text] : table) EXPECT_TRUE(english.contains(key)) << language << " has an extra " << key;
    }
}

TEST(TranslationsTest, EveryKeyNamedInTheCodeHasAnEnglishText) {
    auto english = Table("en");
    // The two ways the code names a caption by a literal key.
    static const std::regex named(R"((?:\.Key|Localization::Text)\(\s*"([a-z0-9_]+\.[a-z0-9_.]+)\")");
    // A set lists a key once for each file name, however often that file uses it.
    std::set<std::string> missing;
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource + "/src")) {
        auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string code = text.str();
        // Group 1 is the key without its quotes. Keys put together at run time do not match, since
        // the pattern needs a complete literal.
        for (std::sregex_iterator it(code.begin(), code.end(), named), end; it != end; ++it) {
            ++seen;
            if (!english.contains((*it)[1].str()))
                missing.insert((*it)[1].str() + " in " + entry.path().filename().string());
        }
    }
    // Guards against a pattern or a folder that no longer matches anything, which would otherwise
    // pass with no key looked up.
    EXPECT_GT(seen, 20);
    for (const auto& m : missing) ADD_FAILURE() << "no text for " << m;
}

TEST(TranslationsTest, EveryCountryOfThePickerHasAName) {
    auto english = Table("en");
    std::ifstream in(kSource + "/data/lobby/countries.json");
    ASSERT_TRUE(in);
    nlohmann::json table = nlohmann::json::parse(in);
    ASSERT_FALSE(table["countries"].empty());
    for (const auto& country : table["countries"]) {
        // These keys are built from the flag, so the search for literal keys cannot cover them.
        std::string key = "country." + country["flag"].get<std::string>();
        auto it = english.find(key);
        // Has to stop the test, because the next check reads through the iterator.
        ASSERT_NE(it, english.end()) << "no text for " << key;
        EXPECT_EQ(it->second, country["name"].get<std::string>()) << key;
    }
}

}  // namespace
