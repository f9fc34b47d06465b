#pragma once
// Where the game keeps things. The data folder holds what the player's runs write (saves,
// preferences, the sealed credentials, the log); it is the XDG data folder unless `--data-dir`
// names another. The data root holds what the game ships (tables, maps, settings, fonts): it is
// share/frontveil beside the program's bin/ folder, found from the program's own location, so an
// installed tree runs from anywhere.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fv {

class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    /// Chooses the data folder, creates it when missing and checks that it can be written. Throws
    /// FolderError with one line naming the folder when it cannot be used.
    static void Choose(std::optional<std::string> overridePath = std::nullopt);
    static bool Chosen();
    static const std::string& Path();  // throws when none was chosen
    static bool Overridden();          // named with --data-dir
    static std::string File(std::string_view name);
    static void Forget();  // tests

    /// $XDG_DATA_HOME/frontveil, else ~/.local/share/frontveil.
    static std::string Default();
};

class DataRoot {
public:
    /// share/frontveil beside the running program's bin/ folder. Throws FolderError when missing.
    static const std::string& Path();
    static std::string File(std::string_view name);
    static void Use(std::string path);  // tests and tools that run from elsewhere
};

/// The folder of the running program.
std::string ProgramFolder();
/// Creates a folder and its parents; false when it cannot.
bool MakeFolders(const std::string& path);

}  // namespace fv
