#pragma once
// Typed reads and writes over a record list, as the save store does them. The memory cache (before
// any login) converts whatever kind it finds and swallows failures; the profile list only answers
// for a record of the asked kind and lets a damaged record's failure reach the caller.
#include "game/core/profile.h"

#include <string>

namespace fv::records {

enum class Mode { Cache, Profile };

template <typename T>
Profile::ValueType KindOf();
template <>
inline Profile::ValueType KindOf<int>() {
    return Profile::ValueType::Int;
}
template <>
inline Profile::ValueType KindOf<float>() {
    return Profile::ValueType::Float;
}
template <>
inline Profile::ValueType KindOf<std::string>() {
    return Profile::ValueType::Text;
}

/// The first record with the key, or null.
Profile::SaveSystemData* Find(Profile::Records& list, const std::string& key);

template <typename T>
T Get(Profile::Records& list, Mode mode, const std::string& key, const T& defaultValue);

/// Writes `value`; false when nothing was stored (a failure in the cache).
template <typename T>
bool Set(Profile::Records& list, Mode mode, const std::string& key, const T& value);

extern template int Get<int>(Profile::Records&, Mode, const std::string&, const int&);
extern template float Get<float>(Profile::Records&, Mode, const std::string&, const float&);
extern template std::string Get<std::string>(Profile::Records&, Mode, const std::string&, const std::string&);
extern template bool Set<int>(Profile::Records&, Mode, const std::string&, const int&);
extern template bool Set<float>(Profile::Records&, Mode, const std::string&, const float&);
extern template bool Set<std::string>(Profile::Records&, Mode, const std::string&, const std::string&);

}  // namespace fv::records
