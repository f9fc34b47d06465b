/*
 * Reads an old preferences XML file into typed entries and writes them into a profile's record
 * list. GetAllStoredPlayerPrefs finds the file and hands its text to ParseDocument, which decodes
 * names and texts with EncodeStringFromXML and converts the numbers; Apply then takes the entries
 * in their order. A missing file or a document that does not parse gives an empty list.
 */
#include "game/core/legacy_preferences.h"

#include "engine/base/log.h"
#include "game/core/extension.h"
#include "game/core/record_list.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fv {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern
    // cannot loop forever; from must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// Despite its name this decodes: percent sequences become characters in three passes, UTF-8 pairs,
// then ASCII, then single Latin-1 codes, each over the whole text. Matching needs upper-case hex,
// so "%2f" stays as it is.
std::string PlayerPrefsUtility::EncodeStringFromXML(std::string text) {
    static const std::pair<const char*, const char*> kUtf8[] = {{"%C3%96", "Ö"}, {"%C3%9C", "Ü"}, {"%C3%A7", "ç"},
                                                                {"%C3%B6", "ö"}, {"%C3%B7", "÷"}, {"%C3%BC", "ü"}};
    for (auto [from, to] : kUtf8) ReplaceAll(text, from, to);
    for (int code = 0x20; code <= 0x7D; ++code) {
        // 0x27 is the apostrophe, so "%27" stays encoded.
        if (code == 0x27) continue;
        // Room for '%', two hex digits and the terminator: 0x41 gives "%41", which becomes "A".
        char sequence[4];
        std::snprintf(sequence, sizeof sequence, "%%%02X", code);
        ReplaceAll(text, sequence, std::string(1, static_cast<char>(code)));
    }
    static const std::pair<const char*, const char*> kLatin1[] = {
        {"%C7", "Ç"}, {"%D6", "Ö"}, {"%DC", "Ü"}, {"%E7", "ç"}, {"%F6", "ö"}, {"%F7", "÷"}, {"%FC", "ü"}};
    for (auto [from, to] : kLatin1) ReplaceAll(text, from, to);
    return text;
}

float PlayerPrefsUtility::ConvertToFloat(std::string text) {
    for (char& c : text) {
        // Both characters are taken as the decimal point, so "1,5" and "1/5" read as 1.5.
        if (c == ',' || c == '/') c = '.';
    }
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    // Characters left over after the number, as in "1.5x" or "1,234,5", refuse it, as do empty
    // text and an overflow such as "1e99", which strtof returns as infinity.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
        throw std::invalid_argument("not a decimal number: \"" + text + "\"");
    }
    return value;
}

std::vector<PlayerPrefsUtility::PlayerPrefsKeyInfo> PlayerPrefsUtility::ParseDocument(const std::string& xml) {
    std::vector<PlayerPrefsKeyInfo> entries;
    pugi::xml_document document;
    auto parsed = document.load_string(xml.c_str());
    if (!parsed) {
        log::Error("[PlayerPrefsUtility] the old preferences do not parse: {} at byte {}", parsed.description(),
                   parsed.offset);
        return entries;
    }
    pugi::xml_node root = document.document_element();
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        std::string key = EncodeStringFromXML(element.attribute("name").as_string());
        if (key.empty()) continue;
        std::string kind = element.name();
        try {
            if (kind == "int") {
                // ToInt does not throw: an unreadable or absent value becomes an entry with 0,
                // whereas a bad float throws and is skipped below.
                entries.push_back(
                    {key, Profile::ValueType::Int, Extension::ToInt(element.attribute("value").as_string())});
            } else if (kind == "float") {
                entries.push_back(
                    {key, Profile::ValueType::Float, ConvertToFloat(element.attribute("value").as_string())});
            } else if (kind == "string") {
                entries.push_back({key, Profile::ValueType::Text, EncodeStringFromXML(element.text().as_string())});
            } else {
                log::Error("Not found type");
            }
        } catch (const std::exception& e) {
            log::Error("[PlayerPrefsUtility] skipped {}: {}", key, e.what());  // one bad entry loses only itself
        }
    }
    return entries;
}

std::vector<PlayerPrefsUtility::PlayerPrefsKeyInfo> PlayerPrefsUtility::GetAllStoredPlayerPrefs(
    const std::string& folder) {
    namespace fs = std::filesystem;
    for (const std::string& name :
         {std::string(kPackageId) + ".xml", std::string(kPackageId) + ".v2.playerprefs.xml"}) {
        fs::path path = fs::path(folder) / name;
        std::error_code error;
        // With the error_code overload a missing folder counts as no file rather than throwing.
        if (!fs::is_regular_file(path, error)) continue;
        std::ifstream file(path, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        log::Info("xml found : True");
        // The first file found decides; the second name is not tried even if this one fails to
        // parse.
        return ParseDocument(content.str());
    }
    log::Info("xml not found");
    return {};
}

void PlayerPrefsUtility::Apply(const std::vector<PlayerPrefsKeyInfo>& entries, Profile::Records& list) {
    for (const auto& entry : entries) {
        if (entry.key == "PlayerName" || entry.key == "RilvexLoginPass") continue;
        // Looked up again for each entry, so a key repeated in the entries finds the record added
        // earlier and the last value wins.
        Profile::SaveSystemData* record = records::Find(list, entry.key);
        // The held alternative selects the type that Set or the constructor receives; entry.type
        // is not consulted.
        std::visit(
            [&](const auto& value) {
                if (record) {
                    record->Set(entry.key, value);
                } else {
                    list.emplace_back(Profile::SaveSystemData(entry.key, value));
                }
            },
            entry.value);
    }
}

}  // namespace fv
