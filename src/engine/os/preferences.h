#pragma once
// The platform's persistent preferences: a few typed values that live outside the player's profile
// ("GuestName", "RestoreOldProfile", "RilvexLoginUser", ...). Each change is written at once through
// ReplaceFile. A value read as another type than it was written gives the default. A damaged file
// is set aside beside itself (".damaged"), the reason is logged, and the game starts with none.
// Secrets never go here: they belong in Credentials.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace fv {

class Preferences {
public:
    /// Loads the store kept in `path`.
    explicit Preferences(std::string path);

    /// The store in the data folder, opened on first use.
    static Preferences& Shared();
    static void ForgetShared();  // tests

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the file; false (and a log line) when that failed. Setters call it.
    bool Save() const;
    const std::string& path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Put(std::string_view key, Value value);

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace fv
