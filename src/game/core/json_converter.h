#pragma once
// The one place where records, record lists and profiles become JSON and back. Written compactly,
// members in declaration order; on reading, members may come in any order, others are ignored, and
// a missing member keeps its default. Malformed text throws JsonError with the reader's description.
#include "game/core/profile.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace fv {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonConverterForPlayerData {
public:
    static std::string SerializeRecord(const Profile::SaveSystemData& record);
    static std::string SerializeRecords(const Profile::Records& records);
    static std::string SerializeProfile(const Profile& profile);

    /// "null" reads as an empty list with no entries; anything but an array throws.
    static Profile::Records DeserializeRecords(const std::string& text);
    /// Empty text reads as none.
    static std::optional<Profile> DeserializeProfile(const std::string& text);
};

}  // namespace fv
