#pragma once
// The game's settings: every outside address and key, and each region's address. They come from
// settings.json in the data root, overridden member by member by a settings.json in the data folder
// (so a player or a test points the game elsewhere without touching what is installed). A service
// whose address is empty is never called.
//
// Values are read by a dotted path: Text("services.accounts"), Number("rooms.max_players", 10).
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Region {
    std::string name;     // "eu"
    std::string label;    // "Europe"
    std::string address;  // "host:port"; empty: served inside the game
};

class Settings {
public:
    /// Reads `shipped` (required) and `local` (optional). Throws SettingsError with one line that
    /// names the file, the place and the rule broken.
    static Settings Load(const std::string& shipped, const std::string& local);
    /// The settings of this run: the data root's and the data folder's settings.json.
    static const Settings& Current();
    static void Use(Settings settings);

    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    std::string Text(std::string_view path, std::string_view defaultValue = {}) const;
    double Number(std::string_view path, double defaultValue = 0) const;
    bool Has(std::string_view path) const;
    const std::vector<Region>& regions() const { return regions_; }
    const Region* FindRegion(std::string_view name) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
    std::vector<Region> regions_;
};

}  // namespace fv
