// The old preferences reader takes any bytes and keeps what it can read.
#include "game/core/legacy_preferences.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto entries = fv::PlayerPrefsUtility::ParseDocument(text);
    fv::Profile::Records records;
    fv::PlayerPrefsUtility::Apply(entries, records);
    fv::PlayerPrefsUtility::EncodeStringFromXML(text);
    return 0;
}
