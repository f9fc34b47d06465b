/*
 * Turns records, record lists and profiles into compact JSON and back, with an ordered tree for
 * writing and a plain one for reading. The Serialize methods build the tree with ToJson and print
 * it with Dump; the Deserialize methods parse, then check types by hand, so both bad syntax and a
 * wrongly typed member reach the caller as JsonError.
 */
#include "game/core/json_converter.h"

#include <nlohmann/json.hpp>

namespace fv {

namespace {

using Ordered = nlohmann::ordered_json;
using Json = nlohmann::json;

Ordered ToJson(const Profile::SaveSystemData& r) {
    Ordered j;
    // An unset key is written as null, which OptionalText reads back as unset, so it stays
    // distinct from an empty string.
    j["key"] = r.key ? Ordered(*r.key) : Ordered(nullptr);
    j["valueT"] = r.valueT;
    j["sValue"] = r.sValue ? Ordered(*r.sValue) : Ordered(nullptr);
    return j;
}

Ordered ToJson(const Profile::Records& records) {
    Ordered array = Ordered::array();
    // Empty slots are written as null, not dropped, so the list keeps its length and positions
    // when read back.
    for (const auto& r : records) array.push_back(r ? ToJson(*r) : Ordered(nullptr));
    return array;
}

std::string Dump(const Ordered& j) {
    // Indent -1 puts everything on one line; the replace handler swaps invalid UTF-8 for U+FFFD,
    // where the default handler would throw.
    return j.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

Json Parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw JsonError(e.what());
    }
}

std::optional<std::string> OptionalText(const Json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw JsonError(std::string("member \"") + name + "\" is not a string");
    return found->get<std::string>();
}

Profile::SaveSystemData RecordFrom(const Json& j) {
    if (!j.is_object()) throw JsonError("a save record is not a JSON object");
    Profile::SaveSystemData record;
    record.key = OptionalText(j, "key");
    record.sValue = OptionalText(j, "sValue");
    auto kind = j.find("valueT");
    if (kind != j.end() && !kind->is_null()) {
        // A number written as 3.0 counts as floating point and is refused here.
        if (!kind->is_number_integer()) throw JsonError("member \"valueT\" is not an integer");
        int64_t code = kind->get<int64_t>();
        // Read as 64 bits first, so that 2147483648 is caught here instead of being cut down by
        // the cast.
        if (code < INT32_MIN || code > INT32_MAX) throw JsonError("member \"valueT\" is out of range");
        record.valueT = static_cast<int>(code);
    }
    return record;
}

Profile::Records RecordsFrom(const Json& j) {
    if (j.is_null()) return {};
    if (!j.is_array()) throw JsonError("a record list is not a JSON array");
    Profile::Records records;
    for (const auto& item : j) {
        if (item.is_null()) {
            records.emplace_back(std::nullopt);
        } else {
            records.emplace_back(RecordFrom(item));
        }
    }
    return records;
}

}  // namespace

std::string JsonConverterForPlayerData::SerializeRecord(const Profile::SaveSystemData& record) {
    return Dump(ToJson(record));
}

std::string JsonConverterForPlayerData::SerializeRecords(const Profile::Records& records) {
    return Dump(ToJson(records));
}

std::string JsonConverterForPlayerData::SerializeProfile(const Profile& profile) {
    Ordered j;
    j["username"] = profile.username_ ? Ordered(*profile.username_) : Ordered(nullptr);
    j["playerData"] = profile.playerData_ ? ToJson(*profile.playerData_) : Ordered(nullptr);
    return Dump(j);
}

Profile::Records JsonConverterForPlayerData::DeserializeRecords(const std::string& text) {
    Json j = Parse(text);
    // RecordsFrom would turn null into an empty list, so it is refused before that call.
    if (j.is_null()) throw JsonError("a record chunk holds null, not a list");
    return RecordsFrom(j);
}

std::optional<Profile> JsonConverterForPlayerData::DeserializeProfile(const std::string& text) {
    if (text.empty()) return std::nullopt;
    Json j = Parse(text);
    if (!j.is_object()) throw JsonError("a profile is not a JSON object");
    Profile profile;
    profile.username_ = OptionalText(j, "username");
    auto data = j.find("playerData");
    // A missing or null list leaves playerData_ unset, while "[]" sets it to an empty list.
    if (data != j.end() && !data->is_null()) profile.playerData_ = RecordsFrom(*data);
    return profile;
}

}  // namespace fv
