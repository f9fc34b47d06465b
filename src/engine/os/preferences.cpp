/*
 * Keeps typed values in a map that is loaded once, at construction, and written back whole as JSON
 * after a change. Getters read only the map and never touch the disk. The setters meet in Put,
 * which skips the write when nothing changed. Loading is all or nothing: one bad entry discards
 * the others too and moves the file aside. The shared store takes its path from DataFolder, so the
 * folder must be chosen first.
 */
#include "engine/os/preferences.h"

#include "engine/base/log.h"
#include "engine/os/files.h"
#include "engine/os/folders.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace fv {
namespace {

using Json = nlohmann::json;

std::unique_ptr<Preferences>& SharedStore() {
    static std::unique_ptr<Preferences> store;
    return store;
}

}  // namespace

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    Load();
}

Preferences& Preferences::Shared() {
    auto& store = SharedStore();
    // DataFolder::File throws when no folder is chosen; the store then stays null and a later call
    // tries again.
    if (!store) store = std::make_unique<Preferences>(DataFolder::File("preferences.json"));
    return *store;
}

void Preferences::ForgetShared() {
    // References handed out by Shared end here; the next Shared reads the file afresh.
    SharedStore().reset();
}

// The file is one object: each key maps to {"int": 3}, {"float": 0.5} or {"string": "..."}.
void Preferences::Load() {
    std::optional<std::string> text;
    std::string problem;
    try {
        text = ReadFile(path_);
    } catch (const FileError& e) {
        problem = e.what();
    }
    // No file and no problem is an ordinary first run: the map stays empty and nothing is logged.
    if (!text && problem.empty()) return;
    if (text) {
        try {
            Json root = Json::parse(*text);
            if (!root.is_object()) throw std::runtime_error("it is not a JSON object");
            for (auto& [key, entry] : root.items()) {
                // Exactly one member is required because the code below takes the first as both
                // type name and value; {} or {"int": 1, "float": 2} counts as damage.
                if (!entry.is_object() || entry.size() != 1)
                    throw std::runtime_error("\"" + key + "\" has no typed value");
                const std::string type = entry.begin().key();
                const Json& value = entry.begin().value();
                // The value must fit its label: {"int": 0.5} is refused, while {"float": 1}
                // passes, since any JSON number will do there.
                if (type == "int" && value.is_number_integer()) {
                    values_[key] = value.get<int>();
                } else if (type == "float" && value.is_number()) {
                    values_[key] = value.get<float>();
                } else if (type == "string" && value.is_string()) {
                    values_[key] = value.get<std::string>();
                } else {
                    throw std::runtime_error(fmt::format("\"{}\" has a value of unknown type \"{}\"", key, type));
                }
            }
            return;
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    // Entries read before the bad one are already in the map and must go as well. A file that
    // could not be read also ends up here.
    values_.clear();
    std::string aside = path_ + ".damaged";
    // Moved away because the next Save would overwrite the only copy. An earlier ".damaged" file
    // is replaced.
    bool moved = std::rename(path_.c_str(), aside.c_str()) == 0;
    log::Warn("[Preferences] {} is damaged ({}); {}, starting with no preferences", path_, problem,
              moved ? "set aside as " + aside : std::string("it could not be set aside"));
}

bool Preferences::Save() const {
    Json root = Json::object();
    for (auto& [key, value] : values_) {
        // The nested braces make an object, not an array: the library reads a list of pairs that
        // start with a string as members, so 3 becomes {"int": 3}.
        if (auto* i = std::get_if<int>(&value)) root[key] = {{"int", *i}};
        // Through its shortest text, so 0.15f is written as 0.15 and not as the double nearest it.
        if (auto* f = std::get_if<float>(&value)) root[key] = {{"float", std::stod(fmt::format("{}", *f))}};
        if (auto* s = std::get_if<std::string>(&value)) root[key] = {{"string", *s}};
    }
    // The map is ordered, so the same values give the same text whatever order they were set in.
    return TryReplaceFile(path_, root.dump(1) + "\n", "Preferences");
}

void Preferences::Put(std::string_view key, Value value) {
    auto found = values_.find(key);
    // Variants are equal only when their types match too, so storing 1.0f over the int 1 is a
    // change and is written.
    if (found != values_.end() && found->second == value) return;
    // The new value holds in memory even when the write below fails; the logged warning is then
    // the only sign.
    values_[std::string(key)] = std::move(value);
    Save();
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    auto* value = std::get_if<int>(&found->second);
    // No conversion is tried: 2.0f stored under the key gives defaultValue here, not 2.
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    auto* value = std::get_if<float>(&found->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(defaultValue);
    auto* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    // Looks at the key alone, so it can be true while a getter of another type returns its
    // default.
    return values_.find(key) != values_.end();
}

void Preferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    // Deleting a key that is not there causes no write.
    if (found == values_.end()) return;
    values_.erase(found);
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    // Written even when the map was already empty; the file then holds an empty object rather than
    // being removed.
    Save();
}

}  // namespace fv
