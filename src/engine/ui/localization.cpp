/*
 * Keeps one set of key-to-text tables for the whole program and answers lookups in the current
 * language. Load parses the JSON files and hands their pairs to AddTable; Text and Has search what
 * that stored. The state sits in one static behind T() and takes no lock, so a call that changes
 * it must not overlap with others. Readers can poll version() or listen to changed().
 */
#include "engine/ui/localization.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fv::ui {

namespace {
struct Tables {
    // The transparent comparator std::less<> lets Text and Has search with a string_view without
    // building a string.
    std::map<std::string, std::map<std::string, std::string, std::less<>>> byLanguage;
    std::string language = "en";
    uint64_t version = 1;
    Event<> changed;
};
Tables& T() {
    static Tables tables;
    return tables;
}
}  // namespace

void Localization::Load(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(dataFolder) / "i18n";
    if (!fs::is_directory(folder)) throw std::runtime_error(fmt::format("{}: no such folder", folder.string()));
    for (auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(fmt::format("{}: byte {}: not JSON", entry.path().string(), e.byte));
        } catch (const nlohmann::json::exception& e) {
            throw std::runtime_error(fmt::format("{}: not readable JSON: {}", entry.path().string(), e.what()));
        }
        if (!json.is_object())
            throw std::runtime_error(fmt::format("{}: must be an object of texts", entry.path().string()));
        std::vector<std::pair<std::string, std::string>> entries;
        for (auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                throw std::runtime_error(
                    fmt::format("{}: \"{}\": a text must be a string", entry.path().string(), key));
            }
            entries.emplace_back(key, value.get<std::string>());
        }
        // The file's stem names the language, so de.json fills the table "de". Tables added before
        // a later file throws stay in place.
        AddTable(entry.path().stem().string(), std::move(entries));
    }
}

void Localization::AddTable(const std::string& language, std::vector<std::pair<std::string, std::string>> entries) {
    auto& table = T().byLanguage[language];
    // Merges into a table already there: a repeated key takes the new text, and keys not in
    // entries keep theirs.
    for (auto& [k, v] : entries) table[k] = std::move(v);
    ++T().version;
}

void Localization::SetLanguage(const std::string& language) {
    if (T().language == language) return;
    T().language = language;
    ++T().version;
    // Raised last, so that a listener calling Text already gets the new language.
    T().changed.Raise();
}

const std::string& Localization::language() {
    return T().language;
}

std::vector<std::string> Localization::languages() {
    std::vector<std::string> out;
    for (auto& [code, table] : T().byLanguage) out.push_back(code);
    return out;
}

std::string Localization::Text(std::string_view key) {
    for (const std::string& code : {T().language, std::string("en")}) {
        auto table = T().byLanguage.find(code);
        if (table == T().byLanguage.end()) continue;
        auto it = table->second.find(key);
        if (it != table->second.end()) return it->second;
    }
    return std::string(key);
}

bool Localization::Has(std::string_view key) {
    // Looks in the current language alone, so this can be false for a key that Text still finds in
    // English.
    auto table = T().byLanguage.find(T().language);
    return table != T().byLanguage.end() && table->second.find(key) != table->second.end();
}

uint64_t Localization::version() {
    return T().version;
}
Event<>& Localization::changed() {
    return T().changed;
}

}  // namespace fv::ui
