/*
 * Finds a save record by key and reads or writes its value by type; the mode decides what a kind
 * mismatch or a failed conversion does. Get and Set both start from Find, so of several records
 * with one key they use the first. The explicit instantiations at the end fix the supported types:
 * another type needs its lines there and a KindOf.
 */
#include "game/core/record_list.h"

#include "engine/base/log.h"

namespace fv::records {

// Empty entries are skipped. The pointer leads into the list, so don't keep it once the list
// changes.
Profile::SaveSystemData* Find(Profile::Records& list, const std::string& key) {
    for (auto& record : list) {
        if (record && record->key == key) return &*record;
    }
    return nullptr;
}

template <typename T>
T Get(Profile::Records& list, Mode mode, const std::string& key, const T& defaultValue) {
    Profile::SaveSystemData* record = Find(list, key);
    if (!record) return defaultValue;
    if (mode == Mode::Cache) {
        try {
            return record->GetValueAsType<T>();
        } catch (const SaveValueError&) {
            return defaultValue;  // the conversion has logged its line
        }
    }
    // An Int record asked for as float gives the default here, while the cache would convert it.
    if (record->GetValueType() != KindOf<T>()) return defaultValue;
    return record->GetValueAsType<T>();
}

template <typename T>
bool Set(Profile::Records& list, Mode mode, const std::string& key, const T& value) {
    try {
        Profile::SaveSystemData* record = Find(list, key);
        if (!record) {
            list.emplace_back(Profile::SaveSystemData(key, value));
            return true;
        }
        Profile::ValueType kind = record->GetValueType();
        if (kind != KindOf<T>()) {
            log::Warn("This key [{}] is was previously setted as {}, but now it will be saved as {}", key,
                      KindName(kind), KindName(KindOf<T>()));
            record->Set(key, value);
        } else if (record->sValue != SaveText(value)) {
            // Reached only when the saved text differs, so setting an equal value leaves the
            // record alone.
            record->Set(key, value);
        }
        return true;
    } catch (const SaveValueError&) {
        if (mode == Mode::Profile) throw;
        return false;
    }
}

template int Get<int>(Profile::Records&, Mode, const std::string&, const int&);
template float Get<float>(Profile::Records&, Mode, const std::string&, const float&);
template std::string Get<std::string>(Profile::Records&, Mode, const std::string&, const std::string&);
template bool Set<int>(Profile::Records&, Mode, const std::string&, const int&);
template bool Set<float>(Profile::Records&, Mode, const std::string&, const float&);
template bool Set<std::string>(Profile::Records&, Mode, const std::string&, const std::string&);

}  // namespace fv::records
