#pragma once
// The one-time import of progress that older versions kept in the platform's preferences file (an
// XML file of int, float and string entries whose keys and texts may be percent-encoded).
#include "game/core/profile.h"

#include <string>
#include <variant>
#include <vector>

namespace fv {

class PlayerPrefsUtility {
public:
    struct PlayerPrefsKeyInfo {
        std::string key;
        Profile::ValueType type;
        std::variant<int, float, std::string> value;
    };

    /// The app's package identifier, which names the old preferences files.
    static constexpr const char* kPackageId = "com.frontveil.game";

    /// Reads the first of "<id>.xml" and "<id>.v2.playerprefs.xml" found in `folder`.
    static std::vector<PlayerPrefsKeyInfo> GetAllStoredPlayerPrefs(const std::string& folder);
    static std::vector<PlayerPrefsKeyInfo> ParseDocument(const std::string& xml);
    static std::string EncodeStringFromXML(std::string text);
    static float ConvertToFloat(std::string text);  // throws std::invalid_argument

    /// Writes the entries into the profile's records; "PlayerName" and the remembered account
    /// password are never copied.
    static void Apply(const std::vector<PlayerPrefsKeyInfo>& entries, Profile::Records& records);
};

}  // namespace fv
