#pragma once
// The game's texts in each language: one table per language in data/i18n/<code>.json, a flat
// object of key to text. Labels given a key look it up each time the language changes, so a
// switch shows at once everywhere. A key missing from the chosen language falls back to English,
// then to the key itself, so a gap is visible but harmless.
#include "engine/scene/event.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv::ui {

class Localization {
public:
    /// Reads every table in `<dataFolder>/i18n/`; throws naming the file and the fault.
    static void Load(const std::string& dataFolder);
    /// Adds or replaces a table (tests, tools).
    static void AddTable(const std::string& language, std::vector<std::pair<std::string, std::string>> entries);
    static void SetLanguage(const std::string& language);
    static const std::string& language();
    static std::vector<std::string> languages();
    static std::string Text(std::string_view key);
    static bool Has(std::string_view key);
    /// Changes each time the language or a table does.
    static uint64_t version();
    static Event<>& changed();
};

}  // namespace fv::ui
