#pragma once
// A player's save data: a user name and an ordered list of typed records. Every saved value of the
// game is one record: a key, a kind (text, int or float) and the value written as text. Lists are
// searched from the front; the first record with a key is the one that counts.
//
// The packed form is what the backend keeps: "username" and up to ten JSON chunks of records,
// "playerData0".."playerData9", each at most 9999 UTF-8 bytes unless one record alone is larger.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fv {

/// A record that cannot be read as asked: a kind code other than 0, 1, 2 or text that does not convert.
class SaveValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A packed profile that would need more than ten chunks; nothing is uploaded then.
class ProfileTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The save store's flags. Every record write and profile change raises `anyChange` (cleared by the
/// periodic backend copy) and `unwritten` (cleared when the profile file is written); `syncActive`
/// is off only while a profile is being built or merged, and then unforced saves and backend
/// copies are skipped.
struct SaveFlags {
    static inline bool anyChange = false;
    static inline bool unwritten = false;
    static inline bool syncActive = true;
    static void Changed() { anyChange = unwritten = true; }
};

/// Turns the sync guard off for its lifetime and back on however the scope is left.
class SyncPause {
public:
    SyncPause() : was_(SaveFlags::syncActive) { SaveFlags::syncActive = false; }
    ~SyncPause() { SaveFlags::syncActive = was_; }
    SyncPause(const SyncPause&) = delete;
    SyncPause& operator=(const SyncPause&) = delete;

private:
    bool was_;
};

class Profile {
public:
    enum class ValueType { Text = 0, Int = 1, Float = 2 };

    /// One typed record.
    struct SaveSystemData {
        std::optional<std::string> key;
        int valueT = 0;
        std::optional<std::string> sValue;

        SaveSystemData() = default;
        template <typename T>
        SaveSystemData(const std::string& k, const T& value) {
            Set(k, value);
        }

        void Set(const std::string& k, int value);
        void Set(const std::string& k, float value);
        void Set(const std::string& k, const std::string& value);
        void Set(const std::string& k, const char* value) { Set(k, std::string(value)); }

        ValueType GetValueType() const;  // throws SaveValueError for an unknown code
        /// Converts the text to T (std::string, int or float); throws SaveValueError when it does not.
        template <typename T>
        T GetValueAsType();

        friend bool operator==(const SaveSystemData&, const SaveSystemData&) = default;
    };

    using Records = std::vector<std::optional<SaveSystemData>>;           // a damaged file may hold nulls
    using PackedData = std::vector<std::pair<std::string, std::string>>;  // in insertion order

    static constexpr int MaxPlayerDataPacketCount = 10;
    static constexpr size_t kChunkLimit = 10000;  // a chunk closes before it reaches this many bytes

    struct ProfileDateKeys {
        static constexpr const char* username = "username";
        static constexpr const char* playerData = "playerData";
    };

    Profile() = default;
    explicit Profile(const std::string& username);
    explicit Profile(const PackedData& data);

    const std::string& Username() const;
    void SetUsername(const std::string& name);
    const std::optional<Records>& PlayerData() const { return playerData_; }
    void SetPlayerData(std::optional<Records> records);

    static std::vector<std::string> GetDataKeys();
    void SetDefaults(const std::vector<std::string>& keys);

    /// The packed form: "username" first, then the chunks. Throws ProfileTooLarge past ten chunks.
    PackedData Data() const;
    /// Merges a packed form into this profile; local records win, the name is replaced.
    void SetData(const PackedData& data);
    PackedData GetPackedPlayerData() const;
    Profile CreateInstance() const;
    bool IsItFilled() const { return username_.has_value() && !username_->empty(); }

    // The file form, members in order: {"username":..,"playerData":[..]}.
    std::optional<std::string> username_;
    std::optional<Records> playerData_;
};

template <>
std::string Profile::SaveSystemData::GetValueAsType<std::string>();
template <>
int Profile::SaveSystemData::GetValueAsType<int>();
template <>
float Profile::SaveSystemData::GetValueAsType<float>();

/// Text forms of saved values: decimal ints; floats with at most seven significant digits, in
/// exponent form below 1E-04 and from 1E+07.
std::string SaveText(int value);
std::string SaveText(float value);
inline std::string SaveText(const std::string& value) {
    return value;
}
const char* KindName(Profile::ValueType kind);

}  // namespace fv
