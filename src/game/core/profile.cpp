/*
 * Holds a player's records and converts them to and from the packed text form. Values are stored
 * as text with a kind code and parsed strictly when read, so damaged text throws instead of
 * turning into a default. Packing fills size-limited chunks in record order, and SetData merges
 * such chunks back without replacing records already present. Setters raise the shared SaveFlags,
 * while building and merging hold a SyncPause so that a half-built profile is not saved.
 */
#include "game/core/profile.h"

#include "engine/base/log.h"
#include "game/core/json_converter.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace fv {

namespace {

// A fixed set of characters, independent of the locale and fine with negative char values, which
// std::isspace does not accept.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInt(std::string_view raw) {
    std::string_view text = Trim(raw);
    if (text.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    // A sign with no digits after it is not a number.
    if (i == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked at every digit, so the 64-bit value cannot overflow on long input. 2147483648
        // passes here because it is the size of the lowest int; the range test below then accepts
        // "-2147483648" and rejects "2147483648".
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ParseFloat(std::string text) {
    for (char& c : text) {
        // Accepts a decimal comma: "1,5" reads as 1.5. It is no thousands separator, so "1,000"
        // reads as 1.
        if (c == ',') c = '.';
    }
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return std::nullopt;
    std::string copy(trimmed);
    // strtof would also take hex, "inf" and "nan"; this character check keeps them out.
    for (char c : copy) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    float value = std::strtof(copy.c_str(), &end);
    // The whole text must be used up, so "1.2.3" fails, and so does "1e50", which overflows to
    // infinity.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::string SaveText(int value) {
    return std::to_string(value);
}

std::string SaveText(float value) {
    char buffer[32];
    // 12345678 becomes "1.234568E+07". The longest finite result has 13 characters, so the buffer
    // has room to spare.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

const char* KindName(Profile::ValueType kind) {
    switch (kind) {
        case Profile::ValueType::Text: return "text";
        case Profile::ValueType::Int: return "int";
        case Profile::ValueType::Float: return "float";
    }
    return "?";
}

void Profile::SaveSystemData::Set(const std::string& k, int value) {
    // The Set overloads replace value, key and kind together, so a record can change kind. The
    // flags go up even if the value is the same, and also when the constructor builds a new
    // record.
    sValue = SaveText(value);
    key = k;
    valueT = 1;
    SaveFlags::Changed();
}

void Profile::SaveSystemData::Set(const std::string& k, float value) {
    sValue = SaveText(value);
    key = k;
    valueT = 2;
    SaveFlags::Changed();
}

void Profile::SaveSystemData::Set(const std::string& k, const std::string& value) {
    sValue = value;
    key = k;
    valueT = 0;
    SaveFlags::Changed();
}

Profile::ValueType Profile::SaveSystemData::GetValueType() const {
    // The code is a plain int and may hold any number, so it is checked before the cast to the
    // enum.
    if (valueT < 0 || valueT > 2) throw SaveValueError("Undefined value type : " + std::to_string(valueT));
    return static_cast<ValueType>(valueT);
}

template <>
std::string Profile::SaveSystemData::GetValueAsType<std::string>() {
    // The default is written into the record, which is why reading is not const. The kind code is
    // not checked: an int record can be read as its text.
    if (!sValue) sValue = "";
    return *sValue;
}

template <>
int Profile::SaveSystemData::GetValueAsType<int>() {
    if (!sValue) sValue = "0";
    // The text must be a whole number: "3.0" throws even though it reads as a float.
    if (auto parsed = ParseInt(*sValue)) return *parsed;
    log::Error("0 : {} : {} : {} : not a 32-bit decimal integer", *sValue, KindName(Profile::ValueType::Int),
               key.value_or(""));
    throw SaveValueError(std::string("Undefined value type : ") + KindName(Profile::ValueType::Int) + " : " + *sValue);
}

template <>
float Profile::SaveSystemData::GetValueAsType<float>() {
    if (!sValue) sValue = "0";
    if (auto parsed = ParseFloat(*sValue)) return *parsed;
    log::Error("1 : {} : {} : {} : not a decimal number", *sValue, KindName(Profile::ValueType::Float),
               key.value_or(""));
    throw SaveValueError(std::string("Undefined value type : ") + KindName(Profile::ValueType::Float) + " : " +
                         *sValue);
}

// ---- the profile ----

namespace {

bool IsChunkKey(const std::string& key) {
    const std::string prefix = Profile::ProfileDateKeys::playerData;
    // Exactly one digit may follow the prefix: "playerData3" fits, "playerData10" does not. A
    // chunk limit above ten would need this test changed too.
    return key.size() == prefix.size() + 1 && key.compare(0, prefix.size(), prefix) == 0 && key.back() >= '0' &&
           key.back() <= '9';
}

}  // namespace

Profile::Profile(const std::string& username) {
    SyncPause pause;
    SetUsername(username);
    std::vector<std::string> chunks = GetDataKeys();
    // Drops "username", which GetDataKeys puts first; otherwise SetDefaults would blank the name
    // just set.
    chunks.erase(chunks.begin());
    SetDefaults(chunks);
}

Profile::Profile(const PackedData& data) {
    SetData(data);
}

const std::string& Profile::Username() const {
    // Static, so the returned reference stays valid when no name is set.
    static const std::string empty;
    return username_ ? *username_ : empty;
}

void Profile::SetUsername(const std::string& name) {
    // An unset name differs from an empty one, so setting "" on a new profile is still stored.
    if (username_ == name) return;
    username_ = name;
    SaveFlags::Changed();
}

void Profile::SetPlayerData(std::optional<Records> records) {
    playerData_ = std::move(records);
    SaveFlags::Changed();
}

std::vector<std::string> Profile::GetDataKeys() {
    std::vector<std::string> keys{ProfileDateKeys::username};
    for (int i = 0; i < MaxPlayerDataPacketCount; ++i) keys.push_back(ProfileDateKeys::playerData + std::to_string(i));
    return keys;
}

void Profile::SetDefaults(const std::vector<std::string>& keys) {
    SyncPause pause;
    for (const auto& key : keys) {
        if (key == ProfileDateKeys::username) {
            // The name is cleared without a check, unlike the records below, so callers list this
            // key just when they have no name to keep.
            username_ = "";
        } else if (IsChunkKey(key) && !playerData_) {
            playerData_ = Records{};
        }
    }
}

Profile::PackedData Profile::GetPackedPlayerData() const {
    PackedData packed;
    if (!playerData_) return packed;
    Records chunk;
    auto close = [&](const Records& records) {
        // The size before insertion gives the number, so chunks are named playerData0, playerData1
        // and so on.
        packed.emplace_back(ProfileDateKeys::playerData + std::to_string(packed.size()),
                            JsonConverterForPlayerData::SerializeRecords(records));
    };
    for (const auto& record : *playerData_) {
        if (!record) continue;
        chunk.push_back(record);
        // The whole chunk is serialized again for each record, so the size includes brackets and
        // separators. If 9990 bytes grow to 10050 with a record, the chunk closes at 9990 and that
        // record starts the next one.
        if (JsonConverterForPlayerData::SerializeRecords(chunk).size() >= kChunkLimit) {
            chunk.pop_back();
            close(chunk);
            chunk = Records{record};
        }
    }
    if (!chunk.empty()) close(chunk);
    // Checked after packing, so the message can give the full number of chunks needed.
    if (packed.size() > static_cast<size_t>(MaxPlayerDataPacketCount)) {
        throw ProfileTooLarge("the profile needs " + std::to_string(packed.size()) + " chunks; the backend keeps " +
                              std::to_string(MaxPlayerDataPacketCount));
    }
    return packed;
}

Profile::PackedData Profile::Data() const {
    PackedData data{{ProfileDateKeys::username, Username()}};
    for (auto& entry : GetPackedPlayerData()) data.push_back(std::move(entry));
    return data;
}

void Profile::SetData(const PackedData& data) {
    SyncPause pause;
    // Starts with all the keys; those left after the loop get defaults. A packed form without
    // "username" therefore leaves the name empty.
    std::vector<std::string> unseen = GetDataKeys();
    for (const auto& [key, text] : data) {
        std::erase(unseen, key);
        if (key == ProfileDateKeys::username) {
            username_ = text;
        } else if (IsChunkKey(key)) {
            // If this throws, entries merged earlier stay in the profile, so a caller that goes on
            // using it should load it again.
            Records parsed = JsonConverterForPlayerData::DeserializeRecords(text);  // throws on bad JSON
            if (!playerData_) playerData_ = Records{};
            for (auto& record : parsed) {
                if (!record) continue;
                bool present = false;
                for (auto& mine : *playerData_) {
                    // Records just added are searched too, so of two incoming records with one key
                    // the first is kept. Records without a key count as equal to each other.
                    if (mine && mine->key == record->key) {
                        present = true;
                        break;
                    }
                }
                if (!present) playerData_->push_back(std::move(record));
            }
        }
    }
    SetDefaults(unseen);
}

Profile Profile::CreateInstance() const {
    // The same as a round trip through the packed form, with no chunk limit: the name, and the first
    // record of each key in order.
    SyncPause pause;
    Profile copy;
    // An unset name becomes an empty one in the copy, as it would in the packed form.
    copy.username_ = Username();
    Records records;
    if (playerData_) {
        for (const auto& record : *playerData_) {
            if (!record) continue;
            bool present = false;
            for (auto& mine : records) {
                if (mine && mine->key == record->key) {
                    present = true;
                    break;
                }
            }
            if (!present) records.push_back(record);
        }
    }
    // Set even when the source has no list. Records are held by value, so later edits to the copy
    // do not reach this profile.
    copy.playerData_ = std::move(records);
    return copy;
}

}  // namespace fv
