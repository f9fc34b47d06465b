/*
 * Builds one JSON tree from two files and answers dotted-path lookups on it. Load parses the
 * shipped file, lays the local one over it, then copies the region list out of the merged tree, so
 * Text, Number and Has read the tree while FindRegion reads the ready vector. Files that fail to
 * read and malformed JSON come out as SettingsError. One shared instance sits in a function-local
 * static, filled by the first Current() or set beforehand by Use().
 */
#include "engine/os/settings.h"

#include "engine/os/files.h"
#include "engine/os/folders.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace fv {

using Json = nlohmann::json;

struct Settings::Tree {
    Json root = Json::object();
};

namespace {

// Empty until something is loaded or set. If the load in Current() throws, it stays empty and the
// next call tries again.
std::optional<Settings>& CurrentSettings() {
    static std::optional<Settings> settings;
    return settings;
}

Json Parse(const std::string& path, const std::string& text) {
    try {
        Json parsed = Json::parse(text);
        // SettingsError is not a Json exception, so this throw passes the handlers below
        // unchanged.
        if (!parsed.is_object()) throw SettingsError(path + ": the top level must be an object");
        return parsed;
    } catch (const Json::parse_error& e) {
        // The library's message carries the line and column; keep only that part.
        std::string what = e.what();
        auto at = what.find("parse error at ");
        throw SettingsError(path + ": not valid JSON (" + (at == std::string::npos ? what : what.substr(at)) + ")");
    } catch (const Json::exception& e) {
        throw SettingsError(path + ": not readable JSON (" + std::string(e.what()) + ")");
    }
}

/// Objects merge member by member; anything else in `over` replaces what `base` had.
void Merge(Json& base, const Json& over) {
    for (auto& [key, value] : over.items()) {
        // With {"a": {"x": 1, "y": 2}} under {"a": {"y": 3}} the result is {"a": {"x": 1, "y":
        // 3}}. A null in `over` is stored as a value and does not remove the key.
        if (value.is_object() && base.contains(key) && base[key].is_object()) {
            Merge(base[key], value);
        } else {
            base[key] = value;
        }
    }
}

// Takes one key per dot: "a.b" looks up "a", then "b" inside it. An empty path yields the root
// itself. The result points into the tree and lasts only until that part of the tree changes.
const Json* Find(const Json& root, std::string_view path) {
    const Json* at = &root;
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string key(path.substr(0, dot));
        // Must come before the lookup, because operator[] on a const object is undefined for a
        // missing key. It also ends the walk at arrays and plain values.
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return at;
}

std::vector<Region> ReadRegions(const Json& root, const std::string& where) {
    std::vector<Region> regions;
    if (!root.contains("regions")) return regions;
    const Json& list = root["regions"];
    if (!list.is_array()) throw SettingsError(where + ": \"regions\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string place = where + ": regions[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw SettingsError(place + " must be an object");
        // Both members are proven to be strings before the Region is built from them. An empty
        // address passes, an empty name is refused below.
        for (const char* member : {"name", "address"}) {
            if (!entry.contains(member) || !entry[member].is_string()) {
                throw SettingsError(place + ": \"" + member + "\" must be a text");
            }
        }
        Region region{entry["name"], entry.value("label", entry["name"].get<std::string>()), entry["address"]};
        if (region.name.empty()) throw SettingsError(place + ": \"name\" must not be empty");
        // Keeps names unique, so the first match in FindRegion is the only one.
        for (auto& other : regions) {
            if (other.name == region.name)
                throw SettingsError(place + ": the region \"" + region.name + "\" is listed twice");
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

}  // namespace

// Tree is complete only in this file, so everything that creates, destroys or moves the unique_ptr
// is defined here. A moved-from Settings has no tree and must not be queried.
Settings::Settings() : tree_(std::make_unique<Tree>()) {}
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

Settings Settings::Load(const std::string& shipped, const std::string& local) {
    Settings settings;
    std::optional<std::string> text;
    try {
        text = ReadFile(shipped);
    } catch (const FileError& e) {
        throw SettingsError(e.what());
    }
    if (!text) throw SettingsError(shipped + ": the game's settings file is missing");
    settings.tree_->root = Parse(shipped, *text);
    std::string where = shipped;
    std::optional<std::string> localText;
    try {
        localText = ReadFile(local);
    } catch (const FileError& e) {
        throw SettingsError(e.what());
    }
    if (localText) {
        Json over = Parse(local, *localText);
        // A region list given locally replaces the shipped one whole; check it under its own name.
        ReadRegions(over, local);
        Merge(settings.tree_->root, over);
        if (over.contains("regions")) where = local;
    }
    settings.regions_ = ReadRegions(settings.tree_->root, where);
    return settings;
}

const Settings& Settings::Current() {
    auto& current = CurrentSettings();
    // Use() assigns into the same optional, so a reference returned here then shows the new
    // settings, while Region pointers taken earlier no longer hold.
    if (!current) current = Load(DataRoot::File("settings.json"), DataFolder::File("settings.json"));
    return *current;
}

void Settings::Use(Settings settings) {
    CurrentSettings() = std::move(settings);
}

std::string Settings::Text(std::string_view path, std::string_view defaultValue) const {
    const Json* found = Find(tree_->root, path);
    // A value of another type counts as absent here: for the number 5 Text gives the default,
    // although Has reports true.
    if (!found || !found->is_string()) return std::string(defaultValue);
    return found->get<std::string>();
}

double Settings::Number(std::string_view path, double defaultValue) const {
    const Json* found = Find(tree_->root, path);
    if (!found || !found->is_number()) return defaultValue;
    return found->get<double>();
}

bool Settings::Has(std::string_view path) const {
    return Find(tree_->root, path) != nullptr;
}

const Region* Settings::FindRegion(std::string_view name) const {
    for (auto& region : regions_) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

}  // namespace fv
